/*
 * Tests one console page from outside: values go into the AllData tables, a refresh, message or
 * slot call follows, and child widgets are found by object name and read back. kStrips ties each
 * strip's name to its message address, table row and title, and drives several checks. The tables
 * are reset before each test and data row, but the page lives on and its strips keep what they
 * last showed, so a test reloads it, sets the widgets itself or picks fresh values. Strip signals
 * are checked the other way, outwards through the page.
 */
#include "SHOW/console/homewindow.h"
#include "support/images.h"
#include "support/striptestkit.h"
#include "widgets/dlevelbar.h"
#include "widgets/newvumeter1.h"
#include "widgets/newvumeter2.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

using StripTestKit::message;

namespace {
// Every strip of the page with its channel, its row (or DCA group) and the
// title it shows once loaded.
struct StripRow {
    const char *name;
    int type;
    int index;
    // For type 11 this counts DCA groups, so 0 to 3 also occur as channel rows; code that looks up
    // a row must test the type first.
    int row;
    const char *title;
};
// Channel strips run through rows 0 to 17 in order, each kind starting where the last one ended:
// widget_A3, type 5 index 2, sits at 11 + 2 = 13.
const StripRow kStrips[] = {
    {"widget_1", 1, 0, 0, "通道3"},     {"widget_2", 1, 1, 1, "通道4"},
    {"widget_3", 1, 2, 2, "通道5"},     {"widget_4", 1, 3, 3, "通道6"},
    {"widget_5", 1, 4, 4, "通道7"},     {"widget_6", 1, 5, 5, "通道8"},
    {"widget_S1", 6, 0, 6, "线路1/2"},
    {"widget_D1", 2, 0, 7, "声卡"},     {"widget_D2", 2, 1, 8, "蓝牙"},
    {"widget_F1", 4, 0, 9, "效果1"},    {"widget_F2", 4, 1, 10, "效果2"},
    {"widget_A1", 5, 0, 11, "辅助输出1"}, {"widget_A2", 5, 1, 12, "辅助输出2"},
    {"widget_A3", 5, 2, 13, "辅助输出3"}, {"widget_A4", 5, 3, 14, "辅助输出4"},
    {"widget_A5", 5, 4, 15, "辅助输出5"}, {"widget_A6", 5, 5, 16, "辅助输出6"},
    {"widget_M", 10, 0, 17, "主输出"},
    {"widget_DCA1", 11, 0, 0, "DCA1"},  {"widget_DCA2", 11, 1, 1, "DCA2"},
    {"widget_DCA3", 11, 2, 2, "DCA3"},  {"widget_DCA4", 11, 3, 3, "DCA4"},
};

// The page's signals, each forwarded from the strip signal of the same name.
const char *const kPageSignals[] = {
    "sigSendWind", "sigGateWind", "sigCompWind", "sigPeqWind", "sigFxParamWind",
    "sigDynamicBassWind", "sigCopyWind", "sigDataChange", "sigLHPassWind", "sigCopyOutWind",
};

// Signals each strip kind declares besides sigDataChange.
const char *const kInputSignals[] = {"sigSendWind", "sigGateWind", "sigCompWind", "sigPeqWind",
                                     "sigLHPassWind", "sigDynamicBassWind", "sigCopyWind"};
// These lists must match what the strips declare, since a signal is invoked by name and a missing
// one fails the test. Outputs have sigCopyOutWind where inputs have sigCopyWind.
const char *const kOutputSignals[] = {"sigCompWind", "sigPeqWind", "sigLHPassWind",
                                      "sigDynamicBassWind", "sigCopyOutWind"};
const char *const kStereoSignals[] = {"sigSendWind", "sigGateWind", "sigCompWind", "sigPeqWind",
                                      "sigLHPassWind"};
const char *const kDigitalSignals[] = {"sigSendWind", "sigCompWind", "sigPeqWind", "sigLHPassWind"};
const char *const kEffectSignals[] = {"sigSendWind", "sigPeqWind", "sigLHPassWind", "sigFxParamWind"};
const char *const kMainSignals[] = {"sigCompWind", "sigPeqWind", "sigLHPassWind", "sigDynamicBassWind"};

// Changes the tables alone; a fader keeps its old position until its strip reads the table again.
void setAllLevels(quint8 level)
{
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row].level = level;
    for (DcaData &dca : AllData::AllDcaData)
        dca.level = level;
}

