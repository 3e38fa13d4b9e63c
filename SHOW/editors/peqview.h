#ifndef PEQVIEW_H
#define PEQVIEW_H

#include "SHOW/editorwindow.h"
#include "share/channeltraits.h"
#include "widgets/geq_param.h"

class CS_Slider;
class DDoubleSpinBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class PeqView;
}

// The parametric EQ of one channel: per band a type, a gain (slider and
// entry), a frequency and a Q, the EQ switch and Reset, above them the
// response chart, whose band handles drag the same values. Every change is
// written into the channel's record first and then sent as one message.
class PeqView : public EditorWindow
{
    Q_OBJECT

public:
    explicit PeqView(QWidget *parent = nullptr);
    ~PeqView() override;

    // Shows the first bandCount (0..15) bands of the channel.
    void setChannel(ChannelId channel, int bandCount);

protected:
    void load() override;
    // The type lists open when the button is released over them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void EQ_ValueChange(GEQ_Param Param);
    void on_toolButton_EQ_SW_clicked();
    void onSliderValue_Gain(int num);
    void onEditValue_Freq(int num);
    void onEditValue_Gain(int num);
    void on_toolButton_Reset_clicked();
    void onComboBoxChange(int num);
    void onDoubleSpinBoxValueChange(int num);

private:
    struct Band {
        QWidget *column;
        CS_Slider *slider;
        QComboBox *type;
        QLineEdit *gain;
        QLineEdit *frequency;
        DDoubleSpinBox *q;
        bool qChanged;   // the Q box's value changed since it was last taken
    };

    bool isShownBand(int band) const;
    void showEqSwitch(bool on);
    void showGain(int band, int position);
    void showQ(int band, int qIndex);
    // The chart's setters act on its selected item.
    void selectOnChart(int band);
    void sendBlockFor(ChannelId channel);
    void showResetDone();

    Ui::PeqView *ui;
    Band bands[ChannelTraits::MaxEqBands];
    int m_bandCount = 0;
};

#endif
