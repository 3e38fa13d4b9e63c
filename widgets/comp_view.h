#ifndef COMP_VIEW_H
#define COMP_VIEW_H

#include "widgets/compcurve.h"
#include "widgets/curvewidget.h"

// The compressor's transfer curve over a dB grid (output -80 .. +40 dB up,
// input -80 .. +40 dB across): the curve with make-up gain and, under it,
// a translucent band down to the curve without.
class COMP_VIEW : public CurveWidget
{
    Q_OBJECT

public:
    explicit COMP_VIEW(QWidget *parent = nullptr);

    // threshold: the record byte (dB = byte - 50); ratio: the ratio byte;
    // on: the switch byte; knee: the fillet radius in pixels; gain: the
    // make-up gain in whole dB. Redraws the curve for new values or a new
    // curve colour.
    void setParams(int threshold, int ratio, int on, int knee, int gain);

    // Colours show at the next redraw of the grid or the curve.
    void setBackgroundColor(const QColor &color);
    void setGridColor(const QColor &color);
    void setCurveColor(const QColor &color);       // while on
    void setBypassCurveColor(const QColor &color); // while off
    void setTextColor(const QColor &color);
    // Small margins and no labels, from the next resize on.
    void setCompact(bool compact);

    // The curve at the current size and parameters.
    CompCurve curve() const;

private:
    QColor gridBackground() const override;
    void paintGrid(QPainter &painter) override;
    QRect curveClip() const override;
    void paintCurve(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

    bool m_compact = false;
    bool m_layoutCompact = false; // compact as of the last resize
    int m_thresholdDb = -10;
    int m_ratio = 0;
    int m_knee = 0;
    int m_gain = 0;
    int m_on = 0;
    QColor m_background = Qt::black;
    QColor m_gridColor = Qt::white;
    QColor m_curveColor = QColor(0, 255, 0);
    QColor m_bypassColor = QColor(0, 255, 0);
    bool m_curveRecoloured = false; // a curve colour set since the curve was last drawn
    QColor m_textColor = Qt::white;
};

#endif
