/*
 * Opens the console page and the dialogs under desktop fonts of 9, 10 and 12 points and fails if
 * TextFit::clippedTexts() reports a text. The font is set first, then the windows are built, shown
 * and laid out, and only then measured. The AllData tables are shared by the whole program, so
 * each test that builds the page fills them again with setTables() instead of relying on an
 * earlier test.
 */
#include "MAIN/dabout.h"
#include "MAIN/exitprompt.h"
#include "MAIN/networkdialog.h"
#include "MAIN/programlook.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/networkset.h"
#include "SHOW/strips/effectitem.h"
#include "support/images.h"
#include "support/textfit.h"

#include <QApplication>
#include <QMap>
#include <QTest>

#include <functional>
#include <memory>

// The console page and the dialogs show every text whole whatever the
// desktop's default font size: the program sets its interface font at
// start-up, as the entry point does here after the desktop font is set.
namespace {

// Travels through the data table as an int and is cast back in consolePageFits().
enum class Values { Lowest, Middle, Highest };

// Rows 6 to 10 (line, digital and effect returns) show the phase on at 127.
bool phaseOnIs127(int row)
{
    return row >= 6 && row <= 10;
}

// Every row and DCA group at the values that give the shortest, middle or
// longest texts (gain, pan, balance, MF, delays, volume, phase, links).
void setTables(Values values)
{
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        ChannelData &r = AllData::AllChData[row];
        // Starts from the defaults, so nothing is left from an earlier data row. The lowest case
        // is these defaults with fxPreset at 1.
        r = ChannelData();
        r.fxPreset = 1;
        switch (values) {
        case Values::Lowest:
            break;
        case Values::Middle:
            r.level = 190;
            r.gain = 4;
            r.feedback = 1;
            r.pan = 100;
            r.balance = 100;
            r.phase = 1;
            r.delayLeft = r.delayRight = 479;
            break;
        case Values::Highest:
            r.level = 250;
            r.mute = r.phantom = r.toMainLeft = r.toMainRight = 127;
            r.gain = 63;
            r.feedback = 5;
            r.pan = 200;
            r.balance = 200;
            // Row 5 gets 2 and row 6 gets 127, as the rows do not share one value for a phase that
            // is on.
            r.phase = phaseOnIs127(row) ? 127 : 2;
            r.delayLeft = r.delayRight = 4800;
            r.eqOn = r.compOn = r.gateOn = r.bassOn = r.lowCutType = 1;
            break;
        }
    }
    for (DcaData &dca : AllData::AllDcaData) {
        dca = DcaData();
        // For the lowest and middle values the groups stay at their defaults.
        if (values == Values::Highest) {
            dca.level = 250;
            dca.mute = 127;
            std::fill(std::begin(dca.member), std::end(dca.member), quint8(1));
        }
    }
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = values == Values::Lowest ? AllData::NotLinked : (n ^ 1);
    for (int n = 0; n < AllData::ChannelNumbers; ++n)
        AllData::MaxVolume[n] = 250;
}

// The desktop's default font at the given size, then the program's start-up.
void startWithDesktopFont(int points)
{
    // Replaces only the size. The rest of the font is what the application has at this moment,
    // which after an earlier row is what ProgramLook::apply() left.
    QFont desktop = QApplication::font();
    desktop.setPointSize(points);
    QApplication::setFont(desktop);
    ProgramLook::apply();
}

// Returns the result instead of using QVERIFY, which would leave only this helper and not the
// test. The extra processEvents() lets waiting layout work finish before texts are measured.
bool showAndLayOut(QWidget *window)
{
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window);
    QCoreApplication::processEvents();
    return exposed;
}

void desktopColumn()
{
    QTest::addColumn<int>("desktop");
}
}

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void consolePageFits_data();
    void consolePageFits();
    void effectNamesFit_data();
    void effectNamesFit();
    void dialogsFit_data();
    void dialogsFit();
    void formsKeepTheirOwnSizes();

private:
    std::unique_ptr<HomeWindow> makePage();
};

void TestTextFit::initTestCase()
{
    initImages();
}

// The caller runs startWithDesktopFont() and setTables() first, and shows the page itself.
std::unique_ptr<HomeWindow> TestTextFit::makePage()
{
    auto page = std::make_unique<HomeWindow>();
    // The console page's sub-window size.
    page->resize(1280, 800);
    page->refreshAll();
    return page;
}

void TestTextFit::consolePageFits_data()
{
    desktopColumn();
    QTest::addColumn<int>("values");
    // Three sizes by three value sets make nine rows.
    for (int points : {9, 10, 12}) {
        const QByteArray size = QByteArray::number(points) + " pt";
        QTest::newRow(size + ", lowest values") << points << int(Values::Lowest);
        QTest::newRow(size + ", middle values") << points << int(Values::Middle);
        QTest::newRow(size + ", highest values") << points << int(Values::Highest);
    }
}

