#ifndef COPYWINDOWS_H
#define COPYWINDOWS_H

#include "SHOW/routing/copywindowbase.h"

// Copies an input channel (CH1-CH6) onto other inputs.
class CopyWindows : public CopyWindowBase
{
    Q_OBJECT

public:
    explicit CopyWindows(QWidget *parent = nullptr);
};

#endif
