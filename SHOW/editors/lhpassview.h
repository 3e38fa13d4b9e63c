#ifndef LHPASSVIEW_H
#define LHPASSVIEW_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class LHPassView;
}

class LHPassView : public QWidget
{
    Q_OBJECT

public:
    explicit LHPassView(QWidget *parent = nullptr);
    ~LHPassView() override;

    void setChannel(ChannelId channel, int pointCount);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);

private:
    Ui::LHPassView *ui;
    ChannelId m_channel = 0;
    int m_pointCount = 0;
};

#endif
