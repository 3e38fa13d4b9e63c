#ifndef NEWVUMETER1_H
#define NEWVUMETER1_H

#include <QColor>
#include <QWidget>

class QPainter;

// Painted level meter with one bar, a segmented scale and a caption below.
class NewVumeter1 : public QWidget
{
    Q_OBJECT

public:
    explicit NewVumeter1(QWidget *parent = nullptr);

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
    QColor colorBg{55, 55, 55};
    QColor colorValue{255, 255, 255};
    QColor colorHigh{255, 0, 0};
    QColor colorMid{255, 180, 0};
    QColor colorLow{80, 255, 0};
    QColor colorText{210, 210, 210};
    QString text = QStringLiteral("25");
};

#endif
