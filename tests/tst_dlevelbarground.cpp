#include "widgets/dlevelbar.h"

#include "SHOW/strips/stripbase.h"

#include "support/eventtally.h"
#include "support/settled.h"

#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

// A bar paints what its ancestors paint under it, so that it can paint
// opaquely. Each check compares the window as shown with a twin window that
// has no bar showing, with the bar's segments drawn over it as a see-through
// bar would be.
namespace {
const QRect kBarGeometry(0, 0, 10, 150);   // over the frame's rounded corner

// The ground of a console strip, and another one.
const char kStripStyle[] =
    "QFrame{background-color: rgb(60, 60, 60); border: 1px solid rgb(100, 100, 100); border-radius: 6px;}";
const char kOtherStyle[] =
    "QFrame{background-color: rgb(60, 60, 60); border: 2px solid rgb(200, 100, 100); border-radius: 9px;}";
const char kDarkWhenDisabled[] = "QFrame:disabled{background-color: rgb(10, 10, 10);}";

QPalette filled(const QBrush &brush)
{
    QPalette palette;
    palette.setBrush(QPalette::Window, brush);
    return palette;
}

// A tile of slanted stripes: the window's ground differs from place to place.
QImage stripes()
{
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixelColor(x, y, QColor(40 + 10 * ((x + y) % 16), 90, 200 - 10 * x));
    }
    return tile;
}

// A window with a striped ground, a see-through page on it, a styled frame
// on the page and the bar in the frame; an overlay over all, hidden.
struct Scene {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *page = new QWidget(window.get());
    QFrame *frame = new QFrame(page);
    DLevelBar *bar = new DLevelBar(frame);
    QWidget *overlay = new QWidget(window.get());
    bool barShown;

    explicit Scene(bool shownBar)
        : barShown(shownBar)
    {
        window->setPalette(filled(QBrush(stripes())));
        window->resize(200, 240);
        page->setAutoFillBackground(true);
        page->setPalette(filled(QColor(255, 255, 255, 60)));
        page->setGeometry(5, 5, 190, 230);
        frame->setStyleSheet(QLatin1String(kStripStyle));
        frame->setGeometry(10, 10, 80, 200);
        StripBase::setUpLevelBar(bar);
        bar->setGeometry(kBarGeometry);
        bar->setVisible(barShown);
        overlay->setAutoFillBackground(true);
        overlay->setPalette(filled(QColor(0, 0, 0, 200)));
        overlay->setGeometry(window->rect());
        overlay->hide();
        window->show();
    }

    // The window as it is on screen once every pending repaint is done.
    QImage shown() const
    {
        handlePostedEvents();
        return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
};

// The segments of a bar alone: the bar on a see-through window.
QImage segments(const QSize &size, int value)
{
    QWidget host;
    host.setPalette(filled(Qt::transparent));
    DLevelBar *bar = new DLevelBar(&host);
    StripBase::setUpLevelBar(bar);
    bar->setGeometry(QRect(QPoint(), size));
    bar->setValue(value);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The twin window with the bar's segments drawn over where its bar lies,
// within its frame.
QImage seeThrough(const Scene &twin, int value)
{
    QImage image = twin.shown();
    QPainter painter(&image);
    const QWidget *frame = twin.bar->parentWidget();
    painter.setClipRect(QRect(frame->mapTo(twin.window.get(), QPoint()), frame->size()));
    painter.drawImage(twin.bar->mapTo(twin.window.get(), QPoint()), segments(twin.bar->size(), value));
    return image;
}

using Change = std::function<void(Scene &)>;
}
Q_DECLARE_METATYPE(Change)

class TestDLevelBarGround : public QObject
{
    Q_OBJECT

private slots:
    void looksLikeASeeThroughBar_data();
    void looksLikeASeeThroughBar();
    void groundIsTakenAgain_data();
    void groundIsTakenAgain();
    void overlayIsNotInTheGround();
    void newValueRepaintsTheBarAlone();
};

void TestDLevelBarGround::looksLikeASeeThroughBar_data()
{
    QTest::addColumn<int>("value");
    for (int value : {0, 3, 7, 9, 11})
        QTest::addRow("value %d", value) << value;
}

void TestDLevelBarGround::looksLikeASeeThroughBar()
{
    QFETCH(int, value);
    Scene scene(true);
    Scene twin(false);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(twin.window.get()));
    scene.bar->setValue(value);
    QCOMPARE(scene.shown(), seeThrough(twin, value));
}

void TestDLevelBarGround::groundIsTakenAgain_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("the frame's style sheet") << Change([](Scene &s) {
        s.frame->setStyleSheet(QLatin1String(kOtherStyle));
    });
    QTest::newRow("the window's palette") << Change([](Scene &s) {
        s.window->setPalette(filled(QColor(30, 160, 30)));
    });
    QTest::newRow("the frame moves") << Change([](Scene &s) { s.frame->move(60, 10); });
    QTest::newRow("the bar moves") << Change([](Scene &s) { s.bar->move(20, 40); });
    QTest::newRow("the bar grows") << Change([](Scene &s) { s.bar->resize(14, 196); });
    QTest::newRow("the bar reaches out of the frame") << Change([](Scene &s) { s.bar->move(-4, -4); });
    QTest::newRow("the frame is disabled") << Change([](Scene &s) {
        s.frame->setStyleSheet(QLatin1String(kStripStyle) + QLatin1String(kDarkWhenDisabled));
        s.shown();
        s.frame->setEnabled(false);
    });
    QTest::newRow("the bar goes to another frame") << Change([](Scene &s) {
        auto *other = new QFrame(s.page);
        other->setStyleSheet(QLatin1String(kOtherStyle));
        other->setGeometry(100, 10, 80, 200);
        other->show();
        s.shown();
        s.bar->setParent(other);
        s.bar->setVisible(s.barShown);
    });
}

void TestDLevelBarGround::groundIsTakenAgain()
{
    QFETCH(Change, change);
    Scene scene(true);
    Scene twin(false);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(twin.window.get()));
    scene.bar->setValue(5);
    scene.shown();
    change(scene);
    change(twin);
    scene.bar->setValue(7);
    QCOMPARE(scene.shown(), seeThrough(twin, 7));
}

// The main window lays a translucent overlay over the console during a tip:
// a ground taken meanwhile holds the frame's painting, not the overlay's.
void TestDLevelBarGround::overlayIsNotInTheGround()
{
    Scene scene(true);
    Scene twin(false);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(twin.window.get()));
    scene.overlay->show();
    scene.frame->setStyleSheet(QLatin1String(kOtherStyle));
    twin.frame->setStyleSheet(QLatin1String(kOtherStyle));
    scene.bar->setValue(3);
    QVERIFY(scene.shown() != seeThrough(twin, 3));
    scene.overlay->hide();
    scene.bar->setValue(9);
    QCOMPARE(scene.shown(), seeThrough(twin, 9));
}

void TestDLevelBarGround::newValueRepaintsTheBarAlone()
{
    Scene scene(true);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    scene.shown();
    EventTally tally{QEvent::Paint};
    scene.bar->setValue(11);
    QTRY_VERIFY(tally.receivers(QEvent::Paint).contains(scene.bar));
    handlePostedEvents();
    QCOMPARE(tally.receivers(QEvent::Paint), QSet<QObject *>{scene.bar});
}

QTEST_MAIN(TestDLevelBarGround)
#include "tst_dlevelbarground.moc"
