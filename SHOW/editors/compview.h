#ifndef COMPVIEW_H
#define COMPVIEW_H

#include "SHOW/editorwindow.h"

namespace Ui {
class CompView;
}

class CompView : public EditorWindow
{
    Q_OBJECT

public:
    explicit CompView(QWidget *parent = nullptr);
    ~CompView() override;

    void setChannel(ChannelId channel);

private:
    Ui::CompView *ui;
};

#endif