void TestTextFit::consolePageFits()
{
    QFETCH(int, desktop);
    QFETCH(int, values);
    startWithDesktopFont(desktop);
    setTables(Values(values));
    auto page = makePage();
    QVERIFY(showAndLayOut(page.get()));
    const QStringList clipped = TextFit::clippedTexts(page.get());
    // On failure the message lists each clipped text on its own line, not just the first.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// Every preset and user-mode name on the mode button, every variant name of
// the shown effect block.
void TestTextFit::effectNamesFit_data()
{
    desktopColumn();
    for (int points : {9, 10, 12})
        QTest::newRow(QByteArray::number(points) + " pt") << points;
}

void TestTextFit::effectNamesFit()
{
    QFETCH(int, desktop);
    startWithDesktopFont(desktop);
    setTables(Values::Middle);
    auto page = makePage();
    QVERIFY(showAndLayOut(page.get()));
    auto *fx1 = page->findChild<EffectItem *>(QStringLiteral("widget_F1"));
    QStringList clipped;
    for (int preset = 1; preset <= 52; ++preset) {
        page->onFxText(preset, 9);
        // Layout changes caused by the new text must be carried out before it is measured.
        QCoreApplication::processEvents();
        clipped << TextFit::clippedTexts(fx1);
    }
    for (quint8 variant = 0; variant < 12; ++variant) {
        ChannelData &r = AllData::AllChData[9];
        // r refers to the shared table itself, so the variant stays there until the next
        // setTables(). The whole Mode array gets the same variant, from 0 to 11, and only this
        // effect item is loaded again, not the page.
        std::fill(std::begin(r.FxParam.Mode), std::end(r.FxParam.Mode), variant);
        fx1->loadChannel(4, 0, r);
        QCoreApplication::processEvents();
        clipped << TextFit::clippedTexts(fx1);
    }
    // A text clipped in several passes is reported once.
    clipped.removeDuplicates();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestTextFit::dialogsFit_data()
{
    desktopColumn();
    QTest::addColumn<QString>("dialog");
    for (int points : {9, 10, 12}) {
        // These names must equal the keys of makers in dialogsFit(). An unknown name would give an
        // empty function there, and calling that throws.
        for (const char *dialog : {"about", "target address", "exit prompt", "network settings"})
            QTest::newRow(QByteArray::number(points) + " pt, " + dialog) << points << QString::fromLatin1(dialog);
    }
}

void TestTextFit::dialogsFit()
{
    QFETCH(int, desktop);
    QFETCH(QString, dialog);
    startWithDesktopFont(desktop);

    // The longest text an IPv4 address can have. The target address dialog receives a pointer to
    // it, so it is declared before window and outlives the dialog.
    QString address = QStringLiteral("255.255.255.255");
    // Holds functions rather than widgets, so only the dialog of this row is built, and only after
    // the font is set.
    const QMap<QString, std::function<QWidget *()>> makers = {
        {QStringLiteral("about"),
         [] {
             return new DAbout(nullptr,
                               QStringLiteral("版本：V3.0.9\n\n型号：TV6-4\n\n日期：2023.04.15"),
                               QStringLiteral("关于"));
         }},
        {QStringLiteral("target address"), [&address] { return new NetWorkDialog(nullptr, &address); }},
        {QStringLiteral("exit prompt"), [] { return new exitPrompt; }},
        {QStringLiteral("network settings"),
         [] {
             auto *window = new NetworkSet;
             window->setAddresses(QStringLiteral("255.255.255.255"), QStringLiteral("255.255.255.255"),
                                  QStringLiteral("255.255.255.255"));
             return window;
         }},
    };
    // The sizes the main window gives its tool windows.
    const QMap<QString, QSize> sizes = {
        {QStringLiteral("exit prompt"), QSize(200, 150)},
        {QStringLiteral("network settings"), QSize(310, 200)},
    };
    std::unique_ptr<QWidget> window(makers.value(dialog)());
    // expandedTo() takes the larger width and height separately: 200 x 150 with a minimum hint of
    // 220 x 100 becomes 220 x 150. Dialogs without an entry keep their own size.
    if (sizes.contains(dialog))
        window->resize(sizes.value(dialog).expandedTo(window->minimumSizeHint()));
    QVERIFY(showAndLayOut(window.get()));
    const QStringList clipped = TextFit::clippedTexts(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// The sizes that the forms give their texts stay: the strip titles at 10
// points, the send captions at 8, the exit prompt's title at 15.
void TestTextFit::formsKeepTheirOwnSizes()
{
    startWithDesktopFont(12);
    // 12 points went in as the desktop font, so 9 shows that the program's own font has replaced
    // it.
    QCOMPARE(QApplication::font().pointSize(), 9);
    setTables(Values::Middle);
    auto page = makePage();
    // Searches for the child inside the named strip, so that a child of the same name in another
    // strip cannot be taken instead.
    auto pointsOf = [&page](const char *strip, const char *child) {
        return page->findChild<QWidget *>(QLatin1String(strip))
            ->findChild<QWidget *>(QLatin1String(child))
            ->font()
            .pointSize();
    };
    QCOMPARE(pointsOf("widget_1", "label_name"), 10);
    QCOMPARE(pointsOf("widget_1", "label_A1"), 8);
    // The gate button shows the interface size of 9, unlike the two labels above, whose sizes come
    // from the form.
    QCOMPARE(pointsOf("widget_1", "toolButton_gate"), 9);
    exitPrompt prompt;
    QCOMPARE(prompt.findChild<QWidget *>(QStringLiteral("label_title"))->font().pointSize(), 15);
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
