#ifndef STRIPTESTKIT_H
#define STRIPTESTKIT_H

#include "share/alldata.h"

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

inline const QString RedOn = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160, 51, 51);}QToolButton:hover{    background-color: rgb(180, 58, 58);}"
    "QToolButton:pressed{    background-color: rgb(180, 58, 58);}");
inline const QString YellowOn = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160,160,50);}QToolButton:hover{    background-color: rgb(180, 180, 56);}"
    "QToolButton:pressed{    background-color: rgb(180, 180, 56);}QToolButton::menu-indicator{image:none;}"
    " QLabel{color:rgb(0,0,0);}");
inline const QString RouteOn = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    background-color: rgb(41, 83, 41);}"
    "QToolButton:hover{    background-color: rgb(49, 100, 49);}QToolButton:pressed{    background-color: rgb(49, "
    "100, 49);}");
inline const QString RouteOff = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color: rgb(255,255,255);    background-color: rgb(60, 60,60);}"
    "QToolButton:hover{    background-color: rgb(80, 80,80);    border-right:0px;}QToolButton:pressed{    "
    "background-color: rgb(80, 80,80);    border-right:0px;}");
inline const QString GreenOn = QStringLiteral(
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    border: 1px solid rgb(50,50,50);"
    "    background-color: rgb(41, 83, 41);}QToolButton:hover{    background-color: rgb(49, 100, 49);}"
    "QToolButton:pressed{    background-color: rgb(49, 100, 49);}QLabel{color:rgb(0,0,0);}");
inline const QString Off = QStringLiteral(
    "QToolButton{    border: 1px solid rgb(40,40,40);    border-radius: 3px;    color: rgb(150,150,150);"
    "    background-color: rgb(83, 26, 26,0);}QToolButton:hover{    border: 1px solid rgb(150,150,150);}"
    "QToolButton:pressed{    border: 1px solid rgb(150,150,150);} QToolButton::menu-indicator{image:none;}"
    " QLabel{color:rgb(0,0,0);}");

inline quint8 *rowBytes(int row)
{
    return reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
}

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

inline bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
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
