#ifndef STYLESHEET_H
#define STYLESHEET_H

#include <QLatin1String>
#include <QString>

class QWidget;

// Sets a widget's own style sheet only when the widget does not hold that
// text already. Setting a sheet repolishes the widget and everything inside
// it (style and palette change events, new metrics, a repaint) even when the
// text is the same, so every refresh that restyles goes through here.
class StyleSheet
{
public:
    StyleSheet() = delete;

    static void apply(QWidget *widget, QLatin1String sheet);
    static void apply(QWidget *widget, const QString &sheet);
};

#endif
