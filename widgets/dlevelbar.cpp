/*
 * Draws a segmented meter from cached images. A resize or range change draws the see-through unlit
 * image, then the lit one on a copy of it, and drops the opaque pair that is shown; the next paint
 * builds that pair again over the ground. A new value is only stored, and litTop() turns it into
 * the row where the unlit picture gives way to the lit one. Drawing and lighting both take their
 * segments from layout(), which keeps them in step.
 */
#include "widgets/dlevelbar.h"

#include "share/logging.h"
#include "widgets/groundcopy.h"

#include <QPainter>

namespace {
// The whole part of x, plus one when a fraction remains; x is taken in
// single precision.
int ceilWhole(double x)
{
    // Single precision drops tiny division errors: 3.00000001 becomes 3 and is not counted as 4.
    const float f = static_cast<float>(x);
    const int whole = static_cast<int>(f);
    return f != static_cast<float>(whole) ? whole + 1 : whole;
}
}

DLevelBar::DLevelBar(QWidget *parent)
    : QWidget(parent)
    , m_ground(new GroundCopy(this))
{
    // Qt no longer clears the widget before a paint, so paintEvent() has to cover each row itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_ground, &GroundCopy::changed, this, &DLevelBar::dropShown);
}

void DLevelBar::setSegmentLength(int length)
{
    m_segmentLength = length;
}

void DLevelBar::setSegmentGap(int gap)
{
    m_segmentGap = gap;
}

// The zones are checked against the maximum of the moment, so the range has to be set first. Of
// high only zero or not matters: with maximum 100, zones 60, 30 and 5 store a high zone of 10. A
// mid of zero, or one larger than the rest, takes the whole rest.
void DLevelBar::setZones(int low, int mid, int high)
{
    if (low == 0 || low > m_maximum) {
        qWarning("DLevelBar::setZones: low zone %d outside 1..%d ignored", low, m_maximum);
        return;
    }
    m_lowZone = low;
    const int rest = m_maximum - low;
    if (mid != 0 && mid <= rest) {
        m_midZone = mid;
        if (high != 0)
            m_highZone = rest - mid;
    } else {
        m_midZone = rest;
        m_highZone = 0;
    }
}

void DLevelBar::setColors(const QColor &high, const QColor &mid, const QColor &low, int alpha)
{
    m_highColor = high;
    m_midColor = mid;
    m_lowColor = low;
    m_litAlpha = alpha;
    m_highColor.setAlpha(alpha);
    m_midColor.setAlpha(alpha);
    m_lowColor.setAlpha(alpha);
}

