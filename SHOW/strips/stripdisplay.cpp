#include "SHOW/strips/stripdisplay.h"

#include "share/alldata.h"
#include "share/stylesheet.h"
#include "widgets/cs_slider.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

const char *const StripDisplay::RedOnStyle =
    "QToolButton{    border: 1px solid rgb(50,50,50);    border-radius: 3px;    color: rgb(255,255,255);"
    "    background-color: rgb(160, 51, 51);}QToolButton:hover{    background-color: rgb(180, 58, 58);}"
    "QToolButton:pressed{    background-color: rgb(180, 58, 58);}";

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

void StripDisplay::showRedSwitch(QToolButton *button, int value)
{
    StyleSheet::apply(button, QLatin1String(value == SwitchOn ? RedOnStyle : AllData::OffStyle));
}

void StripDisplay::showGreenSwitch(QToolButton *button, int value)
{
    StyleSheet::apply(button, QLatin1String(value != 0 ? AllData::GreenOnStyle : AllData::OffStyle));
}

void StripDisplay::showPhase(QToolButton *button, bool inverted)
{
    StyleSheet::apply(button, QLatin1String(inverted ? YellowOnStyle : AllData::OffStyle));
    button->setText(inverted ? tr(" 180°") : tr(" 0°"));
}

void StripDisplay::showRoute(QToolButton *button, int value)
{
    StyleSheet::apply(button, QLatin1String(value != 0 ? RouteOnStyle : RouteOffStyle));
}

void StripDisplay::showSendMode(QProgressBar *bar, int value)
{
    StyleSheet::apply(bar, QLatin1String(value != 0 ? RedChunkStyle : GreenChunkStyle));
}

void StripDisplay::showGain(CS_Slider *slider, QLabel *label, int step)
{
    slider->setValue(step);
    const QString number = QString::number(AllData::gainDb(step) - 1.0, 'f', 2);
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
