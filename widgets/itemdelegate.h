#ifndef ITEMDELEGATE_H
#define ITEMDELEGATE_H

#include <QItemDelegate>

// Item painting of the filter-type popups: no focus frame, a dark
// translucent highlight and black text.
class ItemDelegate : public QItemDelegate
{
public:
    ItemDelegate();
    ~ItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
