/*
 * Runs a dynamics editor from a table of widget names, record members and message codes. A derived
 * editor passes the table to the constructor, builds its form and then calls bindControls();
 * load() copies the record to the widgets, and the two handlers copy user changes back, redraw the
 * curve where the table says so, and report them.
 */
#include "SHOW/editors/dynamicseditor.h"

#include "SHOW/strips/stripdisplay.h"
#include "widgets/cs_slider.h"
#include "widgets/switchbutton.h"

#include <QLabel>

namespace {
constexpr quint8 kOn = 127;
constexpr quint8 kOff = 0;

QString labelText(const DynamicsSlider &row, int value)
{
    return row.text(value) + QString::fromUtf8(row.unit);
}
}

// The table is kept by reference, so it must outlive the editor.
DynamicsEditor::DynamicsEditor(const ChannelTitleRule &title, const DynamicsControls &controls, QWidget *parent)
    : EditorWindow(title, parent)
    , m_controls(controls)
{
}

void DynamicsEditor::setChannel(ChannelId channel)
{
    showChannel(channel);
}

void DynamicsEditor::bindControls()
{
    m_switch = findChild<SwitchButton *>(QLatin1String(m_controls.switchButton));
    connect(m_switch, &SwitchButton::clicked, this, &DynamicsEditor::onSwitchClicked);
    for (int row = 0; row < m_controls.sliderCount; ++row) {
        const DynamicsSlider &control = m_controls.sliders[row];
        CS_Slider *slider = findChild<CS_Slider *>(QLatin1String(control.slider));
        // Sliders and labels are appended in table order, so one row number reaches the table
        // entry, the slider and its label.
        m_sliders.append(slider);
        m_labels.append(findChild<QLabel *>(QLatin1String(control.label)));
        connect(slider, &CS_Slider::sliderMoved, this, [this, row](int position) { onSliderMoved(row, position); });
    }
}

// A type without traits is refused as well.
bool DynamicsEditor::accepts(ChannelId channel) const
{
    const ChannelTraits *traits = ChannelTraits::of(channelIdType(channel));
    return EditorWindow::accepts(channel) && traits && traits->has(m_controls.processor);
}

void DynamicsEditor::load()
{
    const ChannelData *rec = record();
    StripDisplay::showOnOff(m_switch, rec->*m_controls.switchField != kOff);
    for (int row = 0; row < m_controls.sliderCount; ++row) {
        const DynamicsSlider &control = m_controls.sliders[row];
        const int value = rec->*control.field;
        m_sliders[row]->setValue(value);
        m_labels[row]->setText(labelText(control, value));
    }
    showCurve();
}

void DynamicsEditor::showCurve()
{
}

void DynamicsEditor::onSliderMoved(int row, int position)
{
    ChannelData *rec = record();
    if (!rec)
        return;
    const DynamicsSlider &control = m_controls.sliders[row];
    m_labels[row]->setText(labelText(control, position));
    // The byte holds 0 to 255, so slider ranges must stay within that: 300 would be stored as 44.
    // It is written before showCurve(), which reads the record.
    rec->*control.field = static_cast<quint8>(position);
    if (control.shapesCurve)
        showCurve();
    sendChange(m_controls.sliderOp, control.value);
}

void DynamicsEditor::onSwitchClicked()
{
    ChannelData *rec = record();
    if (!rec)
        return;
    // The new state is the opposite of the stored byte: 0 becomes 127, while 127 or a stray 1
    // becomes 0.
    const bool on = rec->*m_controls.switchField == kOff;
    StripDisplay::showOnOff(m_switch, on);
    rec->*m_controls.switchField = on ? kOn : kOff;
    if (m_controls.switchShapesCurve)
        showCurve();
    sendChange(m_controls.switchOp, m_controls.switchValue);
}
