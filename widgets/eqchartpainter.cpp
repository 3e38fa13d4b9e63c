/*
 * Paints the pieces of the EQ response chart, from the static grid to the handles and texts.
 * grid() makes its own pixmap; the other drawing functions work on the caller's painter and leave
 * their pen, brush or font set on it, so each one sets what it needs before it draws. Curves
 * arrive as points already converted to widget pixels, and the plot geometry supplies the edges
 * and the 0 dB line. The handle functions return the square around the handle they drew, so that a
 * hit test can use the same position.
 */
#include "widgets/eqchartpainter.h"

#include "share/alldata.h"
#include "widgets/eqplotgeometry.h"
#include "widgets/eqresponse.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace EqChartPainter {

namespace {

const QColor kBackground(25, 25, 25);
const QColor kMinorLine(255, 255, 255, 100);
constexpr qreal kLineWidth = 0.8;
constexpr qreal kDbLabelWidth = 0.5;
constexpr int kLabelPointSize = 8;
constexpr int kLabelBox = 20;            // width of the dB label box
const QString kFontFamily = QStringLiteral("Norasi");

// Indexed by band number. The 15 entries match EqChartData::kMaxBands, so raising that limit needs
// more colours here.
const QColor kBandColours[] = {
    {170, 0, 0},   {0, 85, 0},     {170, 0, 127},  {0, 0, 127},   {85, 0, 0},
    {85, 0, 255},  {170, 85, 0},   {170, 85, 127}, {255, 85, 0},  {0, 170, 127},
    {85, 170, 0},  {85, 170, 127}, {129, 129, 0},  {61, 91, 45},  {94, 62, 94},
};

// Grid lines across the frequency axis; the last one is the right frame.
constexpr int kFrequencyLines[] = {
    30,   40,   50,   60,   70,   80,   90,   100,   200,   300,
    400,  500,  600,  700,  800,  900,  1000, 1100,  2000,  3000,
    4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 20000,
};

struct FrequencyLabel {
    int hz;
    const char *text;
};
constexpr FrequencyLabel kFrequencyLabels[] = {
    {50, "50"}, {100, "100"}, {200, "200"}, {500, "500"}, {1000, "1K"},
    {2000, "2K"}, {5000, "5K"}, {10000, "10K"}, {20000, "20K"},
};

// Null means that the line has no label; grid() tests for it before drawing text.
const char *labelOf(int hz)
{
    for (const FrequencyLabel &label : kFrequencyLabels) {
        if (label.hz == hz)
            return label.text;
    }
    return nullptr;
}

QPen whitePen(qreal width)
{
    return QPen(QBrush(Qt::white), width);
}

// The callers truncate a height in dB units to whole pixels, which can give 0 in a low widget.
// QFont accepts only pixel sizes above 0, so the font then keeps its default size.
QFont boldFont(int pixelSize)
{
    QFont font(kFontFamily);
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// Has to be drawn before the handle: the 16 px disc covers the middle of this 22 px circle and
// leaves 3 px visible around it.
void ring(QPainter &painter, QPointF centre)
{
    painter.setPen(QPen(QBrush(Qt::green), 2));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(centre.x() - 11, centre.y() - 11, 22, 22));
}

QRectF handleDisc(QPointF centre)
{
    return QRectF(centre.x() - 8, centre.y() - 8, 16, 16);
}

}

QColor bandColour(int band)
{
    // Taken from the table itself, so the range check follows when colours are added; a band
    // outside it gets an invalid QColor.
    constexpr int count = sizeof(kBandColours) / sizeof(kBandColours[0]);
    return band >= 0 && band < count ? kBandColours[band] : QColor();
}

QBrush bandAreaBrush()
{
    return QBrush(QColor(255, 0, 0, 80), Qt::Dense3Pattern);
}

