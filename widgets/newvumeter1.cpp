#include "newvumeter1.h"

#include "widgets/metergeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QRectF Bar(17, 15, 65, 445);
const QRectF Caption(20, 475, 60, 50);
constexpr double ScaleLeft = 21;
constexpr double ScaleRight = 79;
}

NewVumeter1::NewVumeter1(QWidget *parent)
    : QWidget(parent)
{
}

QSize NewVumeter1::sizeHint() const
{
    return QSize(100, 540);
}

QSize NewVumeter1::minimumSizeHint() const
{
    return QSize(10, 54);
}

void NewVumeter1::setColorBg(const QColor &color)
{
    colorBg = color;
    update();
}

void NewVumeter1::setColorValue(const QColor &color)
{
    colorValue = color;
    update();
}

void NewVumeter1::setColorHigh(const QColor &color)
{
    colorHigh = color;
    update();
}

void NewVumeter1::setColorLow(const QColor &color)
{
    colorLow = color;
    update();
}

void NewVumeter1::setValueDim(int size)
{
    valueDim = size;
    update();
}

double NewVumeter1::clamped(double value) const
{
    if (value > maxValue)
        return maxValue;
    if (value < minValue)
        return minValue;
    return value;
}

void NewVumeter1::setLeftValue(double value)
{
    leftValue = clamped(value);
    update();
}

void NewVumeter1::setRightValue(double value)
{
    rightValue = clamped(value);
    update();
}

void NewVumeter1::setMinValue(double value)
{
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    update();
}

void NewVumeter1::setMaxValue(double value)
{
    if (value < minValue) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    update();
}

void NewVumeter1::setText(const QString &caption)
{
    text = caption;
}

void NewVumeter1::paintEvent(QPaintEvent *)
{
    drawBackground();
    drawValue();
}

void NewVumeter1::beginCanvas(QPainter &painter)
{
    painter.setWindow(0, 0, 100, 540);
    painter.setRenderHint(QPainter::Antialiasing);
}

void NewVumeter1::drawBackground()
{
    QPainter painter(this);
    beginCanvas(painter);

    painter.setPen(QPen(QBrush(colorBg), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient edge(85, 250, 95, 250);
    edge.setColorAt(0, colorBg);
    edge.setColorAt(1, colorBg.darker(140));
    painter.setBrush(edge);
    painter.drawRoundedRect(QRectF(25, 5, 65, 530), 3, 3, Qt::RelativeSize);

    QLinearGradient body(85, 250, 95, 250);
    body.setColorAt(0, colorBg.darker(60));
    body.setColorAt(1, colorBg);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(10, 5, 80, 530), 3, 3, Qt::RelativeSize);

    painter.setPen(QPen(QBrush(colorText), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setFont(QFont(QStringLiteral("Microsoft Yahei"), 38, QFont::Medium, false));
    painter.drawText(Caption, Qt::AlignCenter, text);
}

void NewVumeter1::drawValue()
{
    QPainter painter(this);
    beginCanvas(painter);

    QLinearGradient level(50, 0, 50, 500);
    level.setColorAt(0, colorHigh);
    level.setColorAt(0.3, colorMid);
    level.setColorAt(0.5, colorLow);
    level.setColorAt(1, colorLow);
    painter.setBrush(level);
    painter.drawRect(Bar);

    painter.setBrush(QColor(40, 40, 40, 225));
    painter.drawRect(QRectF(Bar.x(), Bar.y(), Bar.width(),
                            MeterGeometry::maskHeight(leftValue, minValue, maxValue, Bar.height())));

    painter.setPen(QPen(QBrush(QColor(20, 20, 20)), 3.0, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    for (const int y : MeterGeometry::scaleLines(maxValue, Bar.bottom(), Bar.height()))
        painter.drawLine(QPointF(ScaleLeft, y), QPointF(ScaleRight, y));
}
