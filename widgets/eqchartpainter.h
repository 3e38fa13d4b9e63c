#ifndef EQCHARTPAINTER_H
#define EQCHARTPAINTER_H

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class EqPlotGeometry;
class QPainter;

// The pieces of the response chart's picture, each drawn in widget
// coordinates of the given plot geometry.
namespace EqChartPainter {

constexpr int kHandleBox = 20;   // hit square around a handle

QColor bandColour(int band);      // band 0..14
QBrush bandAreaBrush();

// Background, dB and frequency grid with their labels.
QPixmap grid(const EqPlotGeometry &plot, const QSize &size);
// The area between one band's curve and the 0 dB line.
void bandArea(QPainter &painter, const EqPlotGeometry &plot, const QVector<QPointF> &curve);
// The total curve, cut where it leaves the dB range.
void totalCurve(QPainter &painter, const EqPlotGeometry &plot, const QVector<QPointF> &curve);
// A numbered round band handle; returns its hit square.
QRectF bandHandle(QPainter &painter, QPointF centre, int band, bool selected);
// A cut-filter handle (which 0 low cut, 1 high cut); returns its hit square.
QRectF cutHandle(QPainter &painter, QPointF centre, int which, bool selected);
// "F:1000  G:3.0  Q:0.7": whole Hz, the gain in the device's 0.1 dB steps.
QString bandInfoText(float hz, float gainDb, float q);
QString cutInfoText(float hz);
void infoText(QPainter &painter, const EqPlotGeometry &plot, const QString &text);
void bypass(QPainter &painter, const EqPlotGeometry &plot);

}

#endif
