#ifndef EFFECTTESTKIT_H
#define EFFECTTESTKIT_H

#include "SHOW/editorwindow.h"
#include "share/alldata.h"

#include <QList>
#include <QObject>
#include <QSlider>
#include <QWidget>

#include <cstring>

// Helpers of the effects editor tests: the effect-return rows by record
// byte, the change messages a window emits, and user moves of a slider.
namespace EffectTestKit {

constexpr int kFx1Row = 9;
constexpr int kFx2Row = 10;
constexpr int kPresetByte = 361;

inline quint8 *rowBytes(int row)
{
    return reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
}

inline void clearRows()
{
    std::memset(AllData::AllChData, 0, sizeof AllData::AllChData);
}

// Record bytes first..last of a row.
inline QByteArray bytes(int row, int first, int last)
{
    return QByteArray(reinterpret_cast<const char *>(rowBytes(row)) + first, last - first + 1);
}

// Every change message of a window, in order.
struct Messages {
    explicit Messages(EditorWindow *window)
    {
        QObject::connect(window, &EditorWindow::sigDataChange, window, [this](MessageCtl msg) { list.append(msg); });
    }
    // op, type, index, value of each message.
    QList<QList<int>> fields() const
    {
        QList<QList<int>> result;
        for (const MessageCtl &msg : list)
            result.append({msg.op, msg.type, msg.index, msg.value});
        return result;
    }
    QList<MessageCtl> list;
};

template <typename T>
T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// A drag of the handle to position, as the user makes it.
inline void drag(QSlider *slider, int position)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}

} // namespace EffectTestKit

#endif
