/*
 * Checks that the program's pictures can be decoded from Qt's compiled-in resources. The set-up
 * slot calls initImages() once, then the data slot turns a list of file names into resource paths,
 * and the test loads one path per row.
 */
#include "support/images.h"

#include <QImage>
#include <QTest>

class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyImageLoads_data();
    void everyImageLoads();
};

void TestImages::initTestCase()
{
    initImages();
}

void TestImages::everyImageLoads_data()
{
    QTest::addColumn<QString>("path");
    // Names must match the resource exactly, down to the space in "Fader_hover .png".
    const char *const names[] = {
        "Fader.png", "Fader_hover .png", "Fader_Red.png", "Fader_H.png", "button2.png",
        "arrow_sans_down_black.png", "ICO.ico", "background.jpg", "btn_about_normal.png",
        "charge_off.png", "charge_on.png", "error.png", "circle.png", "show.png", "hide.png",
    };
    for (const char *name : names)
        QTest::newRow(name) << QStringLiteral(":/img/image/") + QLatin1String(name);
}

void TestImages::everyImageLoads()
{
    QFETCH(QString, path);
    const QImage image(path);
    // A missing path and an undecodable picture both give a null image.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.width() >= 10 && image.height() >= 10);
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
