#ifndef VUMETER2_H
#define VUMETER2_H

#include <QColor>
#include <QWidget>

class QPainter;

// Painted level meter with one rounded bar, without scale or caption.
class Vumeter2 : public QWidget
{
    Q_OBJECT

public:
    explicit Vumeter2(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBackground();
    void drawValue();
    void beginCanvas(QPainter &painter);
    double clamped(double value) const;

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 127;
    int valueDim = 15;
    QColor colorBg{60, 60, 60};
    QColor colorValue{255, 255, 255};
    QColor colorHigh{255, 0, 0};
    QColor colorMid{255, 180, 0};
    QColor colorLow{80, 255, 0};
    QString text = QStringLiteral("Text");
};

#endif
