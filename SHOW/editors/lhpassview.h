#ifndef LHPASSVIEW_H
#define LHPASSVIEW_H

#include "SHOW/editorwindow.h"
#include "widgets/geq_param.h"

class CS_Slider;
class QComboBox;
class QLineEdit;
class QLabel;

namespace Ui {
class LHPassView;
}

// The low cut (high pass) and high cut (low pass) of one channel: per
// filter a corner-frequency slider, an entry and a type list, above them the
// channel's response with the two cut handles, which drag the same corners.
class LHPassView : public EditorWindow
{
    Q_OBJECT

public:
    explicit LHPassView(QWidget *parent = nullptr);
    ~LHPassView() override;

    // pointCount: the bands (0..15) of the channel's response.
    void setChannel(ChannelId channel, int pointCount);

protected:
    void load() override;

private slots:
    void EQ_ValueChange(GEQ_Param p);
    void on_comboBox_L_T_currentIndexChanged(int index);
    void on_comboBox_H_T_currentIndexChanged(int index);
    void on_slider_L_F_sliderMoved(int position);
    void on_slider_H_F_sliderMoved(int position);
    void onEqSizeChange();
    void onEditValue_Freq(int id);

private:
    enum Which { Low = 0, High = 1 };
    struct CutControls {
        QLabel *label;
        QLineEdit *entry;
        QComboBox *type;
        CS_Slider *slider;
    };

    void typeChosen(Which which, int index);
    void sliderMoved(Which which, int position);
    void frequencyEntered(Which which);
    // The chart's cut setters act on its selected item.
    void selectOnChart(Which which);
    // Writes the corner into the record and the entry.
    void storeFrequency(Which which, int hz);
    void showSliders();

    Ui::LHPassView *ui;
    CutControls cuts[2];
    int m_pointCount = 0;
};

#endif