// What a meter paints itself, on black.
QImage paintedMeter(QWidget *meter)
{
    QImage image(meter->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill two equal meters could compare as
    // different.
    image.fill(Qt::black);
    // Empty flags leave out the window background and the child widgets that render draws by
    // default.
    meter->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
}

class TestHomeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void meterBarIsHidden();
    void routesByTypeAndIndex_data();
    void routesByTypeAndIndex();
    void dcaMemberOpsRestyleEveryGroup_data();
    void dcaMemberOpsRestyleEveryGroup();
    void forwardsStripSignals_data();
    void forwardsStripSignals();
    void refreshAllLoadsEveryStrip();
    void updateLevelsFeedsEveryStrip();
    void maxVolumeClampsOutputFader_data();
    void maxVolumeClampsOutputFader();
    void fxTextNamesPreset_data();
    void fxTextNamesPreset();
    void refreshAllSetsMeterCaptionsAndRanges_data();
    void refreshAllSetsMeterCaptionsAndRanges();
    void refreshAllShowsLinks();
    void gettersRefuseOtherNumbers();

private:
    QWidget *strip(const char *name) const { return page->findChild<QWidget *>(QLatin1String(name)); }
    QSlider *fader(const char *name) const
    {
        return strip(name)->findChild<QSlider *>(QStringLiteral("horizontalSlider_Vol"));
    }
    QString modeText(const char *name) const
    {
        return strip(name)->findChild<QToolButton *>(QStringLiteral("toolButton_mode"))->text();
    }
    // The volume edit of the output and effect-return strips; nullptr for the others.
    QLineEdit *volumeEdit(const char *name) const
    {
        return strip(name)->findChild<QLineEdit *>(QStringLiteral("lineEdit_vol"));
    }
    QToolButton *memberButton(const char *dca, const char *button) const
    {
        return strip(dca)->findChild<QToolButton *>(QLatin1String(button));
    }

    std::unique_ptr<HomeWindow> page;
};

// One page for every test: loading all strips costs time, so each test
// reloads the page only when it needs the strips to start from the tables.
void TestHomeWindow::initTestCase()
{
    initImages();
    qRegisterMetaType<MessageCtl>("MessageCtl");
    // Qt calls init only after initTestCase has returned, so it is called by hand here to have the
    // tables ready before the page is built and loaded.
    init();
    page = std::make_unique<HomeWindow>();
    page->refreshAll();
}

void TestHomeWindow::cleanupTestCase()
{
    page.reset();
}

void TestHomeWindow::init()
{
    StripTestKit::resetTables();
}

void TestHomeWindow::cleanup()
{
    // Some tests show the page; hiding it here gives the next one the same starting state.
    page->hide();
}

void TestHomeWindow::meterBarIsHidden()
{
    auto *bar = page->findChild<QWidget *>(QStringLiteral("widget"));
    QVERIFY(bar);
    page->show();
    // isHidden reports the bar's own hidden flag, so it stays true while the page is shown; the
    // meter inside is merely not visible, as its ancestor is hidden.
    QVERIFY(bar->isHidden());
    QVERIFY(!page->getLevel_1_Object(0)->isVisible());
    QCOMPARE(page->windowTitle(), QStringLiteral(" "));
}

