#ifndef DLEVELBAR_H
#define DLEVELBAR_H

#include <QColor>
#include <QPixmap>
#include <QWidget>

class GroundCopy;
class QPainter;

// Segmented LED level meter, filled from the bottom. The bar is drawn once
// per size unlit and once lit; a new value shows the lit image below the
// topmost lit segment and the unlit one above it. The segments are
// see-through: both images are laid over a copy of what the ancestors paint
// under the bar, so that the bar paints opaquely and a new value repaints
// the bar alone.
class DLevelBar : public QWidget
{
    Q_OBJECT

public:
    explicit DLevelBar(QWidget *parent = nullptr);

    // These four take effect at the next resize or range change.
    void setSegmentLength(int length);
    void setSegmentGap(int gap);
    void setZones(int low, int mid, int high);
    void setColors(const QColor &high, const QColor &mid, const QColor &low, int alpha);

public slots:
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Layout {
        int count = 0;      // segments that the zone step counts
        double step = 0;    // value units per segment
        int lowEnd = 0;     // last segment of the low zone
        int midEnd = 0;     // last segment of the middle zone
        int top = 0;        // number of the topmost segment
    };

    void drawBackground();
    void drawLit();
    void drawShown();
    void dropShown();
    void blit(QPainter &painter, const QPixmap &image, int top, int bottom) const;
    int litTop() const;
    Layout layout() const;
    int segmentTop(int segment) const;
    int litSegments(const Layout &l) const;
    QColor zoneColor(const Layout &l, int segment) const;
    void paintSegment(QPainter &painter, const Layout &l, int segment, int alpha) const;

    int m_value = 0;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_segmentGap = 1;
    int m_segmentLength = 2;
    int m_litAlpha = 100;
    int m_dimAlpha = 100;
    QColor m_highColor = Qt::black;
    QColor m_midColor = Qt::black;
    QColor m_lowColor = QColor(0, 0, 100);
    int m_highZone = 0;
    int m_midZone = 0;
    int m_lowZone = 0;
    QPixmap m_background;
    QPixmap m_lit;
    GroundCopy *m_ground;
    QPixmap m_shownUnlit;   // the unlit image over the ground
    QPixmap m_shownLit;     // the lit one over the ground
};

#endif
