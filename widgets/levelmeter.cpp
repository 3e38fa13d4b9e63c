/*
 * Keeps the state of a painted meter and supplies the drawing steps its subclasses combine. A
 * repaint maps the canvas onto the widget, then calls drawBackground and drawValue in that order.
 * A bar is shown by filling it whole with the level gradient and covering the part above the level
 * with a mask, whose height comes from the stored value and range.
 */
#include "widgets/levelmeter.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

LevelMeter::LevelMeter(const QColor &background, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , colorBg(background)
    , text(caption)
{
}

QSize LevelMeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize LevelMeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

// The lit part grows with the distance from minValue and the mask is what remains: value 25 in
// 0..100 on a 400-unit bar lights 100 units and masks 300.
double LevelMeter::maskHeight(double value, double minValue, double maxValue, double barHeight)
{
    const double range = maxValue - minValue;
    // Negated so that a NaN range leaves here too, before the division.
    if (!(range > 0))
        return barHeight;
    const double height = barHeight - std::fabs((value - minValue) * barHeight / range);
    // An infinite or NaN value ends up here and leaves the bar fully dark.
    if (!std::isfinite(height))
        return barHeight;
    return qBound(0.0, height, barHeight);
}

// Counts upwards from the bottom: maxValue 5 on a 445-unit bar ending at 460 gives a step of 89
// and lines at 371, 282, 193, 104 and 15.
QVector<int> LevelMeter::scaleLines(double maxValue, double bottom, double barHeight)
{
    const double segments = maxValue > barHeight ? barHeight : maxValue;
    QVector<int> lines;
    // Also true for a NaN maxValue, which fails the comparison above and becomes segments.
    if (!(segments >= 1))
        return lines;
    const double step = barHeight / segments;
    for (int i = 1; i <= segments; ++i)
        lines.append(static_cast<int>(bottom - i * step));
    return lines;
}

void LevelMeter::setColorBg(const QColor &color)
{
    colorBg = color;
    update();
}

void LevelMeter::setColorValue(const QColor &color)
{
    colorValue = color;
    update();
}

void LevelMeter::setColorHigh(const QColor &color)
{
    colorHigh = color;
    update();
}

void LevelMeter::setColorLow(const QColor &color)
{
    colorLow = color;
    update();
}

void LevelMeter::setValueDim(int size)
{
    valueDim = size;
    update();
}

// Uses the range in force at the call, so the range belongs before the values. NaN passes both
// comparisons and is caught by maskHeight.
double LevelMeter::clamped(double value) const
{
    if (value > maxValue)
        return maxValue;
    if (value < minValue)
        return minValue;
    return value;
}

void LevelMeter::setLeftValue(double value)
{
    leftValue = clamped(value);
    update();
}

void LevelMeter::setRightValue(double value)
{
    rightValue = clamped(value);
    update();
}

void LevelMeter::setMinValue(double value)
{
    // A minimum above the maximum becomes the new maximum, which keeps the range ordered: 0..127
    // with 200 set here turns into 127..200.
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    update();
}

void LevelMeter::setMaxValue(double value)
{
    // The mirror case: 0..127 with -10 set here turns into -10..0.
    if (value < minValue) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    update();
}

void LevelMeter::setText(const QString &caption)
{
    text = caption;
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Width and height scale separately, so the canvas fills the widget whatever its proportions.
    painter.setWindow(0, 0, 100, 540);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen, brush and font of the background are undone, so drawValue starts with the painter's
    // default pen.
    painter.save();
    drawBackground(painter);
    painter.restore();
    drawValue(painter);
}

void LevelMeter::drawBody(QPainter &painter, bool withEdge, qreal radius) const
{
    painter.setPen(QPen(QBrush(colorBg), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (withEdge) {
        QLinearGradient edge(85, 250, 95, 250);
        edge.setColorAt(0, colorBg);
        edge.setColorAt(1, colorBg.darker(140));
        painter.setBrush(edge);
        painter.drawRoundedRect(QRectF(25, 5, 65, 530), radius, radius, Qt::RelativeSize);
    }
    QLinearGradient body(85, 250, 95, 250);
    // A factor below 100 makes darker() lighten: the body is lighter than colorBg up to x = 85 and
    // fades towards it at the right edge.
    body.setColorAt(0, colorBg.darker(60));
    body.setColorAt(1, colorBg);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(10, 5, 80, 530), radius, radius, Qt::RelativeSize);
}

void LevelMeter::drawCaption(QPainter &painter, const QRectF &area, int pointSize) const
{
    painter.setPen(QPen(QBrush(colorText), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setFont(QFont(QStringLiteral("Microsoft Yahei"), pointSize, QFont::Medium, false));
    painter.drawText(area, Qt::AlignCenter, text);
}

void LevelMeter::setLevelBrush(QPainter &painter, qreal gradientEnd) const
{
    // Placed on the canvas, not on the bar: with gradientEnd 500, colorHigh is at y = 0, colorMid
    // at 150, and colorLow from 250 down.
    QLinearGradient level(50, 0, 50, gradientEnd);
    level.setColorAt(0, colorHigh);
    level.setColorAt(0.3, colorMid);
    level.setColorAt(0.5, colorLow);
    level.setColorAt(1, colorLow);
    painter.setBrush(level);
}

void LevelMeter::drawScale(QPainter &painter, const QRectF &bar,
                           const QVector<QPair<qreal, qreal>> &spans) const
{
    painter.setPen(QPen(QBrush(QColor(20, 20, 20)), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (const int y : scaleLines(maxValue, bar.bottom(), bar.height())) {
        for (const auto &span : spans)
            painter.drawLine(QPointF(span.first, y), QPointF(span.second, y));
    }
}

double LevelMeter::leftMask(const QRectF &bar) const
{
    return maskHeight(leftValue, minValue, maxValue, bar.height());
}

double LevelMeter::rightMask(const QRectF &bar) const
{
    return maskHeight(rightValue, minValue, maxValue, bar.height());
}