void TestHomeWindow::routesByTypeAndIndex_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("receiver");   // empty: no strip
    QTest::addColumn<int>("level");          // new in every row

    // Each row gets its own level: the 22 strips use 100 to 121 and the 15 addresses without a
    // strip 122 to 136. A fader left at an earlier row's level cannot pass for one that has just
    // read the table.
    int level = 100;
    for (const StripRow &row : kStrips)
        QTest::newRow(row.name) << row.type << row.index << QString::fromLatin1(row.name) << level++;
    QTest::newRow("CH index 6") << 1 << 6 << "" << level++;
    QTest::newRow("ST index 1") << 6 << 1 << "" << level++;
    QTest::newRow("DIG index 2") << 2 << 2 << "" << level++;
    QTest::newRow("FX index 2") << 4 << 2 << "" << level++;
    QTest::newRow("AUX index 6") << 5 << 6 << "" << level++;
    QTest::newRow("MAIN index 1") << 10 << 1 << "" << level++;
    QTest::newRow("DCA index 4") << 11 << 4 << "" << level++;
    QTest::newRow("DCA index 7") << 11 << 7 << "" << level++;
    QTest::newRow("type 0") << 0 << 0 << "" << level++;
    QTest::newRow("type 3") << 3 << 0 << "" << level++;
    QTest::newRow("type 7") << 7 << 0 << "" << level++;
    QTest::newRow("type 8") << 8 << 0 << "" << level++;
    QTest::newRow("type 9") << 9 << 0 << "" << level++;
    QTest::newRow("type 12") << 12 << 0 << "" << level++;
    QTest::newRow("OTG") << 15 << 0 << "" << level++;
}

// Every table level takes a value that no fader shows yet, then one fader
// message is routed: only the receiving strip re-reads its level.
void TestHomeWindow::routesByTypeAndIndex()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, receiver);
    QFETCH(int, level);

    // All rows change, not just the addressed one, so a strip that wrongly answers the message
    // would show the new level and be caught.
    setAllLevels(static_cast<quint8>(level));
    page->onMessageHandle(message(41, type, index));

    for (const StripRow &row : kStrips) {
        // An empty receiver matches no name, so for the unrouted rows each fader must have stayed
        // away from the new level.
        if (receiver == QLatin1String(row.name))
            QCOMPARE(fader(row.name)->value(), level);
        else
            QVERIFY2(fader(row.name)->value() != level, row.name);
    }
}

void TestHomeWindow::dcaMemberOpsRestyleEveryGroup_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("restyled");

    // Ops 49 and 50 with type 11 restyle the groups even for index 7, which has no strip; another
    // op or another type must leave the buttons alone.
    QTest::newRow("member toggle, no such group") << 49 << 11 << 7 << true;
    QTest::newRow("delete of DCA4") << 50 << 11 << 3 << true;
    QTest::newRow("mute of a DCA") << 10 << 11 << 7 << false;
    QTest::newRow("member op of an input") << 49 << 1 << 0 << false;
}

// CH4 joins DCA1 in the table alone; a member op for any DCA index has the
// other three groups lock CH4, whichever group the message names.
void TestHomeWindow::dcaMemberOpsRestyleEveryGroup()
{
    QFETCH(int, op);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(bool, restyled);

    page->refreshAll();
    // Position 3 stands for CH4. The strips do not see this write until a message makes them read
    // the table.
    AllData::AllDcaData[0].member[3] = 127;
    page->onMessageHandle(message(op, type, index));

    for (const char *dca : {"widget_DCA2", "widget_DCA3", "widget_DCA4"}) {
        QCOMPARE(memberButton(dca, "toolButton_CH4")->isEnabled(), !restyled);
        // CH3 belongs to no group, so its button must stay enabled; this catches a restyle that
        // locks too much.
        QVERIFY(memberButton(dca, "toolButton_CH3")->isEnabled());
    }
    QVERIFY(memberButton("widget_DCA1", "toolButton_CH4")->isEnabled());
}

