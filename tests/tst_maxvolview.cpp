/*
 * Drives the maximum volume window through its faders and edits and checks three results together:
 * the position stored in AllData::MaxVolume, the text beside the fader, and the signals sent.
 * Showing the window or calling refresh() loads the stored maxima without a signal; a changed
 * fader or a confirmed text stores the new maximum and gives one message and one change report.
 * The maxima are global, so init() resets them before each test, and a test that needs other
 * values sets them before the window loads them. The last test puts the window inside the main
 * window and follows a change to the console's faders and the bytes for the mixer.
 */
#include "MAIN/mainwindow.h"
#include "SHOW/routing/maxvolview.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "widgets/cs_slider.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <iterator>

namespace {
// Output numbers run from 11 to 17 and index AllData::MaxVolume directly. Messages count
// differently: 11 to 16 become type 5 with index 0 to 5, and 17 becomes type 10 with index 0, so
// 13 is reported as type 5, index 2.
constexpr int kFirst = 11;
constexpr int kLast = 17;

// Every change message and maximum report of a window, in order.
struct Reports {
    // The lambdas hold the address of this object, so a copy would stay empty while the signals
    // still fill the original. What the window emitted before construction is not recorded, so
    // tests create it after the loading they do not want to count.
    explicit Reports(MaxVolView *window)
    {
        QObject::connect(window, &MaxVolView::sigDataChange, window, [this](MessageCtl msg) { messages << msg; });
        QObject::connect(window, &MaxVolView::sigMaxVolChange, window, [this](int num) { changed << num; });
    }
    QList<MessageCtl> messages;
    QList<int> changed;
};

// Fills the whole array, not just 11 to 17, so that a write to a wrong entry shows up as a value
// that differs from the rest.
void setAllMaxima(int position)
{
    std::fill(std::begin(AllData::MaxVolume), std::end(AllData::MaxVolume), position);
}

// Shows the window and gives it the keyboard, so that focus changes happen.
bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Replaces the text the way a user does and confirms it. The click has to come before the
// clearing, because a press on the edit puts the bare number back and would undo an earlier
// deletion. Return ends the input and takes the focus from the edit, so the caller then reads the
// formatted text, not the typed one.
void typeAndReturn(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Key clicks carry Latin-1 only; "∞" is put in as a paste would.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A failing QCOMPARE returns from this helper, not from the test that called it; the test is
// marked as failed but its following lines still run. The value is -1 and the list empty because
// the message names just the output; the maximum itself is read from AllData::MaxVolume.
void checkMessage(const MessageCtl &msg, int type, int index)
{
    QCOMPARE(int(msg.op), 53);
    QCOMPARE(int(msg.type), type);
    QCOMPARE(int(msg.index), index);
    QCOMPARE(msg.value, -1);
    QCOMPARE(int(msg.dstType), 0);
    QCOMPARE(int(msg.dstIndex), 0);
    QVERIFY(msg.list.isEmpty());
}
}

class TestMaxVolView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void constructionLoadsNothing();
    void openingShowsMaxima();
    void faderChangeStoresAndReports_data();
    void faderChangeStoresAndReports();
    void keysOnFaderReport();
    void hoverChangesNothing();
    void typedValues_data();
    void typedValues();
    void pressShowsBareNumberAndLeavingRestores();
    void focusOutShowsOwnOutput();
    void refreshSendsNothing();
    void gettersOutsideTheOutputs_data();
    void gettersOutsideTheOutputs();

    void consoleFollowsAndMixerGetsMaximum();

private:
    QUdpSocket deadEnd;   // stands in for the mixer's port; nothing is read
};

