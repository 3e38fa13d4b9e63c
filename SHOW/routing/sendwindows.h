#ifndef SENDWINDOWS_H
#define SENDWINDOWS_H

#include "SHOW/editorwindow.h"

class QButtonGroup;
class QSignalMapper;

namespace Ui {
class SendWindows;
}

// Where one source channel sends its signal: the OTG output and the six aux
// outputs (each with its pre/post switch), the two effect processors for an
// input, the main output for an effect return. Columns are named by the
// ChannelNumber of their destination. The window takes the channels with a
// send area on the console: inputs, the stereo line input, the digital
// inputs and the effect returns.
class SendWindows : public EditorWindow
{
    Q_OBJECT

public:
    explicit SendWindows(QWidget *parent = nullptr);
    ~SendWindows() override;

    // Loads every control from the channel's row; sends nothing.
    void setChannel(ChannelId channel);
    // Caption and look of the pre/post button of aux destination id (11 to
    // 16): non-zero is before the fader, 0 after it. Other ids change nothing.
    void showPrePost(int id, int value);

protected:
    bool accepts(ChannelId channel) const override;
    void load() override;

private slots:
    // A send slider was moved; num is its destination.
    void all_SliderValue_slot(int num);
    // A pre/post button was clicked; num is its destination, 11 to 16.
    void allButtonSlot_SW(int num);

private:
    Ui::SendWindows *ui;
    QSignalMapper *sliderMapper;
    QButtonGroup *prePostGroup;
};

#endif