void TestHomeWindow::forwardsStripSignals_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QByteArray>("signal");

    auto rows = [](const char *name, std::initializer_list<const char *> signalNames) {
        for (const char *signal : signalNames)
            QTest::newRow(QByteArray(name).append(' ').append(signal).constData())
                << QString::fromLatin1(name) << QByteArray(signal);
    };
    // Takes the arrays by reference because their lengths differ, which a range-for needs to know,
    // and adds sigDataChange, which the lists omit.
    auto kindRows = [&rows](const char *name, const auto &signalNames) {
        for (const char *signal : signalNames)
            rows(name, {signal});
        rows(name, {"sigDataChange"});
    };
    for (const char *name : {"widget_1", "widget_2", "widget_3", "widget_4", "widget_5", "widget_6"})
        kindRows(name, kInputSignals);
    kindRows("widget_S1", kStereoSignals);
    for (const char *name : {"widget_D1", "widget_D2"})
        kindRows(name, kDigitalSignals);
    for (const char *name : {"widget_F1", "widget_F2"})
        kindRows(name, kEffectSignals);
    for (const char *name : {"widget_A1", "widget_A2", "widget_A3", "widget_A4", "widget_A5", "widget_A6"})
        kindRows(name, kOutputSignals);
    kindRows("widget_M", kMainSignals);
    for (const char *name : {"widget_DCA1", "widget_DCA2", "widget_DCA3", "widget_DCA4"})
        rows(name, {"sigDataChange"});
}

// A strip signal comes out of the page once, as the page signal of the same
// name only, with the strip's message unchanged.
void TestHomeWindow::forwardsStripSignals()
{
    QFETCH(QString, strip);
    QFETCH(QByteArray, signal);

    // Spies are QObjects and cannot be copied, so the vector owns them through pointers. They
    // stand in the order of kPageSignals, and the loop below relies on that to pair n with a name.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : kPageSignals) {
        const QByteArray signature = QByteArray(name) + "(MessageCtl)";
        const int pageIndex = page->metaObject()->indexOfSignal(signature.constData());
        QVERIFY(pageIndex >= 0);
        spies.push_back(std::make_unique<QSignalSpy>(page.get(), page->metaObject()->method(pageIndex)));
    }

    QWidget *sender = this->strip(strip.toLatin1().constData());
    MessageCtl msg;
    // The six numbers all differ, so two fields swapped on the way would show.
    msg.op = 41;
    msg.type = 2;
    msg.index = 1;
    msg.value = 5;
    msg.dstType = 15;
    msg.dstIndex = 3;
    // Invoking a signal by name emits it. The direct connection makes the call synchronous, so the
    // spies are filled on return; false means the strip has no such signal.
    QVERIFY(QMetaObject::invokeMethod(sender, signal.constData(), Qt::DirectConnection, Q_ARG(MessageCtl, msg)));

    for (size_t n = 0; n < spies.size(); ++n) {
        const bool same = signal == kPageSignals[n];
        // Counting exactly 1 also catches a strip connected twice, and 0 catches a signal wired to
        // a second page signal.
        QCOMPARE(spies[n]->count(), same ? 1 : 0);
        if (!same)
            continue;
        const MessageCtl out = spies[n]->first().first().value<MessageCtl>();
        QCOMPARE(int(out.op), 41);
        QCOMPARE(int(out.type), 2);
        QCOMPARE(int(out.index), 1);
        QCOMPARE(int(out.value), 5);
        QCOMPARE(int(out.dstType), 15);
        QCOMPARE(int(out.dstIndex), 3);
        QVERIFY(out.list.isEmpty());
    }
}

void TestHomeWindow::refreshAllLoadsEveryStrip()
{
    // No two strips share a level, 10 to 27 for channels and 100 to 103 for groups, so a strip
    // reading another's row shows a wrong value.
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row].level = static_cast<quint8>(10 + row);
    for (int g = 0; g < AllData::DcaGroups; ++g)
        AllData::AllDcaData[g].level = static_cast<quint8>(100 + g);
    page->refreshAll();

    // Rows carry the levels 10 + row, DCA groups 100 + group.
    for (const StripRow &row : kStrips) {
        const int level = row.type == 11 ? 100 + row.row : 10 + row.row;
        QCOMPARE(fader(row.name)->value(), level);
        QCOMPARE(strip(row.name)->findChild<QLabel *>(QStringLiteral("label_name"))->text(),
                 QString::fromUtf8(row.title));
    }
}

