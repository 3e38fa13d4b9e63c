/*
 * Keeps two pixmaps, the bare grid and the grid with the curve on it, and paints only the second.
 * A resize stores the size, then rebuilds grid and curve in that order, because the curve goes
 * onto a copy of the stored grid. New data needs drawCurve() alone.
 */
#include "widgets/curvewidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

namespace {
// A release this far from the press still clicks: 9 pixels back, 10 on.
constexpr int kClickBefore = 9;
constexpr int kClickAfter = 10;
}

CurveWidget::CurveWidget(QWidget *parent)
    : QWidget(parent)
{
}

void CurveWidget::drawGrid()
{
    QPixmap grid(m_viewSize);
    if (grid.isNull())
        return;
    grid.fill(gridBackground());
    QPainter painter(&grid);
    paintGrid(painter);
    painter.end();
    m_gridPixmap = grid;
    m_shownPixmap = grid;
}

void CurveWidget::drawCurve()
{
    if (m_viewSize.width() <= 0)
        return;
    // The painter detaches this copy, so the stored grid stays free of curves.
    QPixmap picture = m_gridPixmap;
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(curveClip());
    paintCurve(painter);
    painter.end();
    m_shownPixmap = picture;
    update();
}

void CurveWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->localPos().toPoint();
}

void CurveWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->localPos().toPoint();
    // Both corners count: a press at x = 100 clicks for releases from 91 to 110.
    const QRect square(m_pressPos - QPoint(kClickBefore, kClickBefore), m_pressPos + QPoint(kClickAfter, kClickAfter));
    if (square.contains(at))
        emit clicked();
}

void CurveWidget::paintEvent(QPaintEvent *)
{
    if (m_shownPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shownPixmap);
}

void CurveWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_viewSize = event->size();
    drawGrid();
    drawCurve();
}
