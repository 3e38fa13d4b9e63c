#ifndef GROUNDCOPY_H
#define GROUNDCOPY_H

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVector>

class QWidget;

// A copy of what a widget's ancestors paint under it: each ancestor's own
// painting without its children, outermost first, so that a widget with a
// see-through look can paint opaquely. Siblings and overlays are never in
// it. The copy is taken again, at the next take(), after anything that can
// change it reached the widget or one of its ancestors; changed() tells so.
class GroundCopy : public QObject
{
    Q_OBJECT

public:
    explicit GroundCopy(QWidget *widget);

    // The ground under the whole widget, at its device pixel ratio.
    QPixmap take();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchAncestors();
    void render();
    bool changesGround(const QObject *watched, const QEvent *event) const;

    QWidget *m_widget;
    QVector<QPointer<QWidget>> m_ancestors;   // the window first
    QPixmap m_ground;
    bool m_stale = true;
};

#endif