// Every strip with level bars lights them from its LevelData entry.
void TestHomeWindow::updateLevelsFeedsEveryStrip()
{
    page->resize(1280, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    QList<DLevelBar *> bars;
    QList<QImage> dark;
    for (const StripRow &row : kStrips) {
        // Type 11 counts groups, not LevelData rows, so these strips are left out.
        if (row.type == 11)
            continue;
        for (DLevelBar *bar : strip(row.name)->findChildren<DLevelBar *>()) {
            if (!bar->isVisibleTo(page.get()))
                continue;
            bars << bar;
            // Taken before any level is fed and at the same position as its bar, so the final loop
            // can compare by index.
            dark << bar->grab().toImage();
        }
        QVERIFY2(!bars.isEmpty() && bars.last()->window() == page.get(), row.name);
    }

    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::LevelData[row] = LevelPair{11, 11};
    page->updateLevels();

    for (int n = 0; n < bars.size(); ++n)
        QVERIFY2(bars.at(n)->grab().toImage() != dark.at(n), qPrintable(bars.at(n)->parentWidget()->objectName()));
}

void TestHomeWindow::maxVolumeClampsOutputFader_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("shown");   // the strip's volume edit; empty: not shown

    // Levels at or above the maximum set fader and edit: 230 against 200 stores 200 and shows
    // +2.0dB. At equality, 215 against 215, the strip is updated too, but the table keeps its
    // value and nothing is sent.
    QTest::newRow("AUX3 above") << 13 << 200 << 230 << 200 << "+2.0dB";
    QTest::newRow("AUX3 below") << 13 << 200 << 150 << 150 << "";
    QTest::newRow("AUX1 equal") << 11 << 215 << 215 << 215 << "+5.0dB";
    QTest::newRow("AUX6 above") << 16 << 160 << 250 << 160 << "-5.0dB";
    QTest::newRow("MAIN above") << 17 << 190 << 240 << 190 << "0dB";
    QTest::newRow("MAIN below") << 17 << 190 << 189 << 189 << "";
    // Numbers outside 11 to 17 are ignored, although 200 exceeds 100 in each of these rows.
    QTest::newRow("input") << 5 << 100 << 200 << 200 << "";
    QTest::newRow("FX2") << 10 << 100 << 200 << 200 << "";
    QTest::newRow("DCA number") << 18 << 100 << 200 << 200 << "";
    QTest::newRow("negative") << -1 << 100 << 200 << 200 << "";
}

// The strips with a lineEdit_vol show 0 and an empty edit, and the table
// level changes behind them, so only a clamp moves a fader.
void TestHomeWindow::maxVolumeClampsOutputFader()
{
    QFETCH(int, num);
    QFETCH(int, maximum);
    QFETCH(int, level);
    QFETCH(int, storedAfter);
    QFETCH(QString, shown);

    QMap<QString, int> before;
    for (const StripRow &strip : kStrips) {
        if (QLineEdit *edit = volumeEdit(strip.name)) {
            // The spy is created after this loop, so whatever these changes emit is not counted.
            fader(strip.name)->setValue(0);
            edit->clear();
        }
        before.insert(QLatin1String(strip.name), fader(strip.name)->value());
    }
    // Numbers off the table still need a row to watch: -1 becomes row 0, whose level must then
    // stay at 200.
    const int row = qBound(0, num, AllData::ChannelRows - 1);
    AllData::AllChData[row].level = static_cast<quint8>(level);
    if (num >= 0 && num < AllData::ChannelNumbers)
        AllData::MaxVolume[num] = maximum;

    QSignalSpy changes(page.get(), &HomeWindow::sigDataChange);
    page->onMaxVolChange(num);

    QCOMPARE(int(AllData::AllChData[row].level), storedAfter);
    // A lowered level is sent (op 41 of the output); an unchanged one is not.
    if (storedAfter < level) {
        QCOMPARE(changes.count(), 1);
        const auto msg = changes.first().first().value<MessageCtl>();
        QCOMPARE(int(msg.op), 41);
        // Address from channel number: 17 is type 10 index 0, while 13 gives type 5 index 13 - 11
        // = 2.
        QCOMPARE(int(msg.type), num == 17 ? 10 : 5);
        QCOMPARE(int(msg.index), num == 17 ? 0 : num - 11);
        QCOMPARE(msg.value, -1);
    } else {
        QCOMPARE(changes.count(), 0);
    }
    for (const StripRow &strip : kStrips) {
        // Group rows 0 to 3 could equal num, so type 11 is excluded; an empty text marks a row in
        // which no strip may change.
        const bool target = strip.type != 11 && strip.row == num && !shown.isEmpty();
        QCOMPARE(fader(strip.name)->value(), target ? maximum : before.value(QLatin1String(strip.name)));
        if (QLineEdit *edit = volumeEdit(strip.name))
            QCOMPARE(edit->text(), target ? shown : QString());
    }
}

