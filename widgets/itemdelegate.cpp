/*
 * Paints view items through QItemDelegate from an adjusted copy of the style option, which itself
 * arrives const.
 */
#include "widgets/itemdelegate.h"

#include "share/logging.h"

ItemDelegate::ItemDelegate() = default;

ItemDelegate::~ItemDelegate()
{
    qCDebug(lcWindows) << "delegate is not existed";
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    // Alpha 90 of 255 lets the item's background show through the highlight.
    plain.palette.setBrush(QPalette::Highlight, QBrush(QColor(0, 0, 0, 90)));
    plain.palette.setBrush(QPalette::Text, QBrush(QColor(0, 0, 0)));
    QItemDelegate::paint(painter, plain, index);
}
