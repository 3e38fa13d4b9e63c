#ifndef MAXVOLVIEW_H
#define MAXVOLVIEW_H

#include "share/alldata.h"

#include <QWidget>

class CS_Slider;
class QLineEdit;
class QSignalMapper;

namespace Ui {
class MaxVolView;
}

// The highest fader position of each output (AUX1-AUX6 and MAIN, by their
// ChannelNumbers 11-17), kept in MaxVolume: one fader and one edit per
// output. A change stores the maximum, reports it with sigMaxVolChange and
// sends op 53.
class MaxVolView : public QWidget
{
    Q_OBJECT

public:
    explicit MaxVolView(QWidget *parent = nullptr);
    ~MaxVolView() override;

    // Loads every fader and edit from MaxVolume; stores and sends nothing.
    void refresh();

    // The edit and the fader of an output 11-17; nullptr for another number.
    QLineEdit *getCHTextObj(int num) const;
    CS_Slider *getSliderObj(int num) const;

signals:
    void sigDataChange(MessageCtl msg);
    // The maximum of output num changed.
    void sigMaxVolChange(int num);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onSliderValueChange(int num);
    void onEditReturnPressed(int num);

private:
    void sendMessage(int op, int type, int index, int value);
    void setChannelLabels();
    // The output whose edit is watched; 0 for another object.
    int numberOfEdit(const QObject *watched) const;
    // Fader and edit of one output from MaxVolume, without handling the
    // fader's change.
    void showMaximum(int num);
    // Reports a stored maximum and sends it.
    void changeMaximum(int num);

    Ui::MaxVolView *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    // False while the window sets its own faders.
    bool ready = true;
};

#endif
