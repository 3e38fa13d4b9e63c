#ifndef DYNAMICSEDITOR_H
#define DYNAMICSEDITOR_H

#include "SHOW/editorwindow.h"

#include <QVector>

class CS_Slider;
class QLabel;
class SwitchButton;

// One slider of a dynamics editor: the record byte it sets, the text its
// value label shows and the message value (the device sub-command) that
// reports it.
struct DynamicsSlider {
    const char *slider;         // object name of the CS_Slider
    const char *label;          // object name of its value label
    quint8 ChannelData::*field;
    QString (*text)(int);       // value text without its unit
    const char *unit;
    int value;
    bool shapesCurve;
};

// The switch and the sliders of one processor's editor.
struct DynamicsControls {
    ChannelTraits::Processor processor;
    const char *switchButton;   // object name of the on/off tool button
    quint8 ChannelData::*switchField;
    qint16 switchOp;
    int switchValue;
    bool switchShapesCurve;
    qint16 sliderOp;
    const DynamicsSlider *sliders;
    int sliderCount;
};

// An editor of one dynamics processor of a channel: every slider writes its
// byte into the channel's row, shows its text and reports its change; the
// switch toggles between 0 and 127 (any non-zero byte counts as on). A
// channel whose rows do not carry the processor is refused.
class DynamicsEditor : public EditorWindow
{
    Q_OBJECT

public:
    void setChannel(ChannelId channel);

protected:
    DynamicsEditor(const ChannelTitleRule &title, const DynamicsControls &controls, QWidget *parent);

    // Finds the table's widgets in the built form and connects them.
    void bindControls();

    bool accepts(ChannelId channel) const override;
    // The switch and every slider with its text from the row, then the curve.
    void load() override;
    // Shows the row's curve; nothing for an editor without one.
    virtual void showCurve();

private:
    void onSliderMoved(int row, int position);
    void onSwitchClicked();

    const DynamicsControls &m_controls;
    SwitchButton *m_switch = nullptr;
    QVector<CS_Slider *> m_sliders;
    QVector<QLabel *> m_labels;
};

#endif
