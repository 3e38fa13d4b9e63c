#ifndef PEQVIEW_H
#define PEQVIEW_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class PeqView;
}

class PeqView : public QWidget
{
    Q_OBJECT

public:
    explicit PeqView(QWidget *parent = nullptr);
    ~PeqView() override;

    void setChannel(ChannelId channel, int bandCount);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::PeqView *ui;
    ChannelId m_channel = 0;
    int m_bandCount = 0;
};

#endif
