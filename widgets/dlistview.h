#ifndef DLISTVIEW_H
#define DLISTVIEW_H

#include <QListView>

class QScrollBar;

// The popup list of the filter-type boxes: a slim styled vertical scroll bar,
// and it can mirror its scrolling to a scroll bar outside the view.
class DListView : public QListView
{
    Q_OBJECT

public:
    explicit DListView(QWidget *parent = nullptr);

    // Follows the view's range; dragging its slider scrolls the view.
    void setExternalBar(QScrollBar *bar);

public slots:
    void rangeChanged(int min, int max);
    void ScrollBarValueChanged(int num);

private:
    QScrollBar *externalBar = nullptr;
    QScrollBar *ownBar = nullptr;
};

#endif
