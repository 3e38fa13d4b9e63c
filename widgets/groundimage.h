#ifndef GROUNDIMAGE_H
#define GROUNDIMAGE_H

#include <QObject>
#include <QPixmap>

class QFrame;

// Paints a frame's style-sheet ground (its background and border) from an
// image drawn once per size and style. The style sheet engine draws rounded
// borders as antialiased paths, and a frame repaints under every child that
// changes; copying the image costs a small part of that. The frame looks as
// its style sheet draws it: the image is that drawing, taken afresh after a
// resize or any change of style, palette or enabled state. Until it is taken
// (it cannot be from within a paint of the frame), the style paints.
class GroundImage : public QObject
{
    Q_OBJECT

public:
    // Owned by the frame.
    explicit GroundImage(QFrame *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void draw();
    void forget();

    QFrame *m_frame;
    QPixmap m_image; // null until drawn for the frame as it is now
    bool m_imageDrawsGround = false; // the frame's styled background is off for the image
    bool m_drawing = false;
    bool m_drawQueued = false;
};

#endif
