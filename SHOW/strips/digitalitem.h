/*
 * Declares the strip's two inputs, loadChannel for a whole record and handleMessage for a later
 * message, and its window signals, each carrying a MessageCtl. The private show methods take
 * single values to display, and the slots receive what the user does to the controls.
 */
#ifndef DIGITALITEM_H
#define DIGITALITEM_H

#include "SHOW/strips/stripbase.h"

namespace Ui {
class DigitalItem;
}

// Console strip of a digital input (type 2): index 0 the sound card,
// index 1 Bluetooth.
class DigitalItem : public StripBase
{
    Q_OBJECT

public:
    explicit DigitalItem(QWidget *parent = nullptr);
    ~DigitalItem() override;

    void loadChannel(quint8 type, quint8 index, ChannelData data);
    void handleMessage(const MessageCtl &msg);

signals:
    void sigSendWind(MessageCtl msg);
    void sigCompWind(MessageCtl msg);
    void sigPeqWind(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // The slot names follow Qt's connect-by-name pattern, on_<object>_<signal>: renaming a slot or
    // its widget alone breaks the match without a compile error.
    void on_horizontalSlider_Pan_sliderMoved(int value);
    void on_horizontalSlider_Vol_sliderMoved(int value);
    void on_toolButton_mute_clicked();
    void on_toolButton_phaser_clicked();
    void on_toolButton_comp_clicked();
    void on_toolButton_peq_clicked();
    void on_toolButton_ToL_clicked();
    void on_toolButton_ToR_clicked();
    void on_toolButton_LHM_clicked();
    void on_lineEdit_returnPressed();

private:
    void showTitle();
    void showMute(int value);
    void showPhase(int value);
    void showPan(int value);
    void showEq(int value);
    void showComp(int value);
    void showRoute(int which, int value);

    // A pointer suffices for the forward-declared form class, so including this header does not
    // pull in the generated one.
    Ui::DigitalItem *ui;
};

#endif
