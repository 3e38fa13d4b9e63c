#ifndef QPROGRESSINDICATOR_H
#define QPROGRESSINDICATOR_H

#include <QWidget>

// Busy sign: a ring of twelve fading capsules that turns by 30 degrees per
// tick, with a line of text in the top left corner.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)

public:
    explicit QProgressIndicator(QWidget *parent = nullptr);

    int animationDelay() const { return delay; }
    void setAnimationDelay(int msec);
    bool isDisplayedWhenStopped() const { return displayedWhenStopped; }
    void setDisplayedWhenStopped(bool displayed);
    bool isAnimated() const { return timerId != -1; }

    void setText(const QString &line);

    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

public slots:
    void startAnimation();
    void stopAnimation();

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // Where the capsules are, from the widget's size.
    struct Ring {
        int outer = 0;
        int capsuleHeight = 0;
        int capsuleWidth = 0;
        int reach = 0; // no capsule pixel lies farther from the centre on either axis
    };
    Ring ring() const;
    // Where the line of text is drawn.
    QRect textArea() const;

    QString text;
    int angle = 0;
    int timerId = -1;
    int delay = 40;
    bool displayedWhenStopped = false;
};

#endif