void TestMaxVolView::initTestCase()
{
    // Port 0 lets the system pick a free port, so the socket has to be bound before its number can
    // be handed to prepareProgram().
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

void TestMaxVolView::init()
{
    // 250 is the top of the fader, +10.0 dB. With every maximum there, a test can lower one output
    // and recognise the others by their unchanged 250.
    setAllMaxima(250);
    AllData::DeviceAddress.clear();
}

void TestMaxVolView::constructionLoadsNothing()
{
    MaxVolView window;
    QCOMPARE(window.windowTitle(), QStringLiteral("最大音量"));
    const char *const captions[] = {"辅助输出1", "辅助输出2", "辅助输出3", "辅助输出4", "辅助输出5", "辅助输出6", "主输出"};
    const char *const labels[] = {"label", "label_2", "label_3", "label_4", "label_5", "label_6", "label_7"};
    for (int n = 0; n < 7; ++n) {
        QCOMPARE(window.findChild<QLabel *>(QLatin1String(labels[n]))->text(), QString::fromUtf8(captions[n]));
        // The maxima are 250 at this point, so a fader at 50 and an empty edit prove that the
        // constructor did not read them.
        QCOMPARE(window.getSliderObj(kFirst + n)->value(), 50);
        QCOMPARE(window.getCHTextObj(kFirst + n)->text(), QString());
        // Positions and texts pair up by index and are not sorted: 190 belongs to "0", 215 to "5"
        // and 250 to "10". The steps between two marks are uneven in dB; 35 steps cover -120 to
        // -50, but 25 steps cover -20 to -10.
        QCOMPARE(window.getSliderObj(kFirst + n)->scalePositions(),
                 QList<int>({160, 135, 110, 85, 60, 35, 0, 190, 215, 250}));
        QCOMPARE(window.getSliderObj(kFirst + n)->scaleTexts(),
                 QStringList({"-5", "-10", "-20", "-30", "-40", "-50", "-120", "0", "5", "10"}));
    }
    // The names do not follow one pattern: the first edit ends in 1 while the first fader has no
    // number. The checks at both ends of the range tie output numbers to widgets, so a shifted
    // mapping fails here.
    QCOMPARE(window.getCHTextObj(11)->objectName(), QStringLiteral("lineEdit_Vol1"));
    QCOMPARE(window.getSliderObj(11)->objectName(), QStringLiteral("horizontalSlider_Vol"));
    QCOMPARE(window.getCHTextObj(17)->objectName(), QStringLiteral("lineEdit_Vol7"));
    QCOMPARE(window.getSliderObj(17)->objectName(), QStringLiteral("horizontalSlider_Vol_7"));
}

void TestMaxVolView::openingShowsMaxima()
{
    MaxVolView window;
    Reports reports(&window);
    // Set after the window was built and before it is shown, so the values can reach the faders
    // only through the showing.
    AllData::MaxVolume[12] = 190;
    AllData::MaxVolume[14] = 0;
    AllData::MaxVolume[16] = 160;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const char *const texts[] = {"+10.0dB", "0dB", "+10.0dB", "-120.0dB", "+10.0dB", "-5.0dB", "+10.0dB"};
    for (int num = kFirst; num <= kLast; ++num) {
        QCOMPARE(window.getSliderObj(num)->value(), AllData::MaxVolume[num]);
        QCOMPARE(window.getCHTextObj(num)->text(), QLatin1String(texts[num - kFirst]));
    }
    QVERIFY(reports.messages.isEmpty());
    QVERIFY(reports.changed.isEmpty());
    // Moving a fader normally stores its position. This makes sure that loading did not write back
    // a different value.
    QCOMPARE(AllData::MaxVolume[12], 190);
}

void TestMaxVolView::faderChangeStoresAndReports_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    // The positions lie on scale marks, so the texts are exact: 190 is 0 dB, which is written
    // without sign or decimals, and 110 is -20.0 dB. Both ends of the auxiliary outputs and the
    // main output are covered, since the main output has its own message type.
    QTest::newRow("AUX3 0 dB") << 13 << 190 << "0dB" << 5 << 2;
    QTest::newRow("AUX1 bottom") << 11 << 0 << "-120.0dB" << 5 << 0;
    QTest::newRow("AUX6 -5 dB") << 16 << 160 << "-5.0dB" << 5 << 5;
    QTest::newRow("main -20 dB") << 17 << 110 << "-20.0dB" << 10 << 0;
    QTest::newRow("main +5 dB") << 17 << 215 << "+5.0dB" << 10 << 0;
}

