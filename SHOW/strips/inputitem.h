#ifndef INPUTITEM_H
#define INPUTITEM_H

#include "SHOW/strips/stripbase.h"

namespace Ui {
class InputItem;
}

// Console strip of one of the six input channels (type 1, index 0-5).
class InputItem : public StripBase
{
    Q_OBJECT

public:
    explicit InputItem(QWidget *parent = nullptr);
    ~InputItem() override;

    void loadChannel(quint8 type, quint8 index, ChannelData data);
    void handleMessage(const MessageCtl &msg);
    // Asks over this strip's 48 V button whether its phantom power may go
    // on (a link, its mirroring or a copy that would switch it on); true
    // for Yes.
    bool confirmPhantomOn();

signals:
    void sigSendWind(MessageCtl msg);
    void sigGateWind(MessageCtl msg);
    void sigCompWind(MessageCtl msg);
    void sigPeqWind(MessageCtl msg);
    void sigCopyWind(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);
    void sigDynamicBassWind(MessageCtl msg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_toolButton_bass_clicked();
    void on_horizontalSlider_Pan_sliderMoved(int value);
    void on_horizontalSlider_MF_sliderMoved(int value);
    void on_horizontalSlider_Vol_sliderMoved(int value);
    void on_toolButton_mute_clicked();
    void on_toolButton_phaser_clicked();
    void on_toolButton_48V_clicked();
    void on_toolButton_gate_clicked();
    void on_toolButton_comp_clicked();
    void on_toolButton_peq_clicked();
    void on_toolButton_ToL_clicked();
    void on_toolButton_ToR_clicked();
    void on_horizontalSlider_GAIN_sliderMoved(int value);
    void on_toolButton_Copy_clicked();
    void on_toolButton_LHM_clicked();
    void on_lineEdit_returnPressed();

private:
    void showTitle();
    void showMute(int value);
    void showPhase(int value);
    void showPhantom(int value);
    void showGain(int value);
    void showFeedback(int value);
    void showPan(int value);
    void showEq(int value);
    void showComp(int value);
    void showGate(int value);
    void showCut(int value);
    void showBass(int value);
    void showRoute(int which, int value);

    Ui::InputItem *ui;
};

#endif
