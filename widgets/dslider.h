#ifndef DSLIDER_H
#define DSLIDER_H

#include <QSlider>

// A slider whose wheel moves one single step and reports it as sliderMoved,
// whose double-click puts it at position 120, which paints its own tick
// marks when ticks are asked for on both sides, and which never shows a
// value above its limit.
class DSlider : public QSlider
{
    Q_OBJECT

public:
    static constexpr int NoLimit = -1;
    static constexpr int DoubleClickPosition = 120;

    explicit DSlider(QWidget *parent = nullptr);

    // The highest value the slider may show; NoLimit for none. A higher
    // value is brought down to it when the slider is next painted.
    void setValueLimit(int limit);
    int valueLimit() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTicks(QPainter &painter, const QStyleOptionSlider &option);

    int m_valueLimit = NoLimit;
};

#endif
