#ifndef CURVEWIDGET_H
#define CURVEWIDGET_H

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QPainter;

// A painted plot of a transfer curve. Grid and curve are drawn into
// pixmaps when the size or the data change; painting only copies the
// finished picture. A press released within a few pixels of where it
// went down is a click.
class CurveWidget : public QWidget
{
    Q_OBJECT

signals:
    void clicked();

protected:
    explicit CurveWidget(QWidget *parent);

    // The size at the last resize; invalid before the first.
    QSize viewSize() const { return m_viewSize; }

    // A new grid for the current size, then the curve on it; nothing while
    // the size gives no picture.
    void drawGrid();
    // The curve again on the stored grid.
    void drawCurve();

    virtual QColor gridBackground() const = 0;
    virtual void paintGrid(QPainter &painter) = 0;
    // Where the curve may draw.
    virtual QRect curveClip() const = 0;
    virtual void paintCurve(QPainter &painter) = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize m_viewSize;
    QPoint m_pressPos;
    QPixmap m_gridPixmap;
    QPixmap m_shownPixmap;
};

#endif