void DLevelBar::setRange(int minimum, int maximum)
{
    if (maximum <= minimum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    // Segments are see-through and would blend with the old ones if the image were not emptied
    // first.
    if (!m_background.isNull())
        m_background.fill(Qt::transparent);
    drawBackground();
    // Has to follow drawBackground(), whose image it copies.
    drawLit();
    dropShown();
}

void DLevelBar::setMinimum(int minimum)
{
    if (minimum < m_maximum)
        setRange(minimum, m_maximum);
}

void DLevelBar::setMaximum(int maximum)
{
    if (maximum > m_minimum)
        setRange(m_minimum, maximum);
}

void DLevelBar::setValue(int value)
{
    // Reports beyond the range are common (silence reads far below it): a
    // value that clamps to the shown one changes nothing.
    const int bounded = qBound(m_minimum, value, m_maximum);
    if (bounded == m_value)
        return;
    m_value = bounded;
    update();
}

void DLevelBar::paintEvent(QPaintEvent *)
{
    if (m_shownUnlit.isNull())
        drawShown();
    QPainter painter(this);
    // Unlit above the topmost lit segment, lit from there down.
    const int cut = litTop();
    // The cut may be 0 or the full height; blit() then skips the empty half.
    blit(painter, m_shownUnlit, 0, cut);
    blit(painter, m_shownLit, cut, height());
}

void DLevelBar::resizeEvent(QResizeEvent *)
{
    m_background = QPixmap(size());
    m_background.fill(Qt::transparent);
    drawBackground();
    drawLit();
    dropShown();
}

void DLevelBar::dropShown()
{
    m_shownUnlit = QPixmap();
    m_shownLit = QPixmap();
    update();
}

void DLevelBar::drawShown()
{
    // One picture of the ground serves both images; each painter detaches its own copy.
    const QPixmap ground = m_ground->take();
    m_shownUnlit = ground;
    m_shownLit = ground;
    QPainter unlit(&m_shownUnlit);
    unlit.drawPixmap(QPoint(0, 0), m_background);
    QPainter lit(&m_shownLit);
    lit.drawPixmap(QPoint(0, 0), m_lit);
}

// Rows top to bottom (exclusive) of the widget from image.
void DLevelBar::blit(QPainter &painter, const QPixmap &image, int top, int bottom) const
{
    if (bottom <= top)
        return;
    // The source rectangle is in device pixels, the target in widget units: at ratio 2, rows 10 to
    // 30 are read from rows 20 to 60.
    const qreal ratio = image.devicePixelRatioF();
    const QRect rows(0, top, width(), bottom - top);
    painter.drawPixmap(rows, image, QRectF(rows.topLeft() * ratio, rows.size() * ratio).toRect());
}

int DLevelBar::segmentTop(int segment) const
{
    const int pitch = m_segmentLength + m_segmentGap;
    // Segments are numbered from 1 at the bottom, and the last row stays free. With height 100,
    // length 2 and gap 1, segment 1 starts at row 97 and segment 2 at row 94.
    return m_background.height() - 1 - m_segmentLength - (segment - 1) * pitch;
}

DLevelBar::Layout DLevelBar::layout() const
{
    Layout l;
    const int pitch = m_segmentLength + m_segmentGap;
    // Returns the all-zero layout, with which nothing is drawn or lit. The check also keeps the
    // pitch at 1 or more for the division below.
    if (m_background.isNull() || m_segmentLength < 1 || m_segmentGap < 0)
        return l;
    // Height 100 and pitch 3 give 98 / 3 = 32 segments; over a range of 0 to 100 the step is
    // 3.125, and a low zone of 60 ends at segment 19.
    l.count = (m_background.height() - 2) / pitch;
    if (l.count < 1) {
        l.count = 0;
        return l;
    }
    l.step = static_cast<double>(m_maximum - m_minimum) / l.count;
    l.lowEnd = static_cast<int>(m_lowZone / l.step);
    l.midEnd = static_cast<int>(m_midZone / l.step + l.lowEnd);
    l.top = 1;
    // Climbs until one more segment would start at row 0 or above. In the example this ends at 33,
    // so top can exceed count by one.
    while (segmentTop(l.top) - pitch > 0)
        ++l.top;
    return l;
}

QColor DLevelBar::zoneColor(const Layout &l, int segment) const
{
    if (segment <= l.lowEnd)
        return m_lowColor;
    if (segment <= l.midEnd)
        return m_midColor;
    return m_highColor;
}

void DLevelBar::paintSegment(QPainter &painter, const Layout &l, int segment, int alpha) const
{
    // The zone gives the hue only; the alpha passed in decides between unlit and lit.
    QColor color = zoneColor(l, segment);
    color.setAlpha(alpha);
    painter.setBrush(color);
    const int w = m_background.width() - 2;
    const int top = segmentTop(segment);
    if (segment != l.top) {
        painter.drawRect(QRect(1, top, w, m_segmentLength));
        return;
    }
    // The topmost segment reaches row 1: stretched when the gap above it is
    // too small for a filler, else followed by a filler of its own colour.
    if (top - m_segmentGap <= 1) {
        painter.drawRect(QRect(1, 1, w, top + m_segmentLength - 1));
    } else {
        // A top at row 3 with gap 1 leaves row 2 free and fills row 1.
        painter.drawRect(QRect(1, top, w, m_segmentLength));
        painter.drawRect(QRect(1, 1, w, top - m_segmentGap - 1));
    }
}

void DLevelBar::drawBackground()
{
    if (m_background.isNull())
        return;
    const Layout l = layout();
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline would make each rectangle larger than its segment.
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= l.top; ++i)
        paintSegment(painter, l, i, m_dimAlpha);
}

// Tests the zones from the top down and rounds up, so a segment that is only partly reached lights
// too. With zones 60, 30 and 10 and step 3.125, value 70 gives 19 + 10 / 3.125 = 22.2, hence 23
// segments. While the zones are all zero, any value from 0 up lights the full count.
int DLevelBar::litSegments(const Layout &l) const
{
    const int v = m_value;
    if (v - m_lowZone - m_midZone >= m_highZone)
        return l.count;
    if (v - m_lowZone >= m_midZone)
        return ceilWhole(l.midEnd + (v - m_lowZone - m_midZone) / l.step);
    if (v < m_lowZone)
        return ceilWhole(v / l.step);
    return ceilWhole(l.lowEnd + (v - m_lowZone) / l.step);
}

int DLevelBar::litTop() const
{
    const Layout l = layout();
    if (l.count == 0)
        return m_lit.height();
    // A full value yields count, which may be one less than top: 32 against 33. Without the test
    // below, the topmost segment would then stay dark.
    const int lit = litSegments(l);
    // The topmost segment lights with the one below it.
    if (lit >= l.top - 1)
        return 0;
    return lit > 0 ? segmentTop(lit) : m_lit.height();
}

void DLevelBar::drawLit()
{
    if (m_background.isNull())
        return;
    // Lit segments are painted over the unlit ones, so both coats of colour add up.
    m_lit = m_background;
    const Layout l = layout();
    if (l.count == 0)
        return;
    QPainter painter(&m_lit);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= l.top; ++i)
        paintSegment(painter, l, i, m_litAlpha);
}
