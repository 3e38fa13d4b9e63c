#include "widgets/groundcopy.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {
// What can change the painting under the widget when it reaches the widget
// or one of its ancestors. A style sheet set on an ancestor sends its
// StyleChange to every widget below it.
const QEvent::Type kGroundChanges[] = {
    QEvent::Resize, QEvent::Move,
    QEvent::StyleChange, QEvent::PaletteChange, QEvent::EnabledChange,
};
}

GroundCopy::GroundCopy(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
    watchAncestors();
}

QPixmap GroundCopy::take()
{
    if (m_stale || m_ground.devicePixelRatioF() != m_widget->devicePixelRatioF()) {
        render();
        m_stale = false;
    }
    return m_ground;
}

bool GroundCopy::eventFilter(QObject *watched, QEvent *event)
{
    // A new parent here or above: other ancestors, another ground.
    const bool newParent = event->type() == QEvent::ParentChange;
    if (newParent)
        watchAncestors();
    if (newParent || changesGround(watched, event)) {
        m_stale = true;
        emit changed();
    }
    return false;
}

bool GroundCopy::changesGround(const QObject *watched, const QEvent *event) const
{
    // The ground is taken in window coordinates: moving the window keeps it.
    if (event->type() == QEvent::Move && watched == m_widget->window())
        return false;
    return std::find(std::begin(kGroundChanges), std::end(kGroundChanges), event->type()) != std::end(kGroundChanges);
}

void GroundCopy::watchAncestors()
{
    for (const QPointer<QWidget> &ancestor : qAsConst(m_ancestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_ancestors.clear();
    if (m_widget->isWindow())
        return;
    for (QWidget *ancestor = m_widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_ancestors.prepend(ancestor);
        if (ancestor->isWindow())
            break;
    }
}

void GroundCopy::render()
{
    const qreal ratio = m_widget->devicePixelRatioF();
    m_ground = QPixmap(m_widget->size() * ratio);
    m_ground.setDevicePixelRatio(ratio);
    // The window's brush is laid first: while it is opaque the pixmap keeps
    // an opaque format, whose blits onto the window are plain copies.
    const QWidget *window = m_widget->window();
    if (!window->palette().window().isOpaque() || window->testAttribute(Qt::WA_TranslucentBackground))
        m_ground.fill(Qt::transparent);
    if (m_ancestors.isEmpty()) {
        // A window of its own stands on its window brush.
        QPainter painter(&m_ground);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(m_widget->rect(), m_widget->palette().window());
        return;
    }
    for (const QPointer<QWidget> &ancestor : qAsConst(m_ancestors)) {
        if (!ancestor)
            continue;
        const QPoint at = m_widget->mapTo(ancestor, QPoint());
        const QRect under = QRect(at, m_widget->size()) & ancestor->rect();
        if (under.isEmpty())
            continue;
        // Only the window paints its window brush first, as on screen.
        ancestor->render(&m_ground, under.topLeft() - at, QRegion(under),
                         ancestor->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    }
}
