#ifndef COPYOUTVIEW_H
#define COPYOUTVIEW_H

#include "SHOW/editorwindow.h"

namespace Ui {
class CopyOutView;
}

class CopyOutView : public EditorWindow
{
    Q_OBJECT

public:
    explicit CopyOutView(QWidget *parent = nullptr);
    ~CopyOutView() override;

    void setChannel(ChannelId channel);

private:
    Ui::CopyOutView *ui;
};

#endif
