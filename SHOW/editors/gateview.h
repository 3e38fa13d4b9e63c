#ifndef GATEVIEW_H
#define GATEVIEW_H

#include "SHOW/editors/dynamicseditor.h"

namespace Ui {
class GateView;
}

// The noise gate of one channel: threshold, attack, hold, release and
// switch, with its transfer curve.
class GateView : public DynamicsEditor
{
    Q_OBJECT

public:
    explicit GateView(QWidget *parent = nullptr);
    ~GateView() override;

private:
    void showCurve() override;

    Ui::GateView *ui;
};

#endif
