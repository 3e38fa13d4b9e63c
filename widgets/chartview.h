#ifndef CHARTVIEW_H
#define CHARTVIEW_H

#include "widgets/eqchartdata.h"
#include "widgets/eqplotgeometry.h"
#include "widgets/geq_param.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

// The EQ response chart: total response of the bands and both cut filters on
// a 20 Hz .. 20 kHz log axis, a hatched area per band and draggable handles.
// A left drag moves a band's frequency and gain or a cut filter's corner, a
// right drag changes a band's Q (10 pixels per 1.0); every step is reported
// by valueChange(). The chart keeps its own copy of the curves; the
// selection is one value shared by every chart of the program.
class Chartview : public QWidget
{
    Q_OBJECT

public:
    enum Item { NoItem = -1, LowCutItem = 100, HighCutItem = 200 };

    explicit Chartview(QWidget *parent = nullptr);

    void setEqData(const EqChartData &data);
    EqChartData eqData() const;
    // false stops drawing; true clears the selection and redraws everything,
    // unless nothing was selected and nothing changed while drawing stopped.
    void setReady(bool ready);
    void setEqOn(bool on);

    // -1, a band below the band count, LowCutItem or HighCutItem; anything
    // else is ignored.
    void setSelected(int item);
    int selected() const;
    // These act on the selected band only.
    void setSelectedFrequency(float hz);
    void setSelectedGain(float db);
    void setSelectedQ(float q);

    void setBandType(int band, int type);
    int bandType(int band) const;
    void setLowCutType(int type);
    void setHighCutType(int type);

    // These act only while a cut handle is selected; which 0 low, 1 high cut.
    void setCutFrequency(int which, int hz);
    void setCutFrequencyFromX(int which, int x);
    // Cut slider position 0..1000 to Hz, stored; returns the stored Hz (0
    // when no cut handle is selected).
    int sliderToCutFrequency(int which, int position);
    // Slider position of a cut frequency; -1 before the first layout.
    int cutSliderPosition(int which) const;

    void setShowHpfHandle(bool show);
    void setShowLpfHandle(bool show);
    void setCutHitEnabled(bool enabled);
    void setDrawHandles(bool draw);
    void setDrawBandCurves(bool draw);

    float frequencyToX(float hz) const;
    int xToFrequency(float x) const;
    float plotLeft() const;
    int plotRight() const;

signals:
    void valueChange(GEQ_Param param);
    void RangeChange();
    void selectChang(int item);
    void sizeChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasData() const { return data.bandCount >= 0; }
    bool isBand(int item) const { return item >= 0 && item < data.bandCount; }
    static bool isCut(int item) { return item == LowCutItem || item == HighCutItem; }
    static int cutOf(int item) { return item == HighCutItem ? 1 : 0; }
    float &cutHz(int which) { return which == 1 ? data.highCutHz : data.lowCutHz; }
    float cutHz(int which) const { return which == 1 ? data.highCutHz : data.lowCutHz; }
    bool canDraw() const;
    // Sets a drawing switch; false when it was set so already.
    bool setSwitch(bool &field, bool on);

    void redraw();
    void redrawAll();
    void redrawSelected();
    // The frame starts as a copy of a layer, painted into the frame of the
    // redraw before where that one fits: a redraw makes no pixmap of the
    // chart's size.
    void startFrame(const QPixmap &layer);
    void buildBaseLayer(int exclude);
    void paintBandAreas(QPainter &painter, int exclude) const;
    void paintBandArea(QPainter &painter, int band) const;
    void paintTotal(QPainter &painter) const;
    void paintBandHandle(QPainter &painter, int band, bool selected);
    void paintCutHandle(QPainter &painter, int which, bool selected);
    void paintInfo(QPainter &painter) const;
    QVector<QPointF> bandCurve(int band) const;
    QVector<QPointF> totalCurve() const;

    int hitTest(QPointF point);
    void clearHits();
    int frequencyAtX(int x) const;
    // Left drag of a cut handle to x; false when it is already at the edge x reaches.
    bool moveCutTo(int which, int x);
    GEQ_Param param() const;

    static int selectedItem;

    EqChartData data;
    QPixmap gridLayer;
    QPixmap baseLayer;
    QPixmap frameLayer;
    int baseExcludes = NoItem;   // the item left out of baseLayer
    bool baseValid = false;
    bool showHpfHandle = true;
    bool showLpfHandle = true;
    bool cutHitEnabled = false;
    bool drawHandles = true;
    bool drawBandCurves = true;
    bool eqOn = false;
    bool ready = true;
    bool heldChange = false;     // something drawn changed since drawing stopped
    bool buttonDown = false;
    bool dragArmed = false;
    QPoint pressPos;
    float pressQ = 0;
    QRectF bandRects[EqChartData::kBandSlots];
    QRectF cutRects[2];
    QRectF hitRegion;
    QList<int> hitList;
    EqPlotGeometry plot;   // no area until the first resize
};

#endif
