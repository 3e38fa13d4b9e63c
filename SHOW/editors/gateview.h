#ifndef GATEVIEW_H
#define GATEVIEW_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class GateView;
}

class GateView : public QWidget
{
    Q_OBJECT

public:
    explicit GateView(QWidget *parent = nullptr);
    ~GateView() override;

    void setChannel(ChannelId channel);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::GateView *ui;
    ChannelId m_channel = 0;
};

#endif
