#ifndef COPYWINDOWS_H
#define COPYWINDOWS_H

#include "SHOW/editorwindow.h"

namespace Ui {
class CopyWindows;
}

class CopyWindows : public EditorWindow
{
    Q_OBJECT

public:
    explicit CopyWindows(QWidget *parent = nullptr);
    ~CopyWindows() override;

    void setChannel(ChannelId channel);
    // Completes the picks with the link partner of an input that is picked
    // while its partner is not, or the other way round.
    void selectLinkPartner(ChannelId channel);

private:
    Ui::CopyWindows *ui;
};

#endif
