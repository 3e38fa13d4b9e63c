#ifndef LHPASSVIEW_H
#define LHPASSVIEW_H

#include "SHOW/editorwindow.h"

namespace Ui {
class LHPassView;
}

class LHPassView : public EditorWindow
{
    Q_OBJECT

public:
    explicit LHPassView(QWidget *parent = nullptr);
    ~LHPassView() override;

    void setChannel(ChannelId channel, int pointCount);

private:
    Ui::LHPassView *ui;
    int m_pointCount = 0;
};

#endif