QPixmap grid(const EqPlotGeometry &plot, const QSize &size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, so it is filled before the early return; a plot without
    // area gets the plain background.
    pixmap.fill(kBackground);
    if (!plot.hasArea())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setFont(QFont(kFontFamily, kLabelPointSize));

    const int lineLeft = static_cast<int>(plot.left);
    const int lineRight = static_cast<int>(plot.left + plot.width);
    const int lineTop = static_cast<int>(plot.top);
    const QVector<float> ys = plot.dbLineYs();
    for (int n = 0; n < ys.size(); ++n) {
        // Line n stands for 18 - 3n dB: n = 6 is the 0 dB line and n = 14 the last one at -24 dB.
        // Only multiples of 6 get a label, so lines such as 15 or -3 stay bare.
        const int db = EqPlotGeometry::kDbTop - n * EqPlotGeometry::kDbStep;
        const float y = ys.at(n);
        if (db % 6 == 0) {
            painter.setPen(whitePen(kDbLabelWidth));
            painter.drawText(QRectF(plot.left - kLabelBox, y - 8, kLabelBox, 16), Qt::AlignHCenter,
                             QString::number(db));
        }
        const bool major = db == 0 || db == EqPlotGeometry::kDbTop || db == EqPlotGeometry::kDbBottom;
        painter.setPen(major ? whitePen(kLineWidth) : QPen(QBrush(kMinorLine), kLineWidth));
        painter.drawLine(lineLeft, static_cast<int>(y), lineRight, static_cast<int>(y));
    }

    painter.setPen(whitePen(kLineWidth));
    const int labelTop = static_cast<int>(static_cast<float>(plot.bottom) + 2);
    // 20 Hz is the left frame and is not in kFrequencyLines, so its label and line are drawn
    // outside the loop.
    painter.drawText(QRectF(static_cast<int>(plot.left - 15), labelTop, 30, 15), Qt::AlignCenter,
                     QStringLiteral("20"));
    painter.drawLine(lineLeft, lineTop, lineLeft, plot.bottom);

    for (const int hz : kFrequencyLines) {
        const int v = static_cast<int>(plot.offset(static_cast<float>(hz)));
        if (const char *label = labelOf(hz)) {
            painter.setPen(whitePen(kLineWidth));
            painter.drawText(QRectF(static_cast<int>(v + plot.left - 15), labelTop, 30, 15), Qt::AlignCenter,
                             QLatin1String(label));
        }
        // The 20 kHz line goes to lineRight and not to its computed offset, so truncating v cannot
        // pull it away from the ends of the dB lines.
        if (hz == static_cast<int>(EqResponse::kMaxHz)) {
            painter.setPen(whitePen(kLineWidth));
            painter.drawLine(lineRight, lineTop, lineRight, plot.bottom);
        } else {
            painter.setPen(QPen(QBrush(kMinorLine), kLineWidth));
            const int x = static_cast<int>(v + plot.left);
            painter.drawLine(x, lineTop, x, plot.bottom);
        }
    }
    return pixmap;
}

// The path starts on the 0 dB line, follows the curve and returns to that line at the right edge.
// Filling closes it implicitly along 0 dB, so no closing edge is added.
void bandArea(QPainter &painter, const EqPlotGeometry &plot, const QVector<QPointF> &curve)
{
    if (curve.isEmpty())
        return;
    painter.setPen(Qt::transparent);
    painter.setBrush(bandAreaBrush());
    const qreal zero = plot.zeroDbY;
    QPainterPath path;
    qreal lastX = -1;
    for (const QPointF &point : curve) {
        // A point that follows an x at or left of the plot's edge starts a new subpath, which
        // leaves the earlier ones as stubs without area. With left at 25, points at x 24.6, 25.4
        // and 27 give an area from 25 through 25.4 to 27.
        if (!(lastX > plot.left)) {
            if (point.y() == zero) {
                path.moveTo(point);
            } else {
                path.moveTo(plot.left, zero);
                path.lineTo(point);
            }
        } else if (point.x() <= lastX) {
            // Points that do not advance in x add nothing; bandSamples(), for one, ends with
            // several samples at 20 kHz.
            continue;
        } else {
            path.lineTo(point.x(), qBound<qreal>(plot.top, point.y(), plot.bottom));
        }
        lastX = point.x();
    }
    if (curve.constLast().y() != zero)
        path.lineTo(plot.right, zero);
    painter.drawPath(path);
}

