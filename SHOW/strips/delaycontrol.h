#ifndef DELAYCONTROL_H
#define DELAYCONTROL_H

#include "share/alldata.h"

#include <QString>

class CS_Slider;
class QLineEdit;

// One delay of an output strip: an edit above a slider, stored in samples at
// 48 kHz (0-4800, that is 0-100 ms) in a 16-bit field of the channel row.
class DelayControl
{
public:
    static constexpr int MaxSamples = 4800;

    // The delay fields of a channel row.
    enum class Field {
        Left,    // ChannelData::delayLeft
        Right,   // ChannelData::delayRight
    };

    // label: what the edit's text starts with when the delay is shown.
    DelayControl(QLineEdit *edit, CS_Slider *slider, Field field, const QString &label);

    QLineEdit *edit() const;
    CS_Slider *slider() const;
    int stored(const ChannelData &record) const;
    void store(ChannelData &record, int samples) const;

    // Text label + milliseconds + "ms", slider position and its steps.
    void show(int samples) const;
    // Steps of 1 sample below 10 ms, of 1 ms (48 samples) from 10 ms on.
    void setSteps(int samples) const;
    // While the user types: the bare milliseconds.
    void showForTyping(int samples) const;
    // After the edit lost its focus: "延时:" + milliseconds + "ms".
    void showAfterEdit(int samples) const;

    // Milliseconds typed into the edit, in samples: above 100 ms gives 4800,
    // below 0 gives 0. The edit's own text, its label and unit with it,
    // reads as the number in it. False, and samples untouched, when the text
    // is no one number ("abc", "2,5"; AllData::numericText).
    bool typedSamples(const QString &text, int *samples) const;

private:
    QLineEdit *m_edit;
    CS_Slider *m_slider;
    Field m_field;
    QString m_label;
};

#endif
