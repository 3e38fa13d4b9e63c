#ifndef DRAWINGHOLD_H
#define DRAWINGHOLD_H

#include <QVector>

#include <vector>

class QWidget;

namespace Fuzz {

// While a DrawingHold lives, the widgets it holds take what they are given
// to show without asking to be drawn: a change shows in their state, not on
// the screen, and leaves nothing to draw once the hold ends. The screen keeps
// what it showed before, which no target reads. A widget outside the hold,
// or made after the first hold of its root, is drawn as usual.
//
// Each widget is held on its own (Qt::WA_UpdatesDisabled, set and cleared
// directly): setUpdatesEnabled(true) would ask for every widget it reaches to
// be drawn again whole. A widget whose updates were off stays as it was.
class DrawingHold
{
public:
    // Holds each root and every widget inside it.
    explicit DrawingHold(const QVector<QWidget *> &roots);
    ~DrawingHold();
    DrawingHold(const DrawingHold &) = delete;
    DrawingHold &operator=(const DrawingHold &) = delete;

private:
    std::vector<QWidget *const *> held; // places in the lists of known widgets
};

} // namespace Fuzz

#endif
