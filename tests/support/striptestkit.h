#ifndef STRIPTESTKIT_H
#define STRIPTESTKIT_H

#include "share/alldata.h"
#include "support/stripstyles.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <cstring>

// Helpers of the strip tests: the style sheets written out as the strips must
// set them, raw access to the tables, and widget look-ups by object name.
namespace StripTestKit {

using namespace StripStyle;

inline quint8 *dcaBytes(int group)
{
    return reinterpret_cast<quint8 *>(&AllData::AllDcaData[group]);
}

// All tables zero, no link, every maximum volume at the top of the fader.
inline void resetTables()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
    std::memset(AllData::AllDcaData, 0, sizeof AllData::AllDcaData);
    for (LevelPair &level : AllData::LevelData)
        level = LevelPair();
    for (int &partner : AllData::LinkPartner)
        partner = 200;
    for (int &maximum : AllData::MaxVolume)
        maximum = 250;
}

inline MessageCtl message(int op, int type, int index, int value = -1, int dstType = 0, int dstIndex = 0)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = static_cast<quint8>(type);
    msg.index = static_cast<quint8>(index);
    msg.value = value;
    msg.dstType = static_cast<quint8>(dstType);
    msg.dstIndex = static_cast<quint8>(dstIndex);
    return msg;
}

template <typename T>
T *child(QWidget *strip, const QString &name)
{
    T *w = strip->findChild<T *>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}

inline QVariant shown(QWidget *strip, const QString &name, const char *property)
{
    return child<QWidget>(strip, name)->property(property);
}

// Gives the edit the focus, types text and presses Return.
inline bool typeReturn(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    return true;
}

// Whether the topmost segment of a shown level bar is lit.
inline bool topSegmentLit(QWidget *bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.pixelColor(4, 2).alpha() == 255;
}

} // namespace StripTestKit

#endif