void TestHomeWindow::fxTextNamesPreset_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("fx1");
    QTest::addColumn<QString>("fx2");

    // The name of preset 6, which both strips show after the reload; a row expects it wherever
    // onFxText must change nothing.
    const QString hall = QStringLiteral("厅堂 1");
    // The user number is the value less 20, so 25 reads as user 5 and 40 as user 20; 20 and 41
    // have names of their own.
    QTest::newRow("FX1 user 5") << 25 << 9 << "用户 - 5" << hall;
    QTest::newRow("FX1 user 20") << 40 << 9 << "用户 - 20" << hall;
    QTest::newRow("FX1 small room") << 3 << 9 << "小房间 1" << hall;
    QTest::newRow("FX2 party house") << 41 << 10 << hall << "PARTY HOUSE1";
    QTest::newRow("FX2 meeting") << 20 << 10 << hall << "会议";
    QTest::newRow("aux number") << 5 << 11 << hall << hall;
    QTest::newRow("input number") << 5 << 0 << hall << hall;
}

// Both returns show preset 6 from the tables; onFxText renames one of them.
void TestHomeWindow::fxTextNamesPreset()
{
    QFETCH(int, value);
    QFETCH(int, channel);
    QFETCH(QString, fx1);
    QFETCH(QString, fx2);

    AllData::AllChData[9].fxPreset = 6;
    AllData::AllChData[10].fxPreset = 6;
    page->refreshAll();
    page->onFxText(value, channel);

    QCOMPARE(modeText("widget_F1"), fx1);
    QCOMPARE(modeText("widget_F2"), fx2);
    QCOMPARE(strip("widget_F1")->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("效果1"));
    QCOMPARE(strip("widget_F2")->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("效果2"));
    // The call changes the shown text alone; the stored preset stays 6.
    QCOMPARE(int(AllData::AllChData[9].fxPreset), 6);
    QCOMPARE(int(AllData::AllChData[10].fxPreset), 6);
}

void TestHomeWindow::refreshAllSetsMeterCaptionsAndRanges_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::newRow("CH1") << 0 << "1";
    QTest::newRow("CH2") << 1 << "2";
    QTest::newRow("CH3") << 2 << "3";
    QTest::newRow("CH4") << 3 << "4";
    QTest::newRow("CH5") << 4 << "5";
    QTest::newRow("CH6") << 5 << "6";
    QTest::newRow("line input") << 6 << "ST";
    QTest::newRow("sound card") << 7 << "C1";
    QTest::newRow("bluetooth") << 8 << "B1";
    QTest::newRow("FX1") << 9 << "1";
    QTest::newRow("FX2") << 10 << "2";
    QTest::newRow("AUX1") << 11 << "A1";
    QTest::newRow("AUX2") << 12 << "A2";
    QTest::newRow("AUX3") << 13 << "A3";
    QTest::newRow("AUX4") << 14 << "A4";
    QTest::newRow("AUX5") << 15 << "A5";
    QTest::newRow("AUX6") << 16 << "A6";
    QTest::newRow("main") << 17 << "M";
}

