/*
 * Draws two bars side by side, the left one for the left value and the right one for the right
 * value, each lit in full before its mask goes on.
 */
#include "widgets/newvumeter2.h"

#include <QPainter>

namespace {
// Both bars need the same y and height, because drawValue takes the scale lines from LeftBar
// alone.
const QRectF LeftBar(17, 15, 31, 445);
const QRectF RightBar(50, 15, 31, 445);
constexpr double MaskWidth = 30;
const QRectF Caption(20, 465, 60, 70);
}

NewVumeter2::NewVumeter2(QWidget *parent)
    : LevelMeter(QColor(55, 55, 55), QStringLiteral("25"), parent)
{
}

void NewVumeter2::setFont(int pointSize)
{
    fontSize = pointSize;
    update();
}

void NewVumeter2::drawBackground(QPainter &painter)
{
    drawBody(painter, true, 3);
    drawCaption(painter, Caption, fontSize);
}

void NewVumeter2::drawValue(QPainter &painter)
{
    // One brush serves both bars, as its gradient runs in canvas coordinates.
    setLevelBrush(painter, 500);
    painter.drawRect(LeftBar);
    painter.drawRect(RightBar);
    painter.setBrush(QColor(40, 40, 40, 225));
    painter.drawRect(QRectF(LeftBar.x(), LeftBar.y(), MaskWidth, leftMask(LeftBar)));
    painter.drawRect(QRectF(RightBar.x(), RightBar.y(), MaskWidth, rightMask(RightBar)));
    // Each scale line is cut in two by the gap between the bars.
    drawScale(painter, LeftBar, {{21, 44}, {52, 79}});
}
