#ifndef GATE_VIEW_H
#define GATE_VIEW_H

#include "widgets/curvewidget.h"
#include "widgets/gatecurve.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

// The noise gate's transfer curve over a dB grid (output -100 .. 0 dB up,
// input -100 .. 0 dB across).
class GATE_VIEW : public CurveWidget
{
    Q_OBJECT

public:
    explicit GATE_VIEW(QWidget *parent = nullptr);

    // The threshold in dB and the ratio in percent.
    int getLiLeVal() const { return m_thresholdDb; }
    int getLiRaVal() const { return m_ratio; }

    // The curve at the current size and parameters.
    GateCurve curve() const;

    // A scale label: its text, drawn in the grid font into rect by flags.
    struct GridLabel {
        QRectF rect;
        int flags;
        QString text;
    };
    static QFont gridFont();
    // The scale labels at the current size; each holds its whole text.
    QVector<GridLabel> gridLabels() const;

public slots:
    // val: the threshold byte (dB = 2 val - 100). Redraws the curve for a
    // new threshold.
    void setLiLeVal(int val);
    // Percent 0 .. 100 of the threshold's x where the fall meets the bottom;
    // redraws the curve for a new ratio.
    void setLiRaVal(int val);
    // The grid lines' colour; redraws only for a new colour.
    void setBorderColor(const QColor &color);

private:
    void redraw();
    QColor gridBackground() const override;
    void paintGrid(QPainter &painter) override;
    QRect curveClip() const override;
    void paintCurve(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

    int m_thresholdDb = -1;
    int m_ratio = 100;
    QColor m_borderColor = QColor(255, 255, 255, 100);
};

#endif
