#include "fuzz/drawinghold.h"

#include <QWidget>

#include <cstddef>
#include <map>

namespace Fuzz {

namespace {

// A root and the widgets inside it, found at its first hold: finding them at
// every hold would cost about as much as the drawing it saves. A widget
// deleted since is nullptr in its place.
const std::vector<QWidget *> &widgetsOf(QWidget *root)
{
    static std::map<QWidget *, std::vector<QWidget *>> known;
    const auto found = known.find(root);
    if (found != known.end())
        return found->second;
    std::vector<QWidget *> &widgets = known[root];
    widgets.push_back(root);
    for (QWidget *widget : root->findChildren<QWidget *>())
        widgets.push_back(widget);
    for (std::size_t n = 0; n < widgets.size(); ++n)
        QObject::connect(widgets[n], &QObject::destroyed, [&widgets, n] { widgets[n] = nullptr; });
    return widgets;
}

} // namespace

DrawingHold::DrawingHold(const QVector<QWidget *> &roots)
{
    for (QWidget *root : roots) {
        for (QWidget *const &widget : widgetsOf(root)) {
            if (widget && widget->updatesEnabled()) {
                widget->setAttribute(Qt::WA_UpdatesDisabled);
                held.push_back(&widget);
            }
        }
    }
}

DrawingHold::~DrawingHold()
{
    for (QWidget *const *place : held) {
        if (QWidget *widget = *place) // not deleted meanwhile
            widget->setAttribute(Qt::WA_UpdatesDisabled, false);
    }
}

} // namespace Fuzz
