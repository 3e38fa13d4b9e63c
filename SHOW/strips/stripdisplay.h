#ifndef STRIPDISPLAY_H
#define STRIPDISPLAY_H

#include <QCoreApplication>

class CS_Slider;
class QLabel;
class QProgressBar;
class SwitchButton;

// Style sheets and display rules shared by every strip. GreenOnStyle and
// OffStyle are AllData's.
class StripDisplay
{
    Q_DECLARE_TR_FUNCTIONS(StripDisplay)

public:
    StripDisplay() = delete;

    static const char *const RedOnStyle;       // mute on, 48 V on
    static const char *const YellowOnStyle;    // phase inverted
    static const char *const RouteOnStyle;     // routed to the main output
    static const char *const RouteOffStyle;
    static const char *const RedChunkStyle;    // aux send taken before the fader
    static const char *const GreenChunkStyle;  // aux send taken after the fader

    static constexpr int SwitchOn = 127;

    // Mute and 48 V: on only for exactly 127.
    static void showRedSwitch(SwitchButton *button, int value);
    // Processing blocks (PEQ, compressor, gate, cut filters, dynamic bass): on when non-zero.
    static void showGreenSwitch(SwitchButton *button, int value);
    // An editor's switch of its block: the green look and "开" or "关".
    static void showOnOff(SwitchButton *button, bool on);
    // The phase switch's look alone, and with its text " 0°" or " 180°".
    static void showPhaseLook(SwitchButton *button, bool inverted);
    static void showPhase(SwitchButton *button, bool inverted);
    static void showRoute(SwitchButton *button, int value);
    // A DCA group's member switch: routed or not, and off while disabled,
    // the channel being a member of another group.
    static void showMember(SwitchButton *button, int value);
    static void showSendMode(QProgressBar *bar, int value);

    static void showGain(CS_Slider *slider, QLabel *label, int step);
    static void showPan(CS_Slider *slider, QLabel *label, int value);
    static void showFeedback(CS_Slider *slider, QLabel *label, int value);
};

#endif
