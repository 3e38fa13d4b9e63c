/*
 * Sends synthetic mouse events to a shown console page and checks that the faders, the AllData
 * tables and the page's change signal agree. The tables are filled first, then the page is built,
 * exposed and loaded from them, and both tests share that page. The hover test compares byte
 * snapshots of the tables around its moves; the drag test follows one press, move and release from
 * slider to table to message. Qt runs the slots in declaration order, so the hovering comes before
 * the drag alters a level.
 */
#include "SHOW/console/homewindow.h"
#include "support/images.h"
#include "widgets/cs_slider.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cstring>
#include <memory>

// The pointer over the console page with its real forms and style sheets:
// passing over a fader changes nothing, a drag on it moves it.
namespace {
const char *const kChannelStrips[] = {
    "widget_1", "widget_2", "widget_3", "widget_4", "widget_5", "widget_6", "widget_S1", "widget_D1",
    "widget_D2", "widget_F1", "widget_F2", "widget_A1", "widget_A2", "widget_A3", "widget_A4", "widget_A5",
    "widget_A6", "widget_M", "widget_DCA1", "widget_DCA2", "widget_DCA3", "widget_DCA4",
};

// Counts the mouse moves that reach one widget.
class MoveCounter : public QObject
{
public:
    explicit MoveCounter(QWidget *target)
    {
        // QObject's destructor drops the filter, so a counter made inside a loop pass stops
        // watching its slider at the end of that pass.
        target->installEventFilter(this);
    }
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            ++moves;
        // False lets the event travel on to the slider; true would swallow the move and the hover
        // test would pass without testing the slider.
        return false;
    }
};

struct TableBytes {
    ChannelData rows[AllData::ChannelRows];
    DcaData dcas[AllData::DcaGroups];
};

TableBytes snapshotTables()
{
    TableBytes t;
    std::memcpy(t.rows, AllData::AllChData, sizeof t.rows);
    std::memcpy(t.dcas, AllData::AllDcaData, sizeof t.dcas);
    return t;
}

bool sameTables(const TableBytes &a, const TableBytes &b)
{
    return std::memcmp(a.rows, b.rows, sizeof a.rows) == 0 && std::memcmp(a.dcas, b.dcas, sizeof a.dcas) == 0;
}
}

class TestFaderMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hoverOverEveryFaderChangesNothing();
    void dragMovesTheInputFader();

private:
    CS_Slider *fader(const char *strip) const
    {
        // Faders share one object name across strips, so the search starts from the strip; the
        // strip itself must exist, since its pointer is used unchecked.
        return page->findChild<QWidget *>(QLatin1String(strip))
            ->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    }
    QPoint inWindow(QWidget *w, QPoint p) const { return w->mapTo(page.get(), p); }
    void scrollIntoView(QWidget *w);

    std::unique_ptr<HomeWindow> page;
};

void TestFaderMouse::initTestCase()
{
    initImages();
    // QSignalSpy stores signal arguments as QVariant and needs MessageCtl known to the meta-type
    // system.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    // Starting at 100, under the limit of 250 set below, leaves the drag room to raise the level.
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        AllData::AllChData[row] = ChannelData();
        AllData::AllChData[row].level = 100;
        AllData::AllChData[row].pan = 100;
        AllData::AllChData[row].balance = 100;
    }
    for (DcaData &dca : AllData::AllDcaData) {
        dca = DcaData();
        dca.level = 100;
    }
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = AllData::NotLinked;
    for (int n = 0; n < AllData::ChannelNumbers; ++n)
        AllData::MaxVolume[n] = 250;
    page = std::make_unique<HomeWindow>();
    page->resize(1280, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->refreshAll();
}

void TestFaderMouse::cleanupTestCase()
{
    page.reset();
}

void TestFaderMouse::scrollIntoView(QWidget *w)
{
    for (QScrollArea *area : page->findChildren<QScrollArea *>()) {
        if (area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w);
    }
    // Pending scroll and layout events must run before inWindow maps positions, or the moves would
    // aim at the old place.
    QCoreApplication::processEvents();
}

void TestFaderMouse::hoverOverEveryFaderChangesNothing()
{
    QSignalSpy changes(page.get(), &HomeWindow::sigDataChange);
    const TableBytes before = snapshotTables();
    QWindow *window = page->windowHandle();
    for (const char *name : kChannelStrips) {
        CS_Slider *slider = fader(name);
        scrollIntoView(slider);
        MoveCounter counter(slider);
        const int value = slider->value();
        // Down the fader's middle, then across it at three heights.
        for (int y = -5; y < slider->height() + 5; y += 2)
            QTest::mouseMove(window, inWindow(slider, QPoint(slider->width() / 2, y)));
        for (int y : {slider->height() / 4, slider->height() / 2, slider->height() * 3 / 4}) {
            // Starting 5 pixels outside and ending beyond the far edge makes the pointer enter and
            // leave: a width of 40 gives x from -5 to 43.
            for (int x = -5; x < slider->width() + 5; x += 2)
                QTest::mouseMove(window, inWindow(slider, QPoint(x, y)));
        }
        QVERIFY2(counter.moves > 0, name);   // the hover did reach the fader
        QVERIFY2(slider->value() == value, name);
    }
    QCOMPARE(changes.count(), 0);
    QVERIFY(sameTables(before, snapshotTables()));
}

void TestFaderMouse::dragMovesTheInputFader()
{
    CS_Slider *slider = fader("widget_1");
    auto *edit = page->findChild<QWidget *>(QStringLiteral("widget_1"))->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    scrollIntoView(slider);
    QWindow *window = page->windowHandle();
    // The loop-back that the main window closes: the strip shows its change.
    const QMetaObject::Connection loop =
        connect(page.get(), &HomeWindow::sigDataChange, page.get(), &HomeWindow::onMessageHandle);
    QSignalSpy changes(page.get(), &HomeWindow::sigDataChange);
    const int before = slider->value();
    const QPoint start(slider->width() / 2, slider->height() / 2);

    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(slider, start));
    // Window y grows downwards, so subtracting dy moves up, one pixel a step, to 30 above the
    // start; the release happens there and adds no travel.
    for (int dy = 1; dy <= 30; ++dy)
        QTest::mouseMove(window, inWindow(slider, start - QPoint(0, dy)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(slider, start - QPoint(0, 30)));

    const int after = slider->value();
    // A rise is required, not an exact value: from 100 the fader must reach at least 111.
    QVERIFY2(after > before + 10, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    QCOMPARE(int(AllData::AllChData[0].level), after);
    QVERIFY(changes.count() > 0);
    const MessageCtl last = changes.last().at(0).value<MessageCtl>();
    QCOMPARE(int(last.op), 41);
    QCOMPARE(int(last.type), 1);
    QCOMPARE(int(last.index), 0);
    QCOMPARE(edit->text(), AllData::faderToText(after) + QStringLiteral("dB"));

    // Released: the pointer going back over the fader leaves it where it is.
    const int count = changes.count();
    // No button is held now; 91 moves run from the release point through the start to 60 pixels
    // below it.
    for (int dy = 30; dy >= -60; --dy)
        QTest::mouseMove(window, inWindow(slider, start - QPoint(0, dy)));
    QCOMPARE(slider->value(), after);
    QCOMPARE(changes.count(), count);
    disconnect(loop);
}

QTEST_MAIN(TestFaderMouse)
#include "tst_fadermouse.moc"
