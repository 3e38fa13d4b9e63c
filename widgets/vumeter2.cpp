#include "vumeter2.h"

#include "widgets/metergeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QRectF Bar(20, 10, 60, 520);
}

Vumeter2::Vumeter2(QWidget *parent)
    : QWidget(parent)
{
}

QSize Vumeter2::sizeHint() const
{
    return QSize(100, 540);
}

QSize Vumeter2::minimumSizeHint() const
{
    return QSize(10, 54);
}

void Vumeter2::setColorBg(const QColor &color)
{
    colorBg = color;
    update();
}

void Vumeter2::setColorValue(const QColor &color)
{
    colorValue = color;
    update();
}

void Vumeter2::setColorHigh(const QColor &color)
{
    colorHigh = color;
    update();
}

void Vumeter2::setColorLow(const QColor &color)
{
    colorLow = color;
    update();
}

void Vumeter2::setValueDim(int size)
{
    valueDim = size;
    update();
}

double Vumeter2::clamped(double value) const
{
    if (value > maxValue)
        return maxValue;
    if (value < minValue)
        return minValue;
    return value;
}

void Vumeter2::setLeftValue(double value)
{
    leftValue = clamped(value);
    update();
}

void Vumeter2::setRightValue(double value)
{
    rightValue = clamped(value);
    update();
}

void Vumeter2::setMinValue(double value)
{
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    update();
}

void Vumeter2::setMaxValue(double value)
{
    if (value < minValue) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    update();
}

void Vumeter2::setText(const QString &caption)
{
    text = caption;
}

void Vumeter2::paintEvent(QPaintEvent *)
{
    drawBackground();
    drawValue();
}

void Vumeter2::beginCanvas(QPainter &painter)
{
    painter.setWindow(0, 0, 100, 540);
    painter.setRenderHint(QPainter::Antialiasing);
}

void Vumeter2::drawBackground()
{
    QPainter painter(this);
    beginCanvas(painter);

    painter.setPen(QPen(QBrush(colorBg), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient body(85, 250, 95, 250);
    body.setColorAt(0, colorBg.darker(60));
    body.setColorAt(1, colorBg);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(10, 5, 80, 530), 5, 5, Qt::RelativeSize);
}

void Vumeter2::drawValue()
{
    QPainter painter(this);
    beginCanvas(painter);

    QLinearGradient level(50, 0, 50, 520);
    level.setColorAt(0, colorHigh);
    level.setColorAt(0.3, colorMid);
    level.setColorAt(0.5, colorLow);
    level.setColorAt(1, colorLow);
    painter.setBrush(level);
    painter.drawRoundedRect(Bar, 5, 5, Qt::RelativeSize);

    painter.setBrush(QColor(30, 30, 30));
    painter.drawRoundedRect(QRectF(Bar.x(), Bar.y(), Bar.width(),
                                   MeterGeometry::maskHeight(leftValue, minValue, maxValue,
                                                             Bar.height())),
                            5, 5, Qt::RelativeSize);
}
