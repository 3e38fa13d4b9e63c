#ifndef GATEVIEW_H
#define GATEVIEW_H

#include "SHOW/editorwindow.h"

namespace Ui {
class GateView;
}

class GateView : public EditorWindow
{
    Q_OBJECT

public:
    explicit GateView(QWidget *parent = nullptr);
    ~GateView() override;

    void setChannel(ChannelId channel);

private:
    Ui::GateView *ui;
};

#endif
