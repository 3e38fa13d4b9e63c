/*
 * Restyles a widget only when the text differs from what the widget itself reports, so no separate
 * record can go stale.
 */
#include "share/stylesheet.h"

#include <QWidget>

void StyleSheet::apply(QWidget *widget, QLatin1String sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void StyleSheet::apply(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
