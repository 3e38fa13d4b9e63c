#ifndef EFFECTITEM_H
#define EFFECTITEM_H

#include "SHOW/strips/stripbase.h"

#include <array>

class QButtonGroup;
class QFrame;
class QLabel;
class SwitchButton;

namespace Ui {
class EffectItem;
}

// Console strip of an effect-processor return (type 4, index 0-1): the
// common strip controls plus the current preset and the effect blocks.
class EffectItem : public StripBase
{
    Q_OBJECT

public:
    explicit EffectItem(QWidget *parent = nullptr);
    ~EffectItem() override;

    void loadChannel(quint8 type, quint8 index, ChannelData data);
    void handleMessage(const MessageCtl &msg);

signals:
    void sigSendWind(MessageCtl msg);
    void sigPeqWind(MessageCtl msg);
    // value: the editor page, -1 for the preset page, 0-4 for a block.
    void sigFxParamWind(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);

public slots:
    // The effects editor picked a preset or user mode for this return.
    void setText(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_horizontalSlider_Vol_sliderMoved(int value);
    void on_toolButton_mute_clicked();
    void on_toolButton_phaser_clicked();
    void on_toolButton_peq_clicked();
    void on_toolButton_mode_clicked();
    void on_toolButton_LHM_clicked();
    void on_lineEdit_vol_returnPressed();
    void allButtonSW(int block);

private:
    // The widgets of one effect block; its page is its place in m_blocks.
    struct Block {
        QFrame *frame;
        QLabel *title;
        QLabel *variant;
        SwitchButton *button;
    };
    static constexpr int BlockCount = 5;

    void showPresetText(int value);
    void showPreset();
    void showMute(int value);
    void showPhase(int value);
    void showEq(int value);
    void showBlockSwitches();
    void showBlockNames(int block);
    int pageOf(const QObject *frame) const;

    Ui::EffectItem *ui;
    QButtonGroup *m_blockSwitches;
    std::array<Block, BlockCount> m_blocks;
};

#endif
