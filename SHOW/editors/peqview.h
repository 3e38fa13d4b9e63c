#ifndef PEQVIEW_H
#define PEQVIEW_H

#include "SHOW/editorwindow.h"

namespace Ui {
class PeqView;
}

class PeqView : public EditorWindow
{
    Q_OBJECT

public:
    explicit PeqView(QWidget *parent = nullptr);
    ~PeqView() override;

    void setChannel(ChannelId channel, int bandCount);

private:
    Ui::PeqView *ui;
    int m_bandCount = 0;
};

#endif
