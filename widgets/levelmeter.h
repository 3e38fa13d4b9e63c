#ifndef LEVELMETER_H
#define LEVELMETER_H

#include <QColor>
#include <QWidget>

class QPainter;

// What the painted level meters share: colours, the value range, the two
// values and the caption, drawn on a 100 x 540 canvas.
class LevelMeter : public QWidget
{
    Q_OBJECT

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Height of the dark mask hanging from the top of a bar of barHeight
    // units; an empty range lights nothing and the mask never leaves the bar.
    static double maskHeight(double value, double minValue, double maxValue, double barHeight);
    // The y of each scale line of a bar that ends at bottom: maxValue
    // segments, but never more lines than the bar has units.
    static QVector<int> scaleLines(double maxValue, double bottom, double barHeight);

signals:
    void valueLChanged(double value);
    void valueRChanged(double value);

public slots:
    void setColorBg(const QColor &color);
    void setColorValue(const QColor &color);
    void setColorHigh(const QColor &color);
    void setColorLow(const QColor &color);
    void setValueDim(int size);
    void setLeftValue(double value);
    void setRightValue(double value);
    void setMinValue(double value);
    void setMaxValue(double value);
    void setText(const QString &caption);

protected:
    LevelMeter(const QColor &background, const QString &caption, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    virtual void drawBackground(QPainter &painter) = 0;
    virtual void drawValue(QPainter &painter) = 0;

    // The rounded body with its darker left side; withEdge adds the shadow
    // strip on the right that the captioned meters have.
    void drawBody(QPainter &painter, bool withEdge, qreal radius) const;
    void drawCaption(QPainter &painter, const QRectF &area, int pointSize) const;
    // The red-amber-green fill from the top of the canvas down to gradientEnd.
    void setLevelBrush(QPainter &painter, qreal gradientEnd) const;
    // The scale lines across a bar, each split into the given spans.
    void drawScale(QPainter &painter, const QRectF &bar, const QVector<QPair<qreal, qreal>> &spans) const;
    double leftMask(const QRectF &bar) const;
    double rightMask(const QRectF &bar) const;

private:
    double clamped(double value) const;

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 127;
    int valueDim = 15;
    QColor colorBg;
    QColor colorValue{255, 255, 255};
    QColor colorHigh{255, 0, 0};
    QColor colorMid{255, 180, 0};
    QColor colorLow{80, 255, 0};
    QColor colorText{210, 210, 210};
    QString text;
};

#endif
