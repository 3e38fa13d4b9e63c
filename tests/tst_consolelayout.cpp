/*
 * Builds the console page at two window sizes and in three link states, then measures how much of
 * each strip's body its ancestors clip. The link state is read from the global AllData tables, so
 * each data row sets them before it creates its own page. Geometry is compared only once the
 * window is exposed and pending events have run.
 */
#include "SHOW/console/homewindow.h"
#include "support/images.h"

#include <QFrame>
#include <QScrollArea>
#include <QTest>

#include <memory>

// Every strip of the console page shows its whole body: the rounded frame of
// each strip lies inside its container and the input pair frames, with
// nothing cut off at either side.
namespace {
const char *const kStrips[] = {
    "widget_1", "widget_2", "widget_3", "widget_4", "widget_5", "widget_6", "widget_S1", "widget_D1",
    "widget_D2", "widget_F1", "widget_F2", "widget_A1", "widget_A2", "widget_A3", "widget_A4", "widget_A5",
    "widget_A6", "widget_M", "widget_DCA1", "widget_DCA2", "widget_DCA3", "widget_DCA4",
};
constexpr int kInputStripWidth = 130;

// The part of w's rectangle that its ancestors up to top (included) cut off.
QRegion cutOff(QWidget *w, QWidget *top)
{
    // Everything is kept in w's own coordinates: offset is w's position inside the current parent,
    // so shifting the parent's rectangle back by it lines both up. A body 130 wide at x 5 in a
    // parent 120 wide keeps columns 0 to 114 and loses 15.
    QRect rect = w->rect();
    QPoint offset;
    QRegion shown(rect);
    for (QWidget *a = w; a != top && a->parentWidget(); a = a->parentWidget()) {
        offset += a->pos();
        shown &= QRegion(a->parentWidget()->rect()).translated(-offset);
    }
    return QRegion(rect) - shown;
}

// The widget that a scroll area scrolls, or the page.
QWidget *scrolledTop(QWidget *w, QWidget *page)
{
    // Stopping at the scrolled widget leaves the viewport out of the check, so a strip that is
    // merely scrolled out of view does not count as cut off.
    for (QWidget *a = w; a && a != page; a = a->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(a))
            return area->widget();
    }
    return page;
}
}

class TestConsoleLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStripShowsItsWholeBody_data();
    void everyStripShowsItsWholeBody();
};

void TestConsoleLayout::initTestCase()
{
    initImages();
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row] = ChannelData();
    for (DcaData &dca : AllData::AllDcaData)
        dca = DcaData();
    for (int n = 0; n < AllData::ChannelNumbers; ++n)
        AllData::MaxVolume[n] = 250;
}

void TestConsoleLayout::everyStripShowsItsWholeBody_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("refreshed");   // refreshAll restyles the pair frames
    QTest::addColumn<bool>("linked");      // inputs 3 and 4 (pair 2) linked

    for (const QSize &size : {QSize(1280, 800), QSize(800, 480)}) {
        const QByteArray tag = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        QTest::newRow(tag + ", as built") << size << false << false;
        QTest::newRow(tag + ", refreshed") << size << true << false;
        QTest::newRow(tag + ", pair 2 linked") << size << true << true;
    }
}

void TestConsoleLayout::everyStripShowsItsWholeBody()
{
    QFETCH(QSize, size);
    QFETCH(bool, refreshed);
    QFETCH(bool, linked);

    // The table outlives a data row, so links set by an earlier row are cleared first. Indexes
    // count from 0: entries 2 and 3 naming each other link inputs 3 and 4.
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = AllData::NotLinked;
    if (linked) {
        AllData::LinkPartner[2] = 3;
        AllData::LinkPartner[3] = 2;
    }
    auto page = std::make_unique<HomeWindow>();
    page->resize(size);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    if (refreshed)
        page->refreshAll();
    QCoreApplication::processEvents();

    for (const char *name : kStrips) {
        auto *strip = page->findChild<QWidget *>(QLatin1String(name));
        auto *body = strip->findChild<QFrame *>(QStringLiteral("frame_16"));
        QVERIFY2(body, name);
        // Lost height counts as well; the message gives only the width of the lost area.
        const QRegion cut = cutOff(body, scrolledTop(body, page.get()));
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2 of %3 cut off")
                                               .arg(QLatin1String(name))
                                               .arg(cut.boundingRect().width())
                                               .arg(body->width())));
    }
    // A frame squeezed to fit its container would pass the clipping check, so its exact width is
    // tested too.
    for (int n = 1; n <= 6; ++n) {
        auto *strip = page->findChild<QWidget *>(QStringLiteral("widget_%1").arg(n));
        QVERIFY(strip->width() >= kInputStripWidth);
        QCOMPARE(strip->findChild<QFrame *>(QStringLiteral("frame_16"))->width(), kInputStripWidth);
    }
}

QTEST_MAIN(TestConsoleLayout)
#include "tst_consolelayout.moc"
