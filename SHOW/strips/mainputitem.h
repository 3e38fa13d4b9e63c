/*
 * Declares the strip of the main output, which adds a balance, a three-step phase text and a
 * second delay to what OutputStrip offers. Callers load a record once through loadChannel and then
 * feed messages to handleMessage; the signals ask for editor windows.
 */
#ifndef MAINPUTITEM_H
#define MAINPUTITEM_H

#include "SHOW/strips/outputstrip.h"

namespace Ui {
class MainputItem;
}

// Console strip of the main output (type 10, index 0). Its volume never
// rises above the main output's MaxVolume entry; it has a balance and a
// left and a right delay.
class MainputItem : public OutputStrip
{
    Q_OBJECT

public:
    explicit MainputItem(QWidget *parent = nullptr);
    ~MainputItem() override;

    void loadChannel(quint8 type, quint8 index, ChannelData data);
    // Messages for which ownRecord gives no record are ignored, as are ops without a control here.
    void handleMessage(const MessageCtl &msg);

signals:
    void sigPeqWind(MessageCtl msg);
    void sigCompWind(MessageCtl msg);
    void sigDynamicBassWind(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);

private slots:
    void on_horizontalSlider_Vol_sliderMoved(int position);
    void on_lineEdit_vol_returnPressed();
    void on_toolButton_mute_clicked();
    void on_toolButton_phaser_clicked();
    void on_horizontalSlider_Balance_sliderMoved(int position);
    void on_horizontalSlider_Delay_sliderMoved(int position);
    void on_horizontalSlider_Delay_2_sliderMoved(int position);
    void on_lineEdit_DelayL_returnPressed();
    void on_lineEdit_DelayR_returnPressed();
    void on_toolButton_peq_clicked();
    void on_toolButton_comp_clicked();
    void on_toolButton_bass_clicked();
    void on_toolButton_LHM_clicked();

private:
    void showTitle();
    void showMute(int value);
    // Takes the phase code 0, 1 or 2, not an angle.
    void showPhase(int value);
    void showBalance(int value);
    void showDelayLeft(int value);
    void showDelayRight(int value);
    void showEq(int value);
    void showComp(int value);
    void showBass(int value);

    // Owned by the strip: created in the constructor and deleted in the destructor.
    Ui::MainputItem *ui;
};

#endif
