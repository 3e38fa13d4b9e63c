/*
 * Paints a turning ring of capsules and a line of text, driven by a widget timer. The timer id
 * doubles as the running state: -1 means stopped, and painting then depends on
 * displayedWhenStopped. Each tick advances the angle and repaints just the square around the ring,
 * while a new text repaints just its own area. Both areas must therefore cover what paintEvent()
 * draws, or stale pixels remain.
 */
#include "qprogressindicator.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimerEvent>

namespace {
constexpr int CapsuleCount = 12;
constexpr int StepDegrees = 360 / CapsuleCount;
}

QProgressIndicator::QProgressIndicator(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void QProgressIndicator::setAnimationDelay(int msec)
{
    delay = msec;
    // A running timer keeps its old interval, so it is replaced; a stopped one picks up the delay
    // at the next start.
    if (timerId != -1) {
        killTimer(timerId);
        timerId = startTimer(delay);
    }
}

void QProgressIndicator::setDisplayedWhenStopped(bool displayed)
{
    displayedWhenStopped = displayed;
    update();
}

void QProgressIndicator::setText(const QString &line)
{
    if (line == text)
        return;
    // Only the line changes: what lies under the rest of a see-through tip
    // need not be painted again.
    const QRect before = textArea();
    text = line;
    // The union with the old area erases the tail of a longer previous line.
    update(before | textArea());
}

QRect QProgressIndicator::textArea() const
{
    if (text.isEmpty())
        return QRect();
    const QFontMetrics metrics = fontMetrics();
    // A glyph may reach past its advance by a fraction of the line height.
    const int margin = metrics.height() / 2;
    // Alignment and font must match the drawItemText() call in paintEvent().
    const QRect placed = style()->itemTextRect(metrics, rect(), Qt::AlignLeft | Qt::AlignTop, true, text);
    // The metrics give glyph bounds relative to the baseline, hence the shift down by the ascent.
    return placed.united(metrics.boundingRect(text).translated(placed.left(), placed.top() + metrics.ascent()))
        .adjusted(-margin, -margin, margin, margin);
}

QSize QProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int QProgressIndicator::heightForWidth(int w) const
{
    return w;
}

void QProgressIndicator::startAnimation()
{
    angle = 0;
    // Starting again while running only rewinds the angle; a second timer would leave the first
    // one's id lost.
    if (timerId == -1)
        timerId = startTimer(delay);
}

void QProgressIndicator::stopAnimation()
{
    if (timerId != -1)
        killTimer(timerId);
    timerId = -1;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Wraps to stay below 360: 330 + 30 gives 0.
    angle = (angle + StepDegrees) % 360;
    // Only the ring turns: the text and the background stay as they are.
    const int reach = ring().reach;
    update(QRect(rect().center() - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)));
}

QProgressIndicator::Ring QProgressIndicator::ring() const
{
    // For a side of 100, unit is 19, outer 9, inner 3, capsule height 6 and width 2, so reach is
    // 13.
    const int side = qMin(width(), height());
    Ring r;
    const int unit = side / 5 - 1;
    r.outer = static_cast<int>(unit * 0.5);
    const int inner = static_cast<int>(unit * 0.5 * 0.38);
    r.capsuleHeight = r.outer - inner;
    r.capsuleWidth = static_cast<int>(r.capsuleHeight * (side > 164 ? 0.23 : 0.35));
    // The farthest corner of a capsule, with a pixel of smoothing around it.
    r.reach = r.outer + r.capsuleWidth + 2;
    return r;
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!isAnimated() && !displayedWhenStopped)
        return;

    QPainter p(this);

    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);

    p.setRenderHint(QPainter::Antialiasing);

    const Ring r = ring();
    const int radius = r.capsuleWidth / 2;
    const int left = static_cast<int>(-r.capsuleWidth * 0.5);

    p.setPen(Qt::NoPen);
    for (int i = 0; i < CapsuleCount; ++i) {
        QColor color = palette().color(QPalette::Text);
        // Alpha falls from 1 for the first capsule to 1/12 for the last.
        color.setAlphaF(1.0 - double(i) / CapsuleCount);
        p.setBrush(color);
        p.save();
        p.translate(rect().center());
        // Later capsules sit further counterclockwise, so the fading tail trails the clockwise
        // turn.
        p.rotate(angle - StepDegrees * i);
        p.drawRoundedRect(left, -r.outer, r.capsuleWidth, r.capsuleHeight, radius, radius);
        p.restore();
    }

    style()->drawItemText(&p, rect(), Qt::AlignLeft | Qt::AlignTop, palette(), true, text,
                          QPalette::Text);
}
