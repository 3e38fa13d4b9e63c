#ifndef HOMEWINDOW_H
#define HOMEWINDOW_H

#include "share/alldata.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QScrollArea;
class QTimer;
class NewVumeter1;
class NewVumeter2;
class StripBase;
class InputItem;
class DigitalItem;
class EffectItem;
class OutputItem;
class DcaItem;

namespace Ui {
class HomeWindow;
}

// The console page: every channel strip side by side, between the strips
// and the main window. It links the input pairs and selects a strip by a
// click on its meter.
class HomeWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HomeWindow(QWidget *parent = nullptr);
    ~HomeWindow() override;

    void refreshAll();
    void updateLevels();

    NewVumeter1 *getLevel_1_Object(int num) const;
    NewVumeter2 *getLevel_2_Object(int num) const;
    QFrame *getLinkFrameObj(int pair) const;

    void showLinkFrames();
    void showLinkTexts();

    // Whether the inputs of targets (ChannelNumbers 0-5) may take the
    // phantom power of input source: at once when it switches none of them
    // on, else after Yes to the 48 V question, asked once over the button of
    // the first target it would switch on.
    bool mayTakePhantom(int source, const QList<int> &targets);

    // Scrolls the strip area of channel (type, index) to pos and blinks the
    // strip's border twice; the main output is not scrolled. A type without
    // a strip area selects nothing.
    void selectStrip(int type, int index, int pos);

signals:
    void sigSendWind(MessageCtl msg);
    void sigGateWind(MessageCtl msg);
    void sigCompWind(MessageCtl msg);
    void sigPeqWind(MessageCtl msg);
    void sigFxParamWind(MessageCtl msg);
    void sigDynamicBassWind(MessageCtl msg);
    void sigCopyWind(MessageCtl msg);
    void sigDataChange(MessageCtl msg);
    void sigLHPassWind(MessageCtl msg);
    void sigCopyOutWind(MessageCtl msg);

public slots:
    // One blink step of the selected strip.
    void onTimerCH();
    // Link button num (the ChannelNumber under it) clicked: after a yes,
    // links its pair with num as the source, or unlinks it.
    void allButtonLink(int num);
    void onMessageHandle(MessageCtl msg);
    // The maximum volume of output num (11-17) changed: a level at or above
    // it is set to it and shown; nothing is sent.
    void onMaxVolChange(int num);
    // The effects editor picked preset or user mode value for effect return CH (9, 10).
    void onFxText(int value, int CH);

protected:
    // A click on a meter (press and release within a few pixels) selects
    // its strip; the meters never see the press.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void forwardStripSignals();
    void installMeterFilters();
    // Emits sigDataChange with op for the channel of ChannelNumber channel.
    void sendMessage(int op, int channel, int value);
    // Whether a link gives the partner the source's phantom power.
    enum class PartnerPhantom { Copied, Kept };
    void linkPair(int source, int partner, PartnerPhantom phantom);
    void unlinkPair(int source, int partner);
    // The meter of ChannelNumber num (0-17).
    QWidget *meter(int num) const;
    // The container of the strip of ChannelNumber num (0-17); nullptr for
    // any other number.
    QWidget *stripContainer(int num) const;
    QScrollArea *stripArea(int type) const;
    void markStrip(int num);
    void clearStripMarks();
    // The strip of an aux or the main output by ChannelNumber; nullptr for
    // any other number.
    StripBase *outputStrip(int num) const;

    Ui::HomeWindow *ui;

    QList<InputItem *> inputs;
    QList<DigitalItem *> digitals;
    QList<EffectItem *> effects;
    QList<OutputItem *> outputs;
    QList<DcaItem *> dcas;
    // The strips with a row of their own, in ChannelNumber order.
    QList<StripBase *> channelStrips;

    // Strip selection: where the last press on a meter was, the selected
    // channel and the blink's phase 0-3.
    QPoint pressPos;
    quint8 selType = 0;
    quint8 selIndex = 0;
    QTimer *blinkTimer = nullptr;
    QButtonGroup *linkGroup = nullptr;
    int blinkPhase = 0;
};

#endif
