#ifndef COPYOUTVIEW_H
#define COPYOUTVIEW_H

#include "SHOW/routing/copywindowbase.h"

// Copies an aux output (AUX1-AUX6) onto other aux outputs.
class CopyOutView : public CopyWindowBase
{
    Q_OBJECT

public:
    explicit CopyOutView(QWidget *parent = nullptr);
};

#endif
