#ifndef EFFPARAM_H
#define EFFPARAM_H

#include "SHOW/editorwindow.h"

namespace Ui {
class EffParam;
}

class EffParam : public EditorWindow
{
    Q_OBJECT

public:
    explicit EffParam(QWidget *parent = nullptr);
    ~EffParam() override;

    void setChannel(ChannelId channel, int page);

signals:
    void sigFxText(int value, int channel);

private:
    Ui::EffParam *ui;
    int m_page = 0;
};

#endif
