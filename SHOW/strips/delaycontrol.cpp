/*
 * Converts one delay between stored samples, slider position and the milliseconds in the edit. It
 * keeps no delay of its own and only borrows the two widgets: callers read with stored, pass
 * samples to one of the show methods, and turn typed text into samples with typedSamples before
 * they call store.
 */
#include "SHOW/strips/delaycontrol.h"

#include "widgets/cs_slider.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {
constexpr int kCoarseFrom = 480;    // 10 ms
constexpr int kCoarseStep = 48;     // 1 ms
constexpr float kMaxMs = 100.0f;

const QString kUnit = QStringLiteral("ms");

QString msText(const QString &label, int samples)
{
    return label + AllData::delayText(samples) + kUnit;
}

// What the edit reads once it has lost its focus, before the delay.
QString afterEditLabel()
{
    return QCoreApplication::translate("DelayControl", "延时") + QLatin1Char(':');
}
}

DelayControl::DelayControl(QLineEdit *edit, CS_Slider *slider, Field field, const QString &label)
    : m_edit(edit)
    , m_slider(slider)
    , m_field(field)
    , m_label(label)
{
}

QLineEdit *DelayControl::edit() const
{
    return m_edit;
}

CS_Slider *DelayControl::slider() const
{
    return m_slider;
}

int DelayControl::stored(const ChannelData &record) const
{
    return m_field == Field::Left ? record.delayLeft : record.delayRight;
}

void DelayControl::store(ChannelData &record, int samples) const
{
    // Bounded before narrowing: -5 becomes 0, where the bare cast would give 65531.
    const auto value = static_cast<quint16>(qBound(0, samples, MaxSamples));
    if (m_field == Field::Left)
        record.delayLeft = value;
    else
        record.delayRight = value;
}

void DelayControl::show(int samples) const
{
    m_edit->setText(msText(m_label, samples));
    m_slider->setValue(samples);
    setSteps(samples);
}

void DelayControl::setSteps(int samples) const
{
    // 480 itself already moves in coarse steps; 479 still moves by 1.
    const int step = samples >= kCoarseFrom ? kCoarseStep : 1;
    m_slider->setSingleStep(step);
    m_slider->setPageStep(step);
}

void DelayControl::showForTyping(int samples) const
{
    m_edit->setText(AllData::delayText(samples));
}

void DelayControl::showAfterEdit(int samples) const
{
    m_edit->setText(msText(afterEditLabel(), samples));
}

bool DelayControl::typedSamples(const QString &text, int *samples) const
{
    QString typed = text.trimmed();
    // The edit may hold either label, depending on whether show or showAfterEdit wrote it last; at
    // most one is removed.
    for (const QString &label : {m_label, afterEditLabel()}) {
        if (typed.startsWith(label)) {
            typed.remove(0, label.size());
            break;
        }
    }
    const QString number = AllData::numericText(typed, kUnit);
    if (number.isEmpty())
        return false;
    // Between the limits, 12.5 gives 12.5 * 4800 / 100 = 600. Fractions of a sample are cut off:
    // 0.03 comes to 1.44 and gives 1.
    const float ms = number.toFloat();
    if (ms > kMaxMs)
        *samples = MaxSamples;
    else if (ms < 0)
        *samples = 0;
    else
        *samples = static_cast<int>(ms * MaxSamples / kMaxMs);
    return true;
}