// A page meter paints like a fresh meter of its size given the caption and
// the range 0 to 11. The meter bar stays hidden, so its layout never sizes
// the meters: the test gives them one size.
void TestHomeWindow::refreshAllSetsMeterCaptionsAndRanges()
{
    QFETCH(int, number);
    QFETCH(QString, caption);

    // Both parameters are auto because the two meter classes go through the same steps. A failed
    // QVERIFY leaves just the lambda, but the test still counts as failed.
    auto check = [&caption](auto *meter, auto &reference) {
        QVERIFY(meter);
        meter->resize(40, 200);
        paintedMeter(meter);   // the first paint polishes the meter
        reference.resize(meter->size());
        // Painted before the settings so that the next check can prove they alter the picture;
        // otherwise equal images would say nothing about caption or range.
        const QImage untouched = paintedMeter(&reference);
        reference.setText(caption);
        reference.setMaxValue(11);
        reference.setMinValue(0);
        const QImage expected = paintedMeter(&reference);
        QVERIFY(expected != untouched);
        QCOMPARE(paintedMeter(meter), expected);
    };
    // Numbers 6 to 10 and 17 have NewVumeter2 meters; 0 to 5 and 11 to 16 have NewVumeter1.
    const bool stereo = (number >= 6 && number <= 10) || number == 17;
    if (stereo) {
        NewVumeter2 reference;
        check(page->getLevel_2_Object(number), reference);
    } else {
        NewVumeter1 reference;
        check(page->getLevel_1_Object(number), reference);
    }
}

void TestHomeWindow::refreshAllShowsLinks()
{
    // A link is entered in both directions, 0 to 1 and 1 to 0.
    AllData::LinkPartner[0] = 1;
    AllData::LinkPartner[1] = 0;
    page->refreshAll();

    const QString pair1 = QStringLiteral("通道3<联调>通道4");
    const QString pair2 = QStringLiteral("通道5<联调>通道6");
    const QString pair3 = QStringLiteral("通道7<联调>通道8");
    // Both buttons of a pair carry the pair's text, linked or not; the link itself shows in the
    // frame's colour.
    const QString expected[] = {pair1, pair1, pair2, pair2, pair3, pair3};
    for (int n = 1; n <= 6; ++n) {
        auto *button = page->findChild<QToolButton *>(QStringLiteral("toolButton_Link%1").arg(n));
        QCOMPARE(button->text(), expected[n - 1]);
    }

    // The strings are compared whole, spaces included. The linked pair has an opaque background,
    // the unlinked one the same colour with alpha 0.
    QCOMPARE(page->getLinkFrameObj(0)->styleSheet(),
             QStringLiteral("#frame_Link_1{                        border:0px;                        "
                            "background-color: rgb(185, 107, 28);}"));
    QCOMPARE(page->getLinkFrameObj(1)->styleSheet(),
             QStringLiteral("#frame_Link_2{                        border:0px;                        "
                            "background-color: rgba(185, 107, 28, 0);}"));
    QCOMPARE(page->getLinkFrameObj(2)->objectName(), QStringLiteral("frame_Link_3"));
}

void TestHomeWindow::gettersRefuseOtherNumbers()
{
    // Each getter refuses the other's numbers: 6 and 17 are stereo, 5 and 11 are not. Link frames
    // are numbered 0 to 2.
    QVERIFY(!page->getLevel_1_Object(6));
    QVERIFY(!page->getLevel_1_Object(17));
    QVERIFY(!page->getLevel_1_Object(-1));
    QVERIFY(!page->getLevel_2_Object(5));
    QVERIFY(!page->getLevel_2_Object(11));
    QVERIFY(!page->getLinkFrameObj(3));
    QCOMPARE(page->getLevel_1_Object(11)->objectName(), QStringLiteral("widget_OUT_1"));
    QCOMPARE(page->getLevel_2_Object(17)->objectName(), QStringLiteral("widget_LEV_MAIN"));
}

QTEST_MAIN(TestHomeWindow)
#include "tst_homewindow.moc"
