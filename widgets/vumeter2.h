#ifndef VUMETER2_H
#define VUMETER2_H

#include "widgets/levelmeter.h"

// Level meter with one rounded bar, without scale or caption.
class Vumeter2 : public LevelMeter
{
    Q_OBJECT

public:
    explicit Vumeter2(QWidget *parent = nullptr);

protected:
    void drawBackground(QPainter &painter) override;
    void drawValue(QPainter &painter) override;
};

#endif
