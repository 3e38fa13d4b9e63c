/*
 * Draws a single bar for the left value, lit in full and then darkened from the top down to the
 * level.
 */
#include "widgets/newvumeter1.h"

#include <QPainter>

namespace {
const QRectF Bar(17, 15, 65, 445);
const QRectF Caption(20, 475, 60, 50);
}

NewVumeter1::NewVumeter1(QWidget *parent)
    : LevelMeter(QColor(55, 55, 55), QStringLiteral("25"), parent)
{
}

void NewVumeter1::drawBackground(QPainter &painter)
{
    drawBody(painter, true, 3);
    drawCaption(painter, Caption, 38);
}

void NewVumeter1::drawValue(QPainter &painter)
{
    setLevelBrush(painter, 500);
    painter.drawRect(Bar);
    painter.setBrush(QColor(40, 40, 40, 225));
    painter.drawRect(QRectF(Bar.x(), Bar.y(), Bar.width(), leftMask(Bar)));
    // Drawn last so that the lines cross both the lit and the masked part.
    drawScale(painter, Bar, {{21, 79}});
}
