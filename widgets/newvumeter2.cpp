#include "newvumeter2.h"

#include "widgets/metergeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QRectF LeftBar(17, 15, 31, 445);
const QRectF RightBar(50, 15, 31, 445);
constexpr double MaskWidth = 30;
const QRectF Caption(20, 465, 60, 70);
// Each scale line is cut in two by the gap between the bars.
constexpr struct {
    double from;
    double to;
} ScaleSpans[] = {{21, 44}, {52, 79}};
}

NewVumeter2::NewVumeter2(QWidget *parent)
    : QWidget(parent)
{
}

QSize NewVumeter2::sizeHint() const
{
    return QSize(100, 540);
}

QSize NewVumeter2::minimumSizeHint() const
{
    return QSize(10, 54);
}

void NewVumeter2::setColorBg(const QColor &color)
{
    colorBg = color;
    update();
}

void NewVumeter2::setColorValue(const QColor &color)
{
    colorValue = color;
    update();
}

void NewVumeter2::setColorHigh(const QColor &color)
{
    colorHigh = color;
    update();
}

void NewVumeter2::setColorLow(const QColor &color)
{
    colorLow = color;
    update();
}

void NewVumeter2::setValueDim(int size)
{
    valueDim = size;
    update();
}

double NewVumeter2::clamped(double value) const
{
    if (value > maxValue)
        return maxValue;
    if (value < minValue)
        return minValue;
    return value;
}

void NewVumeter2::setLeftValue(double value)
{
    leftValue = clamped(value);
    update();
}

void NewVumeter2::setRightValue(double value)
{
    rightValue = clamped(value);
    update();
}

void NewVumeter2::setMinValue(double value)
{
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    update();
}

void NewVumeter2::setMaxValue(double value)
{
    if (value < minValue) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    update();
}

void NewVumeter2::setText(const QString &caption)
{
    text = caption;
}

void NewVumeter2::setFont(int pointSize)
{
    fontSize = pointSize;
    update();
}

void NewVumeter2::paintEvent(QPaintEvent *)
{
    drawBackground();
    drawValue();
}

void NewVumeter2::beginCanvas(QPainter &painter)
{
    painter.setWindow(0, 0, 100, 540);
    painter.setRenderHint(QPainter::Antialiasing);
}

void NewVumeter2::drawBackground()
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
    painter.setFont(QFont(QStringLiteral("Microsoft Yahei"), fontSize, QFont::Medium, false));
    painter.drawText(Caption, Qt::AlignCenter, text);
}

void NewVumeter2::drawValue()
{
    QPainter painter(this);
    beginCanvas(painter);

    QLinearGradient level(50, 0, 50, 500);
    level.setColorAt(0, colorHigh);
    level.setColorAt(0.3, colorMid);
    level.setColorAt(0.5, colorLow);
    level.setColorAt(1, colorLow);
    painter.setBrush(level);
    painter.drawRect(LeftBar);
    painter.drawRect(RightBar);

    painter.setBrush(QColor(40, 40, 40, 225));
    painter.drawRect(QRectF(LeftBar.x(), LeftBar.y(), MaskWidth,
                            MeterGeometry::maskHeight(leftValue, minValue, maxValue,
                                                      LeftBar.height())));
    painter.drawRect(QRectF(RightBar.x(), RightBar.y(), MaskWidth,
                            MeterGeometry::maskHeight(rightValue, minValue, maxValue,
                                                      RightBar.height())));

    painter.setPen(QPen(QBrush(QColor(20, 20, 20)), 3.0, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    for (const int y : MeterGeometry::scaleLines(maxValue, LeftBar.bottom(), LeftBar.height())) {
        for (const auto &span : ScaleSpans)
            painter.drawLine(QPointF(span.from, y), QPointF(span.to, y));
    }
}