// Splits the curve into polylines inside the dB range. An outside point is not drawn at its own y:
// its x on the edge it passed ends the running piece or begins the next. With top at 15, the
// points (40, 5), (41, 20) and (42, 9) give the polyline (40, 15), (41, 20), (42, 15).
void totalCurve(QPainter &painter, const EqPlotGeometry &plot, const QVector<QPointF> &curve)
{
    painter.setPen(QPen(QBrush(QColor(0, 255, 0)), 2));
    painter.setBrush(Qt::NoBrush);
    const qreal top = plot.top;
    const qreal bottom = plot.bottom;
    QPolygonF piece;
    bool pending = false;
    qreal pendingX = 0;
    qreal pendingEdge = bottom;
    for (const QPointF &point : curve) {
        if (point.y() > top && point.y() < bottom) {
            if (piece.isEmpty() && pending) {
                piece << QPointF(pendingX, pendingEdge);
                pending = false;
            }
            piece << point;
            // The point at or past the right edge is still part of the piece, which is drawn after
            // the loop.
            if (point.x() >= plot.right)
                break;
            continue;
        }
        // Set for each outside point, also the one that ends a piece, so a re-entry starts from
        // the latest of them.
        pending = true;
        pendingX = point.x();
        pendingEdge = point.y() >= bottom ? bottom : top;
        if (!piece.isEmpty()) {
            piece << QPointF(point.x(), pendingEdge);
            painter.drawPolyline(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        painter.drawPolyline(piece);
}

QRectF bandHandle(QPainter &painter, QPointF centre, int band, bool selected)
{
    if (selected)
        ring(painter, centre);
    painter.setPen(whitePen(1));
    painter.setBrush(bandColour(band));
    const QRectF disc = handleDisc(centre);
    painter.drawEllipse(disc);
    painter.setFont(QFont(kFontFamily, kLabelPointSize));
    painter.drawText(disc, Qt::AlignHCenter, QString::number(band + 1));
    // Here the centre is truncated to whole pixels, unlike in cutHandle(): x = 100.7 gives a
    // square from 90 to 110.
    return QRectF(static_cast<int>(centre.x()) - kHandleBox / 2, static_cast<int>(centre.y()) - kHandleBox / 2,
                  kHandleBox, kHandleBox);
}

QRectF cutHandle(QPainter &painter, QPointF centre, int which, bool selected)
{
    // The radius equals that of the disc, so the colour fades to transparent exactly at the rim.
    QRadialGradient gradient(centre, 8);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.895735, which == 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    if (selected)
        ring(painter, centre);
    painter.setPen(whitePen(1));
    painter.setBrush(gradient);
    painter.drawEllipse(handleDisc(centre));
    return QRectF(centre.x() - kHandleBox / 2, centre.y() - kHandleBox / 2, kHandleBox, kHandleBox);
}

QString bandInfoText(float hz, float gainDb, float q)
{
    // Converted to a gain value and back, so the text shows the result of that round trip and not
    // gainDb itself.
    const float steps = AllData::gainToDb(AllData::dbToGain(gainDb));
    return QStringLiteral("F:%1  G:%2  Q:%3")
        .arg(static_cast<int>(hz))
        .arg(QString::number(steps, 'f', 1), QString::number(q, 'f', 1));
}

QString cutInfoText(float hz)
{
    return QStringLiteral("F:%1").arg(static_cast<int>(hz));
}

void infoText(QPainter &painter, const EqPlotGeometry &plot, const QString &text)
{
    // The font size follows the dB scale: at 10 px per dB this text gets 30 px and the bypass
    // notice 120 px.
    painter.setFont(boldFont(static_cast<int>(3 * plot.pxPerDb)));
    painter.setPen(whitePen(1));
    painter.drawText(plot.infoPos, text);
}

void bypass(QPainter &painter, const EqPlotGeometry &plot)
{
    painter.setFont(boldFont(static_cast<int>(12 * plot.pxPerDb)));
    painter.setPen(whitePen(1));
    painter.drawText(plot.plotRect(), Qt::AlignCenter, QStringLiteral("EQ BYPASS"));
}

}
