#ifndef TIPSHOWS_H
#define TIPSHOWS_H

#include "widgets/qprogressindicator.h"

#include <QImage>
#include <QString>
#include <QWidget>

// Whether the busy tip of window is shown and paints text, as a fresh
// indicator with the tip's sheet, font and place and that text would.
inline bool tipShows(QWidget *window, const QString &text)
{
    auto *tip = window->findChild<QProgressIndicator *>();
    QProgressIndicator reference(window);
    reference.setStyleSheet(tip->styleSheet());
    reference.setFont(tip->font());
    reference.setGeometry(tip->geometry());
    reference.setText(text);
    reference.startAnimation();
    reference.show();
    return tip->isVisible() && tip->grab().toImage() == reference.grab().toImage();
}

#endif
