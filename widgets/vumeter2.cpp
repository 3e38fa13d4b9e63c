/*
 * Draws a level as one vertical rounded bar, on top of a body painted by the base class.
 */
#include "widgets/vumeter2.h"

#include <QPainter>

namespace {
const QRectF Bar(20, 10, 60, 520);
}

Vumeter2::Vumeter2(QWidget *parent)
    : LevelMeter(QColor(60, 60, 60), QStringLiteral("Text"), parent)
{
}

void Vumeter2::drawBackground(QPainter &painter)
{
    drawBody(painter, false, 5);
}

void Vumeter2::drawValue(QPainter &painter)
{
    setLevelBrush(painter, 520);
    painter.drawRoundedRect(Bar, 5, 5, Qt::RelativeSize);
    // Covers the filled bar from the top down, so it must come second.
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRoundedRect(QRectF(Bar.x(), Bar.y(), Bar.width(), leftMask(Bar)), 5, 5, Qt::RelativeSize);
}
