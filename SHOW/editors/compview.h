#ifndef COMPVIEW_H
#define COMPVIEW_H

#include "SHOW/editors/dynamicseditor.h"

namespace Ui {
class CompView;
}

// The compressor of one channel: threshold, ratio, attack, release,
// make-up gain, knee and switch, with its transfer curve.
class CompView : public DynamicsEditor
{
    Q_OBJECT

public:
    explicit CompView(QWidget *parent = nullptr);
    ~CompView() override;

protected:
    // The knee list opens when the button is released, not on the press.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load() override;
    void showCurve() override;
    void onKneeChosen(int index);

    Ui::CompView *ui;
};

#endif
