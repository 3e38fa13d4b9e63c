/*
 * Checks one pixel of an image against an expected colour and, on a mismatch, fails the running
 * test with both colours in the message.
 */
#ifndef PIXELS_H
#define PIXELS_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QTest>

// Pixel checks of grabbed widget images. A test names its own tolerance per
// colour channel in kPixelTolerance before it uses QCOMPARE_PIXEL.
namespace Pixels {

// Alpha is not compared. The bound is inclusive: with tolerance 3, an expected red of 100 accepts
// 97 to 103.
inline bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

inline QString describe(const QImage &image, int x, int y, const QColor &expected)
{
    const QColor actual = image.pixelColor(x, y);
    return QStringLiteral("pixel (%1, %2) is rgb(%3, %4, %5), expected rgb(%6, %7, %8)")
        .arg(x).arg(y).arg(actual.red()).arg(actual.green()).arg(actual.blue())
        .arg(expected.red()).arg(expected.green()).arg(expected.blue());
}

}

// A failed QVERIFY2 returns from the enclosing function, and the arguments are pasted in more than
// once, so pass them without side effects.
#define QCOMPARE_PIXEL(image, x, y, expected)                                                          \
    QVERIFY2(Pixels::near((image).pixelColor((x), (y)), (expected), kPixelTolerance),                  \
             qPrintable(Pixels::describe((image), (x), (y), (expected))))

#endif
