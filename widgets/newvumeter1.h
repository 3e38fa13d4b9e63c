#ifndef NEWVUMETER1_H
#define NEWVUMETER1_H

#include "widgets/levelmeter.h"

// Level meter with one bar, a segmented scale and a caption below.
class NewVumeter1 : public LevelMeter
{
    Q_OBJECT

public:
    explicit NewVumeter1(QWidget *parent = nullptr);

protected:
    void drawBackground(QPainter &painter) override;
    void drawValue(QPainter &painter) override;
};

#endif
