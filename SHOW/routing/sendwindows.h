#ifndef SENDWINDOWS_H
#define SENDWINDOWS_H

#include "SHOW/editorwindow.h"

namespace Ui {
class SendWindows;
}

class SendWindows : public EditorWindow
{
    Q_OBJECT

public:
    explicit SendWindows(QWidget *parent = nullptr);
    ~SendWindows() override;

    void setChannel(ChannelId channel);

private:
    Ui::SendWindows *ui;
};

#endif
