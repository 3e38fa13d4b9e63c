#include "widgets/groundimage.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>

namespace {

const char *const kStripFrame =
    "QFrame#frame{background-color: rgb(60, 60,60); border: 1px solid rgb(100,100,100); border-radius: 6px;}";
const char *const kOtherFrame =
    "QFrame#frame{background-color: rgb(20, 90,140); border: 2px solid rgb(200,40,40); border-radius: 9px;}";
const char *const kRounderFrame =
    "QFrame#frame{background-color: rgb(60, 60,60); border: 1px solid rgb(100,100,100); border-radius: 14px;}";
const char *const kDarkWhenDisabled = "QFrame#frame:disabled{background-color: rgb(0,0,0);}";

// An antialiased edge drawn onto a transparent image and then copied onto
// its ground rounds apart from the same edge drawn onto the ground: by up to
// two steps of a channel.
constexpr int kEdgeRounding = 2;

int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A frame with the strips' style sheet and a label in it, on a ground of
// another colour, so that the frame's rounded corners show what lies beneath.
struct Scene {
    QWidget ground;
    QFrame *frame;
    QLabel *label;

    explicit Scene(bool imaged)
    {
        ground.setObjectName(QStringLiteral("ground"));
        ground.setStyleSheet(QStringLiteral("QWidget#ground{background-color: rgb(230, 200, 30);}"));
        frame = new QFrame(&ground);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setStyleSheet(QLatin1String(kStripFrame));
        frame->setGeometry(5, 5, 70, 110);
        label = new QLabel(QStringLiteral("静音"), frame);
        label->setGeometry(10, 40, 50, 20);
        if (imaged)
            new GroundImage(frame);
        ground.resize(80, 120);
        ground.show();
    }
    // The scene as it shows, once the frame's image is drawn for it.
    QImage image()
    {
        ground.grab();
        QCoreApplication::sendPostedEvents();
        return ground.grab().toImage();
    }
};

} // namespace

class TestGroundImage : public QObject
{
    Q_OBJECT

private slots:
    void looksAsTheStyleSheetDrawsIt();
    void followsTheFramesChanges_data();
    void followsTheFramesChanges();
};

// The frame drawn from its image and the frame drawn by the style: rounded
// corners, border and the ground beneath them, and the label over them. The
// first paint, before the image is drawn, is the style's own.
void TestGroundImage::looksAsTheStyleSheetDrawsIt()
{
    Scene drawn(false);
    Scene imaged(true);
    QVERIFY(largestDifference(imaged.ground.grab().toImage(), drawn.ground.grab().toImage()) <= kEdgeRounding);
    QVERIFY(largestDifference(imaged.image(), drawn.image()) <= kEdgeRounding);

    for (Scene *scene : {&drawn, &imaged})
        scene->label->setText(QStringLiteral("48V"));
    QVERIFY(largestDifference(imaged.image(), drawn.image()) <= kEdgeRounding);
}

// After each change the frame shows as it is now, not as it was when its
// image was drawn.
void TestGroundImage::followsTheFramesChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("style sheet") << 0;
    QTest::newRow("style sheet, palette kept") << 1;
    QTest::newRow("size") << 2;
    QTest::newRow("disabled") << 3;
}

void TestGroundImage::followsTheFramesChanges()
{
    QFETCH(int, change);
    Scene drawn(false);
    Scene imaged(true);
    if (change == 3) {
        for (Scene *scene : {&drawn, &imaged})
            scene->frame->setStyleSheet(QLatin1String(kStripFrame) + QLatin1String(kDarkWhenDisabled));
    }
    const QImage before = imaged.image();
    QVERIFY(largestDifference(before, drawn.image()) <= kEdgeRounding);

    for (Scene *scene : {&drawn, &imaged}) {
        switch (change) {
        case 0: scene->frame->setStyleSheet(QLatin1String(kOtherFrame)); break;
        case 1: scene->frame->setStyleSheet(QLatin1String(kRounderFrame)); break;
        case 2: scene->frame->resize(60, 90); break;
        default: scene->frame->setEnabled(false); break;
        }
    }
    const QImage after = imaged.image();
    QVERIFY(largestDifference(after, before) > kEdgeRounding);
    QVERIFY(largestDifference(after, drawn.image()) <= kEdgeRounding);
}

QTEST_MAIN(TestGroundImage)
#include "tst_groundimage.moc"
