#include "widgets/groundimage.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>

GroundImage::GroundImage(QFrame *frame)
    : QObject(frame)
    , m_frame(frame)
{
    frame->installEventFilter(this);
}

bool GroundImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_frame || m_drawing)
        return false;
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::Resize:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        forget();
        return false;
    case QEvent::Paint:
        if (!m_image.isNull() && m_image.devicePixelRatioF() == m_frame->devicePixelRatioF()) {
            QPainter painter(m_frame);
            painter.drawPixmap(0, 0, m_image);
            return true;
        }
        forget();
        // The style paints this time: a frame cannot be drawn into an image
        // from within its own paint.
        if (m_frame->testAttribute(Qt::WA_StyledBackground) && !m_drawQueued) {
            m_drawQueued = true;
            QMetaObject::invokeMethod(this, &GroundImage::draw, Qt::QueuedConnection);
        }
        return false;
    default:
        return false;
    }
}

// The style paints the ground again until a new image is drawn.
void GroundImage::forget()
{
    m_image = QPixmap();
    if (m_imageDrawsGround) {
        m_frame->setAttribute(Qt::WA_StyledBackground, true);
        m_imageDrawsGround = false;
    }
}

// The frame alone, as Qt paints it: its styled background, then its paint
// event, onto a transparent image. From then on Qt leaves the background to
// the image.
void GroundImage::draw()
{
    m_drawQueued = false;
    if (!m_image.isNull() || m_frame->size().isEmpty() || !m_frame->testAttribute(Qt::WA_StyledBackground))
        return;
    const qreal ratio = m_frame->devicePixelRatioF();
    QPixmap image(m_frame->size() * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    m_drawing = true;
    m_frame->render(&image, QPoint(), QRegion(m_frame->rect()), QWidget::RenderFlags());
    m_drawing = false;
    m_frame->setAttribute(Qt::WA_StyledBackground, false);
    m_imageDrawsGround = true;
    m_image = image;
}
