/*
 * Declares the strip of the stereo line input, which takes its channel binding, storing and
 * sending from StripBase and adds the slots, display methods and window signals for its own set of
 * controls.
 */
#ifndef STEREOITEM_H
#define STEREOITEM_H

#include "SHOW/strips/stripbase.h"

namespace Ui {
class StereoItem;
}

// Console strip of the stereo line input (type 6, index 0).
class StereoItem : public StripBase
{
    Q_OBJECT

public:
    explicit StereoItem(QWidget *parent = nullptr);
    ~StereoItem() override;

    void loadChannel(quint8 type, quint8 index, ChannelData data);
    // Acts on messages for the bound channel alone, and expects the record to hold the new value
    // already.
    void handleMessage(const MessageCtl &msg);

signals:
    void sigSendWind(MessageCtl msg);
    void sigGateWind(MessageCtl msg);
    void sigCompWind(MessageCtl msg);
    void sigPeqWind(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);

protected:
    // Turns a click in place on the send area into sigSendWind; a release away from its press is
    // swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_horizontalSlider_Vol_sliderMoved(int value);
    void on_horizontalSlider_GAIN_sliderMoved(int value);
    void on_horizontalSlider_Pan_sliderMoved(int value);
    void on_toolButton_mute_clicked();
    void on_toolButton_phaser_clicked();
    void on_toolButton_ToL_clicked();
    void on_toolButton_ToR_clicked();
    void on_toolButton_peq_clicked();
    void on_toolButton_comp_clicked();
    void on_toolButton_gate_clicked();
    void on_toolButton_LHM_clicked();
    void on_lineEdit_returnPressed();

private:
    void showTitle();
    void showMute(int value);
    void showPhase(int value);
    void showGain(int value);
    void showPan(int value);
    void showEq(int value);
    void showComp(int value);
    void showGate(int value);
    void showRoute(int which, int value);

    // Owned by the strip and deleted in its destructor.
    Ui::StereoItem *ui;
};

#endif
