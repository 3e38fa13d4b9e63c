#ifndef NEWVUMETER2_H
#define NEWVUMETER2_H

#include "widgets/levelmeter.h"

// Two-bar twin of NewVumeter1 with a settable caption size.
class NewVumeter2 : public LevelMeter
{
    Q_OBJECT

public:
    explicit NewVumeter2(QWidget *parent = nullptr);

    using QWidget::setFont;

public slots:
    void setFont(int pointSize);

protected:
    void drawBackground(QPainter &painter) override;
    void drawValue(QPainter &painter) override;

private:
    int fontSize = 38;
};

#endif
