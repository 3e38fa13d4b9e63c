#ifndef DYNAMICBASSWINDOWS_H
#define DYNAMICBASSWINDOWS_H

#include "SHOW/editorwindow.h"

namespace Ui {
class DynamicBassWindows;
}

class DynamicBassWindows : public EditorWindow
{
    Q_OBJECT

public:
    explicit DynamicBassWindows(QWidget *parent = nullptr);
    ~DynamicBassWindows() override;

    void setChannel(ChannelId channel);

private:
    Ui::DynamicBassWindows *ui;
};

#endif
