#include "qprogressindicator.h"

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
    text = line;
    update();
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
    angle = (angle + StepDegrees) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!isAnimated() && !displayedWhenStopped)
        return;

    const int side = qMin(width(), height());
    QPainter p(this);

    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);

    p.setRenderHint(QPainter::Antialiasing);

    const int unit = side / 5 - 1;
    const int outer = static_cast<int>(unit * 0.5);
    const int inner = static_cast<int>(unit * 0.5 * 0.38);
    const int capsuleHeight = outer - inner;
    const int capsuleWidth = static_cast<int>(capsuleHeight * (side > 164 ? 0.23 : 0.35));
    const int radius = capsuleWidth / 2;
    const int left = static_cast<int>(-capsuleWidth * 0.5);

    p.setPen(Qt::NoPen);
    for (int i = 0; i < CapsuleCount; ++i) {
        QColor color = palette().color(QPalette::Text);
        color.setAlphaF(1.0 - double(i) / CapsuleCount);
        p.setBrush(color);
        p.save();
        p.translate(rect().center());
        p.rotate(angle - StepDegrees * i);
        p.drawRoundedRect(left, -outer, capsuleWidth, capsuleHeight, radius, radius);
        p.restore();
    }

    style()->drawItemText(&p, rect(), Qt::AlignLeft | Qt::AlignTop, palette(), true, text,
                          QPalette::Text);
}
