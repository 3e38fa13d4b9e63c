#ifndef STRIPLEVELBAR_H
#define STRIPLEVELBAR_H

#include "widgets/dlevelbar.h"

#include <QColor>

// A level bar set up as every channel strip sets up its bars.
inline void setUpLikeAStrip(DLevelBar *bar)
{
    bar->setColors(QColor(0xFF, 0, 0), QColor(0xFF, 0xFF, 0), QColor(0, 0xFF, 0), 255);
    bar->setRange(0, 11);
    bar->setZones(7, 3, 1);
    bar->setSegmentLength(3);
    bar->setSegmentGap(1);
    bar->setValue(0);
}

#endif
