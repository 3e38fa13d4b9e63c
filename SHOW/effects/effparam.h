#ifndef EFFPARAM_H
#define EFFPARAM_H

#include "share/alldata.h"

#include <QWidget>

namespace Ui {
class EffParam;
}

class EffParam : public QWidget
{
    Q_OBJECT

public:
    explicit EffParam(QWidget *parent = nullptr);
    ~EffParam() override;

    void setChannel(ChannelId channel, int page);
    void refresh();

signals:
    void sigDataChange(MessageCtl msg);
    void sigFxText(int value, int channel);

private:
    Ui::EffParam *ui;
    ChannelId m_channel = 0;
    int m_page = 0;
};

#endif
