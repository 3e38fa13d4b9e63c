/*
 * Turns mixer values into the look of strip controls; each call works on the widgets it is given
 * and keeps no state. The switch functions hand showLook a list of style sheets, off first and on
 * second, with a flag that picks between them. The slider functions set the position and write the
 * caption from the same value, so the two agree.
 */
#include "SHOW/strips/stripdisplay.h"

#include "share/alldata.h"
#include "share/stylesheet.h"
#include "widgets/cs_slider.h"
#include "widgets/switchbutton.h"

#include <QLabel>
#include <QProgressBar>

const char *const StripDisplay::RedOnStyle =
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160, 51, 51);}QToolButton:hover{    background-color: rgb(180, 58, 58);}"
    "QToolButton:pressed{    background-color: rgb(180, 58, 58);}";

// The QLabel rule reaches labels inside the button and turns their text black on the yellow; the
// menu-indicator rule hides the drop-down arrow.
const char *const StripDisplay::YellowOnStyle =
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160,160,50);}QToolButton:hover{    background-color: rgb(180, 180, 56);}"
    "QToolButton:pressed{    background-color: rgb(180, 180, 56);}QToolButton::menu-indicator{image:none;}"
    " QLabel{color:rgb(0,0,0);}";

const char *const StripDisplay::RouteOnStyle =
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    background-color: rgb(41, 83, 41);}"
    "QToolButton:hover{    background-color: rgb(49, 100, 49);}"
    "QToolButton:pressed{    background-color: rgb(49, 100, 49);}";

const char *const StripDisplay::RouteOffStyle =
    "QToolButton{    border-radius: 3px;    color: rgb(255,255,255);    background-color: rgb(60, 60,60);}"
    "QToolButton:hover{    background-color: rgb(80, 80,80);    border-right:0px;}"
    "QToolButton:pressed{    background-color: rgb(80, 80,80);    border-right:0px;}";

const char *const StripDisplay::RedChunkStyle = "QProgressBar::chunk{background-color: rgb(229, 74, 74);}";

const char *const StripDisplay::GreenChunkStyle = "QProgressBar::chunk{background-color: rgb(125, 248, 123);}";

void StripDisplay::showRedSwitch(SwitchButton *button, int value)
{
    // Compares with 127 exactly: 1 or 126 shows off here, though showGreenSwitch would show either
    // as on.
    button->showLook({AllData::OffStyle, RedOnStyle}, value == SwitchOn);
}

void StripDisplay::showGreenSwitch(SwitchButton *button, int value)
{
    button->showLook({AllData::OffStyle, AllData::GreenOnStyle}, value != 0);
}

void StripDisplay::showOnOff(SwitchButton *button, bool on)
{
    button->showLook({AllData::OffStyle, AllData::GreenOnStyle}, on);
    button->setText(on ? tr("开") : tr("关"));
}

void StripDisplay::showPhaseLook(SwitchButton *button, bool inverted)
{
    button->showLook({AllData::OffStyle, YellowOnStyle}, inverted);
}

void StripDisplay::showPhase(SwitchButton *button, bool inverted)
{
    showPhaseLook(button, inverted);
    button->setText(inverted ? tr(" 180°") : tr(" 0°"));
}

void StripDisplay::showRoute(SwitchButton *button, int value)
{
    button->showLook({RouteOffStyle, RouteOnStyle}, value != 0);
}

void StripDisplay::showMember(SwitchButton *button, int value)
{
    // The flag chooses between the first two sheets; the third is the look while disabled.
    button->showLook({RouteOffStyle, RouteOnStyle, AllData::OffStyle}, value != 0);
}

void StripDisplay::showSendMode(QProgressBar *bar, int value)
{
    // Non-zero, a send taken before the fader, gives red. Only the filled part of the bar is
    // coloured.
    StyleSheet::apply(bar, QLatin1String(value != 0 ? RedChunkStyle : GreenChunkStyle));
}

void StripDisplay::showGain(CS_Slider *slider, QLabel *label, int step)
{
    slider->setValue(step);
    // Shown 1 dB below gainDb: 11 would read 10.00.
    const QString number = QString::number(AllData::gainDb(step) - 1.0, 'f', 2);
    // QString::number writes a minus but no plus, so the plus is added here, judged by the step: 4
    // gets it, 3 does not.
    label->setText((step > 3 ? tr("增益:+") : tr("增益:")) + number + QStringLiteral("dB"));
}

void StripDisplay::showPan(CS_Slider *slider, QLabel *label, int value)
{
    slider->setValue(value);
    label->setText(tr("声像:") + AllData::balanceText(value));
}

void StripDisplay::showFeedback(CS_Slider *slider, QLabel *label, int value)
{
    slider->setValue(value);
    label->setText(tr("反馈:") + AllData::feedbackText(value));
}
