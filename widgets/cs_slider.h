#ifndef CS_SLIDER_H
#define CS_SLIDER_H

#include <QList>
#include <QPixmap>
#include <QSet>
#include <QSlider>
#include <QStringList>
#include <QTimer>

class QStyleOptionSlider;

// The slider of every fader and knob. A click released where it was pressed
// steps the value by one toward the click, a drag keeps the handle's distance
// to the pointer, and holding still for 700 ms jumps once to the stop value
// or to an end of the range. Only a move with a button held that was pressed
// on the slider drags; the pointer passing over it changes nothing. Every
// user change is reported by sliderMoved(). A key release is reported only
// when the slider took that key's press: the release of a key that closed a
// box or a menu over it changes nothing.
class CS_Slider : public QSlider
{
    Q_OBJECT

public:
    explicit CS_Slider(QWidget *parent = nullptr);

    // Labelled scale, painted on a vertical slider with ticks on both sides:
    // one line and one text per position (value units). It is drawn once per
    // size, range and font, and copied on every repaint.
    void setScale(const QList<int> &positions, const QStringList &texts);
    QList<int> scalePositions() const { return m_scalePositions; }
    QStringList scaleTexts() const { return m_scaleTexts; }
    // The value that a long press jumps to.
    int stopValue = 190;

public slots:
    void onTimerLPress();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Track {
        int start;   // first pixel of the handle's travel
        int span;    // length of the travel
        bool upsideDown;
    };
    // What the drawn scale depends on besides its marks and the font.
    struct ScaleShape {
        QSize size;
        int minimum = 0;
        int maximum = 0;
        int span = 0;
        bool upsideDown = false;
        int half = 0; // half the handle's height: the lines run through its middle
        bool operator==(const ScaleShape &other) const;
    };

    QRect handleRect(const QStyleOptionSlider &option) const;
    Track track(const QStyleOptionSlider &option) const;
    int pixelToValue(int pos) const;
    int pressCoordinate() const;
    void report(int value);
    bool showsScale() const;
    ScaleShape scaleShape(const QStyleOptionSlider &option) const;
    void drawScale(const ScaleShape &shape);

    QList<int> m_scalePositions;
    QStringList m_scaleTexts;
    QPixmap m_scaleImage; // null until drawn for m_scaleShape
    ScaleShape m_scaleShape;
    QTimer m_longPressTimer;
    int m_direction = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_longPressFired = false;
    int m_handleOffset = 0;
    // Buttons pressed on the slider and not yet released.
    Qt::MouseButtons m_heldButtons;
    // Keys pressed on the slider whose release has not come to it.
    QSet<int> m_heldKeys;
};

#endif