void TestMaxVolView::faderChangeStoresAndReports()
{
    QFETCH(int, num);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, index);

    MaxVolView window;
    // The window is not shown in this test, so refresh() has to load the maxima. Without it the
    // faders would still stand at 50 with empty texts.
    window.refresh();
    Reports reports(&window);
    window.getSliderObj(num)->setValue(position);

    QCOMPARE(AllData::MaxVolume[num], position);
    QCOMPARE(window.getCHTextObj(num)->text(), text);
    QCOMPARE(reports.changed, QList<int>({num}));
    QCOMPARE(reports.messages.size(), 1);
    checkMessage(reports.messages.first(), type, index);
    // A change of one output must leave the other entries alone, also those outside 11 to 17.
    for (int other = 0; other < AllData::ChannelNumbers; ++other) {
        if (other != num)
            QCOMPARE(AllData::MaxVolume[other], 250);
    }

    // The position it already has is no change.
    window.getSliderObj(num)->setValue(position);
    QCOMPARE(reports.messages.size(), 1);
    QCOMPARE(reports.changed.size(), 1);
}

// A key stroke on a fader is a user change: one step down, one report.
void TestMaxVolView::keysOnFaderReport()
{
    MaxVolView window;
    QVERIFY(showActive(&window));
    Reports reports(&window);
    CS_Slider *fader = window.getSliderObj(14);
    fader->setFocus();
    QTest::keyClick(fader, Qt::Key_Down);

    // One step down from 250 is 249. Between 215 (+5 dB) and 250 (+10 dB) a step is 5/35 dB, so
    // 249 is about +9.86 dB and is shown as +9.9dB.
    QCOMPARE(AllData::MaxVolume[14], 249);
    QCOMPARE(window.getCHTextObj(14)->text(), QStringLiteral("+9.9dB"));
    QCOMPARE(reports.changed, QList<int>({14}));
    QCOMPARE(reports.messages.size(), 1);
    checkMessage(reports.messages.first(), 5, 3);
}

void TestMaxVolView::hoverChangesNothing()
{
    MaxVolView window;
    QVERIFY(showActive(&window));
    Reports reports(&window);
    CS_Slider *fader = window.getSliderObj(15);
    // The pointer crosses the fader from top to bottom in steps of 7 pixels with no button held,
    // then moves on to the edit, so entering, moving and leaving are all covered.
    for (int y = 0; y < fader->height(); y += 7)
        QTest::mouseMove(fader, QPoint(fader->width() / 2, y));
    QTest::mouseMove(window.getCHTextObj(15));

    QCOMPARE(fader->value(), 250);
    QCOMPARE(AllData::MaxVolume[15], 250);
    QCOMPARE(window.getCHTextObj(15)->text(), QStringLiteral("+10.0dB"));
    QVERIFY(reports.messages.isEmpty());
    QVERIFY(reports.changed.isEmpty());
}

// Typed into MAIN's edit, whose maximum is 200 (+2.0 dB), and confirmed.
// A text without a number keeps the maximum and changes nothing.
void TestMaxVolView::typedValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");   // after the edit has lost the focus
    QTest::addColumn<bool>("reported");
    // Typed decibels become positions by interpolation between the scale marks and are limited to
    // the ends: "-130" is below -120 and gives 0, "15" is above +10 and gives 250. A trailing "dB"
    // is accepted, but "1-2" is not read as a number.
    QTest::newRow("-20") << "-20" << 110 << "-20.0dB" << true;
    QTest::newRow("+5dB") << "+5dB" << 215 << "+5.0dB" << true;
    QTest::newRow("-10dB") << "-10dB" << 135 << "-10.0dB" << true;
    QTest::newRow("-130") << "-130" << 0 << "-120.0dB" << true;
    QTest::newRow("-120") << "-120" << 0 << "-120.0dB" << true;
    QTest::newRow("15") << "15" << 250 << "+10.0dB" << true;
    QTest::newRow("0") << "0" << 190 << "0dB" << true;
    QTest::newRow("off") << "-∞" << 0 << "-120.0dB" << true;
    QTest::newRow("off with blank") << "- ∞" << 0 << "-120.0dB" << true;
    QTest::newRow("abc") << "abc" << 200 << "+2.0dB" << false;
    QTest::newRow("minus") << "-" << 200 << "+2.0dB" << false;
    QTest::newRow("empty") << "" << 200 << "+2.0dB" << false;
    QTest::newRow("1-2") << "1-2" << 200 << "+2.0dB" << false;
    QTest::newRow("dB") << "dB" << 200 << "+2.0dB" << false;
    // A minus sign pasted from a document and the full-width forms of a
    // Chinese input method read as their ASCII forms.
    QTest::newRow("minus sign -20") << QString::fromUtf8("\u221220") << 110 << "-20.0dB" << true;
    // -10.5 lies between the marks -10 (135) and -20 (110), where a step is 0.4 dB. That gives 135
    // - 1.25 = 133.75, rounded to 134, and 134 reads back as -10.4dB, so the shown text can differ
    // slightly from the typed one.
    QTest::newRow("full-width -10.5") << QString::fromUtf8("\uFF0D\uFF11\uFF10\uFF0E\uFF15") << 134 << "-10.4dB"
                                      << true;
    QTest::newRow("full-width 5") << QString::fromUtf8("\uFF15") << 215 << "+5.0dB" << true;
}

