#ifndef DYNAMICBASSWINDOWS_H
#define DYNAMICBASSWINDOWS_H

#include "SHOW/editors/dynamicseditor.h"

namespace Ui {
class DynamicBassWindows;
}

// The dynamic bass of one channel: switch, threshold and rate.
class DynamicBassWindows : public DynamicsEditor
{
    Q_OBJECT

public:
    explicit DynamicBassWindows(QWidget *parent = nullptr);
    ~DynamicBassWindows() override;

private:
    Ui::DynamicBassWindows *ui;
};

#endif
