/*
 * Declares an aux output strip as a thin layer over OutputStrip: the slots take the user's actions
 * on the widgets, the show methods each deal with one displayed value, and loadChannel and
 * handleMessage are the ways in for data from outside.
 */
#ifndef OUTPUTITEM_H
#define OUTPUTITEM_H

#include "SHOW/strips/outputstrip.h"

namespace Ui {
class OutputItem;
}

// Console strip of one aux output, AUX1 to AUX6 (type 5, index 0-5). Its
// volume never rises above the output's MaxVolume entry; it has one delay.
class OutputItem : public OutputStrip
{
    Q_OBJECT

public:
    explicit OutputItem(QWidget *parent = nullptr);
    ~OutputItem() override;

    void loadChannel(quint8 type, quint8 index, ChannelData data);
    void handleMessage(const MessageCtl &msg);

signals:
    // The window signals take one MessageCtl by value because StripBase::openWindow accepts only
    // member pointers of that shape.
    void sigCompWind(MessageCtl msg);
    void sigPeqWind(MessageCtl msg);
    void sigDynamicBassWind(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);
    void sigCopyOutWind(MessageCtl msg);

private slots:
    // The slot names follow Qt's on_object_signal pattern, which ties each one to the object name
    // of its widget.
    void on_horizontalSlider_Vol_sliderMoved(int position);
    void on_lineEdit_vol_returnPressed();
    void on_toolButton_mute_clicked();
    void on_toolButton_phaser_clicked();
    void on_toolButton_ToL_clicked();
    void on_toolButton_ToR_clicked();
    void on_horizontalSlider_Delay_sliderMoved(int position);
    void on_lineEdit_Delay_returnPressed();
    void on_toolButton_peq_clicked();
    void on_toolButton_comp_clicked();
    void on_toolButton_bass_clicked();
    void on_toolButton_LHM_clicked();
    void on_toolButton_copy_clicked();

private:
    void showTitle();
    void showMute(int value);
    void showPhase(int value);
    void showDelay(int value);
    void showEq(int value);
    void showComp(int value);
    void showBass(int value);
    void showRoute(int which, int value);

    Ui::OutputItem *ui;
};

#endif