void TestMaxVolView::typedValues()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(bool, reported);

    // Has to precede the showing, which loads it. 200 is ten steps of 0.2 dB above the 0 dB mark
    // at 190, hence the +2.0dB that the rejected texts fall back to. No row stores 200 as a valid
    // result, so a kept maximum can be told from a new one.
    AllData::MaxVolume[17] = 200;
    MaxVolView window;
    QVERIFY(showActive(&window));
    Reports reports(&window);
    QLineEdit *edit = window.getCHTextObj(17);
    typeAndReturn(edit, typed);

    QCOMPARE(AllData::MaxVolume[17], stored);
    QCOMPARE(window.getSliderObj(17)->value(), stored);
    // Return must give up the focus, because the text with its unit comes back when the focus
    // leaves.
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    if (reported) {
        QCOMPARE(reports.changed, QList<int>({17}));
        QCOMPARE(reports.messages.size(), 1);
        checkMessage(reports.messages.first(), 10, 0);
    } else {
        QVERIFY(reports.changed.isEmpty());
        QVERIFY(reports.messages.isEmpty());
    }
    for (int num = kFirst; num < kLast; ++num)
        QCOMPARE(AllData::MaxVolume[num], 250);
}

// Every press shows the bare number for typing; leaving without Return
// drops what was typed.
void TestMaxVolView::pressShowsBareNumberAndLeavingRestores()
{
    MaxVolView window;
    QVERIFY(showActive(&window));
    Reports reports(&window);
    QLineEdit *edit = window.getCHTextObj(11);
    edit->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("+10.0"));
    QTest::keyClicks(edit, QStringLiteral("77"));
    // The second press comes while the edit already has the focus and holds "77" as well. It has
    // to start again from the stored maximum, so the restoring depends on the press and not on
    // gaining the focus.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("+10.0"));
    QTest::keyClicks(edit, QStringLiteral("5"));

    window.getCHTextObj(12)->setFocus();

    QCOMPARE(edit->text(), QStringLiteral("+10.0dB"));
    QCOMPARE(AllData::MaxVolume[11], 250);
    QVERIFY(reports.messages.isEmpty());
    QVERIFY(reports.changed.isEmpty());
}

void TestMaxVolView::focusOutShowsOwnOutput()
{
    // Seven different maxima, so an edit that restored the text of another output would be
    // noticed. 189 is one step below 0 dB; a step there is 5/30 dB, which is shown as -0.2dB.
    const int maxima[] = {0, 35, 110, 160, 189, 215, 250};
    std::copy(std::begin(maxima), std::end(maxima), AllData::MaxVolume + kFirst);
    const char *const texts[] = {"-120.0dB", "-50.0dB", "-20.0dB", "-5.0dB", "-0.2dB", "+5.0dB", "+10.0dB"};
    MaxVolView window;
    QVERIFY(showActive(&window));
    for (int num = kFirst; num <= kLast; ++num) {
        // Giving the focus to the next edit takes it from the one before, which then has to
        // replace its "x". The last edit has no successor, so the fader takes the focus after the
        // loop.
        window.getCHTextObj(num)->setFocus();
        window.getCHTextObj(num)->setText(QStringLiteral("x"));
    }
    window.getSliderObj(11)->setFocus();
    for (int num = kFirst; num <= kLast; ++num)
        QCOMPARE(window.getCHTextObj(num)->text(), QLatin1String(texts[num - kFirst]));
}

void TestMaxVolView::refreshSendsNothing()
{
    MaxVolView window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Reports reports(&window);
    AllData::MaxVolume[13] = 100;
    AllData::MaxVolume[17] = 0;
    window.refresh();

    QCOMPARE(window.getSliderObj(13)->value(), 100);
    // 100 is ten steps of 0.4 dB below the -20 dB mark at 110, which gives -24.0dB.
    QCOMPARE(window.getCHTextObj(13)->text(), QStringLiteral("-24.0dB"));
    QCOMPARE(window.getSliderObj(17)->value(), 0);
    QCOMPARE(window.getCHTextObj(17)->text(), QStringLiteral("-120.0dB"));
    QVERIFY(reports.messages.isEmpty());
    QVERIFY(reports.changed.isEmpty());
    QCOMPARE(AllData::MaxVolume[13], 100);
}

void TestMaxVolView::gettersOutsideTheOutputs_data()
{
    QTest::addColumn<int>("num");
    // 10 and 18 are the direct neighbours of the valid range, and 0 and -1 lie far below it. For
    // these numbers both getters return a null pointer, so callers can test the result.
    QTest::newRow("10") << 10;
    QTest::newRow("18") << 18;
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
}

void TestMaxVolView::gettersOutsideTheOutputs()
{
    QFETCH(int, num);
    MaxVolView window;
    QVERIFY(!window.getCHTextObj(num));
    QVERIFY(!window.getSliderObj(num));
}

// Opened from its menu entry: AUX3's maximum pulled below its fader brings
// the console's fader down at once; MAIN's typed maximum does the same. Each
// change sends one D2 command, after the lowered level of the console's clamp.
void TestMaxVolView::consoleFollowsAndMixerGetsMaximum()
{
    MainWindow window;
    RequestRecorder sent(&window);
    QVERIFY(showActive(&window));
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
    // The levels are written straight into the data, below the maxima of 250. The later cut to 200
    // lies under the 230 of output 13; output 12 has the same level but keeps its maximum, so it
    // shows whether a neighbour is touched.
    AllData::AllChData[13].level = 230;
    AllData::AllChData[12].level = 230;
    AllData::AllChData[17].level = 190;

    window.onSetMaxVol();
    auto *maxVol = window.findChild<MaxVolView *>();
    QVERIFY(maxVol && maxVol->isVisible());
    QCOMPARE(maxVol->parentWidget()->size(), QSize(550, 370));
    QCOMPARE(maxVol->getCHTextObj(13)->text(), QStringLiteral("+10.0dB"));
    QVERIFY(sent.requests.isEmpty());

    maxVol->getSliderObj(13)->setValue(200);

    QCOMPARE(AllData::MaxVolume[13], 200);
    QCOMPARE(int(AllData::AllChData[13].level), 200);
    QWidget *aux3 = window.findChild<QWidget *>(QStringLiteral("widget_A3"));
    QCOMPARE(aux3->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 200);
    QCOMPARE(aux3->findChild<QLineEdit *>(QStringLiteral("lineEdit_vol"))->text(), QStringLiteral("+2.0dB"));
    QCOMPARE(int(AllData::AllChData[12].level), 230);
    // The bytes 05 02 are the type and index of output 13 and C8 is 200. The level has to be
    // lowered before the maximum goes out, so the order of the two entries is part of the check.
    QCOMPARE(sent.payloads(), QList<QByteArray>({QByteArray::fromHex("010502C8"), QByteArray::fromHex("D20502C8")}));

    typeAndReturn(maxVol->getCHTextObj(17), QStringLiteral("-20"));

    QCOMPARE(AllData::MaxVolume[17], 110);
    QCOMPARE(int(AllData::AllChData[17].level), 110);
    QWidget *mainStrip = window.findChild<QWidget *>(QStringLiteral("widget_M"));
    QCOMPARE(mainStrip->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 110);
    // The recorder keeps everything since the start, so the first two entries are those of output
    // 13. For the main output, 0A 00 is type 10, index 0, and 6E is 110, the position of -20 dB.
    QCOMPARE(sent.payloads(),
             QList<QByteArray>({QByteArray::fromHex("010502C8"), QByteArray::fromHex("D20502C8"),
                                QByteArray::fromHex("010A006E"), QByteArray::fromHex("D20A006E")}));

    // Raising a maximum leaves the fader where it is.
    maxVol->getSliderObj(13)->setValue(240);
    QCOMPARE(int(AllData::AllChData[13].level), 200);
    QCOMPARE(sent.payloads().last(), QByteArray::fromHex("D20502F0"));
    AllData::DeviceAddress.clear();
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(TestMaxVolView)
#include "tst_maxvolview.moc"
