/*
 * Drives an LHPassView through its widgets and compares the row in AllData::AllChData, the widgets
 * and chart that should follow it, and the sigDataChange signals caught by a spy. A test that
 * needs certain stored values writes them first and then calls open(), because loading a channel
 * reads its row. Only after that does it act on a slider, entry, list or chart. init() drops the
 * view and clears the global tables before each test, so no values carry over. messages() and
 * payloadOf() turn the caught signals into the numbers and bytes that the data rows list.
 */
#include "SHOW/editors/lhpassview.h"
#include "SHOW/editors/peqview.h"
#include "share/ops.h"
#include "support/eqeditorkit.h"
#include "support/typinglocale.h"
#include "widgets/chartview.h"
#include "widgets/cs_slider.h"
#include "widgets/dlistview.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <memory>

// The high/low cut editor: what it shows of a record, what the sliders,
// entries, type lists and the chart's two cut handles write and send.
using namespace EqEditorKit;

namespace {

// About 1000 x log10(hz / 20) / 3, the slider position of a corner.
int positionOf(double hz)
{
    // The cast cuts the fraction off: 200 Hz gives 333.3 and so 333, 2000 Hz gives 666.7 and so
    // 666. The view may round the other way, which is why comparisons with this result allow a
    // difference of 1.
    return int(1000 * std::log10(hz / 20) / 3);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each one and
// before each data row. The helpers further down are plain members, so they are not taken for
// tests.
class TestLHPassView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void showsTheRecord();
    void typeListsUseTheStyledPopup();
    void refreshBeforeAChannelDoesNothing();
    void slider_data();
    void slider();
    void sliderSelectsOnEveryChart();
    void entry_data();
    void entry();
    void focusAloneSendsNothing();
    void entryLeftWithoutANumber_data();
    void entryLeftWithoutANumber();
    void typeChoice_data();
    void typeChoice();
    void loadingAnotherTypeSendsNothing();
    void typeNotOfferedIsNoChoice();
    void chartDragOfCutHandle();
    void chartBandItemsIgnored();

private:
    void open(quint8 type, quint8 index, int points, bool show = true);
    // The helpers find widgets by object name, so renaming one in the form makes findChild return
    // null here. slider(name) and entry(name) are overloads of the test slots slider() and
    // entry(), told apart by their argument.
    CS_Slider *slider(const char *name) const { return view->findChild<CS_Slider *>(QLatin1String(name)); }
    QLineEdit *entry(const char *name) const { return view->findChild<QLineEdit *>(QLatin1String(name)); }
    QComboBox *typeBox(const char *name) const { return view->findChild<QComboBox *>(QLatin1String(name)); }
    Chartview *chart() const { return view->findChild<Chartview *>(QStringLiteral("chartWidget")); }

    // The view under test and the spy on its signal. Members are destroyed in reverse order, so
    // the spy goes before the view it watches; init() keeps the same order.
    std::unique_ptr<LHPassView> view;
    std::unique_ptr<QSignalSpy> sent;
};

void TestLHPassView::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant and needs their types known to the meta-type
    // system, so this has to run before the first spy is made.
    qRegisterMetaType<MessageCtl>("MessageCtl");
}

void TestLHPassView::init()
{
    sent.reset();
    view.reset();
    // The tables are global and outlive the view. Without clearing, a frequency or type stored by
    // one test or data row would show up in the next.
    clearTables();
}

// Builds a view on the given channel; points is the number of EQ bands its chart gets. Tests that
// move the keyboard focus or use the mouse need the window shown and active. With show false the
// window stays hidden, which is enough for lists and for signals emitted by hand.
void TestLHPassView::open(quint8 type, quint8 index, int points, bool show)
{
    view = std::make_unique<LHPassView>();
    view->setChannel(makeChannelId(type, index), points);
    if (show) {
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    // The spy is attached last, so it counts only what happens after the channel is loaded and the
    // window is up.
    sent = std::make_unique<QSignalSpy>(view.get(), &LHPassView::sigDataChange);
}

void TestLHPassView::showsTheRecord()
{
    ChannelData &r = AllData::AllChData[9];   // FX1
    // The row is filled before open(), since the view copies it into its widgets when the channel
    // is set. Low and high cut get different values, so a mix-up of the two sides shows.
    r.lowCutFreq = 200;
    r.lowCutType = 4;
    r.highCutFreq = 2000;
    r.highCutType = 6;
    r.bandGain[0] = 240;
    r.bandType[1] = 2;
    open(FX, 0, 5);

    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("label_LCut"))->text(), QString::fromUtf8("低切(Hz):"));
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("label_HCut"))->text(), QString::fromUtf8("高切(Hz):"));
    QCOMPARE(entry("lineEdit_LF")->text(), QStringLiteral("200"));
    QCOMPARE(entry("lineEdit_HF")->text(), QStringLiteral("2000"));
    // The stored type is the index in the list: 4 is the fifth item, 6 the seventh and last.
    QCOMPARE(typeBox("comboBox_L_T")->currentText(), QStringLiteral("Bworth-24dB"));
    QCOMPARE(typeBox("comboBox_H_T")->currentText(), QStringLiteral("Lnkwtz-24dB"));
    QVERIFY(std::abs(slider("slider_L_F")->value() - positionOf(200)) <= 1);
    QVERIFY(std::abs(slider("slider_H_F")->value() - positionOf(2000)) <= 1);

    const EqChartData data = chart()->eqData();
    QCOMPARE(data.bandCount, 5);
    // The chart gets converted values, not the stored ones: a band gain of 240 arrives as 6.0.
    QCOMPARE(data.gain[0], 6.0f);
    QCOMPARE(data.type[1], 2);
    QCOMPARE(data.lowCutHz, 200.0f);
    QCOMPARE(data.highCutType, 6);
    // Loading a channel must not select an item on the chart; that is left to the user's actions.
    QCOMPARE(chart()->selected(), int(Chartview::NoItem));
}

void TestLHPassView::typeListsUseTheStyledPopup()
{
    open(CH, 0, 15, false);
    // The order matters as much as the names, because the list index is what gets stored as the
    // type. Moving an item would change the meaning of stored records.
    const QStringList expected = {"Bypass", "Bworth-12dB", "Bessel-12dB", "Lnkwtz-12dB",
                                  "Bworth-24dB", "Bessel-24dB", "Lnkwtz-24dB"};
    for (const char *name : {"comboBox_L_T", "comboBox_H_T"}) {
        QComboBox *box = typeBox(name);
        QStringList names;
        for (int n = 0; n < box->count(); ++n)
            names << box->itemText(n);
        QCOMPARE(names, expected);
        QVERIFY(qobject_cast<DListView *>(box->view()));
        // The popup is the window around the list, reached as the parent of the box's view, so the
        // attribute is looked for there and not on the list itself.
        QVERIFY(box->view()->parentWidget()->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(box->view()->itemDelegate());
    }
}

void TestLHPassView::refreshBeforeAChannelDoesNothing()
{
    // Made directly and not with open(), which would set a channel. Without one, refresh() has no
    // row to read and must leave the title and the entry as the form made them.
    LHPassView fresh;
    QSignalSpy spy(&fresh, &LHPassView::sigDataChange);
    fresh.refresh();
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(fresh.findChild<QLineEdit *>(QStringLiteral("lineEdit_LF"))->text(), QStringLiteral("70"));
    // Channels without a row are refused.
    fresh.setChannel(makeChannelId(DCA, 0), 15);
    fresh.setChannel(makeChannelId(CH, 6), 15);
    // Both refused calls leave the id at 0, the value of a view without a channel, so a later
    // refresh() still has nothing to load.
    QCOMPARE(fresh.channel(), ChannelId(0));
    QCOMPARE(spy.size(), 0);
}

// The payload is 04, the parameter (04 low cut, 05 high cut), channel type, channel index, then
// the frequency with its low byte first. Position 500 gives 20 x 1000^0.5 = 632.46, stored as 632,
// which is 0x0278 and goes out as 78 02. 20000 is 0x4E20 and goes out as 20 4E. The message column
// holds the operation, channel type, index and a fourth number, -1 for frequencies set by slider
// or entry.
void TestLHPassView::slider_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("hz");
    QTest::addColumn<QList<int>>("message");
    QTest::addColumn<QByteArray>("payload");
    // About 20 x 1000^(p / 1000) Hz; the ends exactly 20 and 20000.
    QTest::newRow("high cut to 500") << "slider_H_F" << 500 << 0 << 632
                                     << QList<int>{Op::HighCutFreq, CH, 0, -1} << QByteArray::fromHex("040501007802");
    QTest::newRow("low cut to 500") << "slider_L_F" << 500 << 0 << 632
                                    << QList<int>{Op::LowCutFreq, CH, 0, -1} << QByteArray::fromHex("040401007802");
    QTest::newRow("low cut to 1000") << "slider_L_F" << 1000 << 0 << 20000
                                     << QList<int>{Op::LowCutFreq, CH, 0, -1} << QByteArray::fromHex("04040100204e");
    QTest::newRow("high cut to 0") << "slider_H_F" << 0 << 0 << 20
                                   << QList<int>{Op::HighCutFreq, CH, 0, -1} << QByteArray::fromHex("040501001400");
}

void TestLHPassView::slider()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(int, row);
    QFETCH(int, hz);
    QFETCH(QList<int>, message);
    QFETCH(QByteArray, payload);
    open(CH, 0, 15);
    CS_Slider *s = slider(name.toLatin1().constData());
    // Press, move and release imitate the user's drag. A plain setValue() would not emit
    // sliderMoved, which Qt sends only while the slider is down.
    s->setSliderDown(true);
    s->setSliderPosition(position);
    s->setSliderDown(false);

    const bool high = name == QLatin1String("slider_H_F");
    const ChannelData &r = AllData::AllChData[row];
    QCOMPARE(int(high ? r.highCutFreq : r.lowCutFreq), hz);
    QCOMPARE(entry(high ? "lineEdit_HF" : "lineEdit_LF")->text(), QString::number(hz));
    QCOMPARE(chart()->selected(), int(high ? Chartview::HighCutItem : Chartview::LowCutItem));
    QCOMPARE(high ? chart()->eqData().highCutHz : chart()->eqData().lowCutHz, float(hz));
    // Exactly one message for the whole gesture: press and release must not add their own.
    QCOMPARE(messages(*sent), QList<QList<int>>{message});
    QCOMPARE(payloadOf(*sent, 0), payload);
}

// The selection is one for all charts: the EQ editor's chart follows.
void TestLHPassView::sliderSelectsOnEveryChart()
{
    PeqView peq;
    peq.setChannel(makeChannelId(CH, 0), 8);
    Chartview *peqChart = peq.findChild<Chartview *>(QStringLiteral("chartView"));
    // Checked before the move, so the high cut selected later can only come from the slider in the
    // other view.
    QCOMPARE(peqChart->selected(), int(Chartview::NoItem));
    open(CH, 0, 15);
    slider("slider_H_F")->setSliderDown(true);
    slider("slider_H_F")->setSliderPosition(300);
    slider("slider_H_F")->setSliderDown(false);
    QCOMPARE(peqChart->selected(), int(Chartview::HighCutItem));
}

// Each row gives the text typed, the frequency to be stored and the slider position that goes with
// it. Results lie within 20 to 20000, so the lower end pairs with position 0 and the upper with
// 1000. The channel is the third AUX, seen as 05 02 in the payloads.
void TestLHPassView::entry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("message");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("locale");
    // Typed signs and digits need not be ASCII: U+2212 counts as a minus, so this is -20 and is
    // raised to 20. The full-width row below reads as -10.5 and ends at 20 too.
    QTest::newRow("minus sign -20") << "lineEdit_LF" << QString::fromUtf8("\u221220") << 20 << 0
                                    << QList<int>{Op::LowCutFreq, AUX, 2, -1}
                                    << QByteArray::fromHex("040405021400") << QString();
    QTest::newRow("full-width -10.5") << "lineEdit_HF" << QString::fromUtf8("\uFF0D\uFF11\uFF10\uFF0E\uFF15") << 20
                                      << 0 << QList<int>{Op::HighCutFreq, AUX, 2, -1}
                                      << QByteArray::fromHex("040505021400") << QString();
    // A typed number of hertz keeps its point and sign: rounded, then clamped.
    QTest::newRow("100.7 rounds to 101") << "lineEdit_LF" << "100.7" << 101 << positionOf(101)
                                         << QList<int>{Op::LowCutFreq, AUX, 2, -1}
                                         << QByteArray::fromHex("040405026500") << QString();
    // The half goes up: 99.5 becomes 100, sent as 64 00. Cutting the fraction off would give 99.
    QTest::newRow("99.5 rounds to 100") << "lineEdit_LF" << "99.5" << 100 << positionOf(100)
                                        << QList<int>{Op::LowCutFreq, AUX, 2, -1}
                                        << QByteArray::fromHex("040405026400") << QString();
    QTest::newRow("5000.4 rounds to 5000") << "lineEdit_HF" << "5000.4" << 5000 << positionOf(5000)
                                           << QList<int>{Op::HighCutFreq, AUX, 2, -1}
                                           << QByteArray::fromHex("040505028813") << QString();
    QTest::newRow("-80 clamps to 20") << "lineEdit_HF" << "-80" << 20 << 0 << QList<int>{Op::HighCutFreq, AUX, 2, -1}
                                      << QByteArray::fromHex("040505021400") << QString();
    QTest::newRow("ideographic full stop 120.6") << "lineEdit_LF" << QString::fromUtf8("120\u30026") << 121
                                                 << positionOf(121) << QList<int>{Op::LowCutFreq, AUX, 2, -1}
                                                 << QByteArray::fromHex("040405027900") << QString();
    QTest::newRow("-20") << "lineEdit_LF" << "-20" << 20 << 0 << QList<int>{Op::LowCutFreq, AUX, 2, -1}
                         << QByteArray::fromHex("040405021400") << QString();
    QTest::newRow("full-width 12000") << "lineEdit_HF" << QString::fromUtf8("\uFF11\uFF12\uFF10\uFF10\uFF10")
                                      << 12000 << positionOf(12000) << QList<int>{Op::HighCutFreq, AUX, 2, -1}
                                      << QByteArray::fromHex("04050502e02e") << QString();
    // Above the range: 50000 is lowered to 20000, so the slider stands at its end.
    QTest::newRow("50000") << "lineEdit_LF" << "50000" << 20000 << 1000 << QList<int>{Op::LowCutFreq, AUX, 2, -1}
                           << QByteArray::fromHex("04040502204e") << QString();
    QTest::newRow("5") << "lineEdit_HF" << "5" << 20 << 0 << QList<int>{Op::HighCutFreq, AUX, 2, -1}
                       << QByteArray::fromHex("040505021400") << QString();
    QTest::newRow("2000") << "lineEdit_HF" << "2000" << 2000 << positionOf(2000)
                          << QList<int>{Op::HighCutFreq, AUX, 2, -1} << QByteArray::fromHex("04050502d007")
                          << QString();
    // A group separator is refused as a letter is, in every locale: the
    // digits typed make the number.
    for (const QString &locale : TypingLocale::names()) {
        const QByteArray in = " in " + locale.toLatin1();
        // The expected value is the same for each locale. Were the comma read as a decimal point,
        // 12,000 would be 12 and end at 20, so the row would fail. The locale is part of the row
        // name to tell the rows apart.
        QTest::newRow("12,000" + in) << "lineEdit_HF" << "12,000" << 12000 << positionOf(12000)
                                     << QList<int>{Op::HighCutFreq, AUX, 2, -1} << QByteArray::fromHex("04050502e02e")
                                     << locale;
        QTest::newRow("1,000" + in) << "lineEdit_LF" << "1,000" << 1000 << positionOf(1000)
                                    << QList<int>{Op::LowCutFreq, AUX, 2, -1} << QByteArray::fromHex("04040502e803")
                                    << locale;
        QTest::newRow("1,234" + in) << "lineEdit_HF" << "1,234" << 1234 << positionOf(1234)
                                    << QList<int>{Op::HighCutFreq, AUX, 2, -1} << QByteArray::fromHex("04050502d204")
                                    << locale;
        QTest::newRow("1,000 with a full-width comma" + in)
            << "lineEdit_LF" << QString::fromUtf8("1\uFF0C000") << 1000 << positionOf(1000)
            << QList<int>{Op::LowCutFreq, AUX, 2, -1} << QByteArray::fromHex("04040502e803") << locale;
    }
}

void TestLHPassView::entry()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, hz);
    QFETCH(int, position);
    QFETCH(QList<int>, message);
    QFETCH(QByteArray, payload);
    QFETCH(QString, locale);
    // Set up before open(), so the view is created and typed into under this locale; the object
    // lives until the test function ends.
    const TypingLocale::Default typing(locale);
    open(AUX, 2, 15);
    QLineEdit *e = entry(name.toLatin1().constData());
    e->setFocus();
    typeInto(e, typed);
    // Leaving the entry afterwards sends nothing more.
    slider("slider_L_F")->setFocus();

    const bool high = name == QLatin1String("lineEdit_HF");
    // Row 13 belongs to the third AUX channel, since AUX starts at row 11.
    const ChannelData &r = AllData::AllChData[13];
    QCOMPARE(int(high ? r.highCutFreq : r.lowCutFreq), hz);
    QCOMPARE(e->text(), QString::number(hz));
    // The slider has 1000 steps for the whole range, so it only comes near the frequency. The
    // entry and the row must hold the exact number.
    QVERIFY(std::abs(slider(high ? "slider_H_F" : "slider_L_F")->value() - position) <= 1);
    QCOMPARE(chart()->selected(), int(high ? Chartview::HighCutItem : Chartview::LowCutItem));
    QCOMPARE(high ? chart()->eqData().highCutHz : chart()->eqData().lowCutHz, float(hz));
    QCOMPARE(messages(*sent), QList<QList<int>>{message});
    QCOMPARE(payloadOf(*sent, 0), payload);
}

// Moving through the entries without typing must not store their text. The 10 lies below the lower
// limit of 20, so an entry that stored on losing focus would turn it into 20 and the comparison
// would catch it.
void TestLHPassView::focusAloneSendsNothing()
{
    AllData::AllChData[0].lowCutFreq = 10;   // not what the entry would store
    open(CH, 0, 15);
    entry("lineEdit_LF")->setFocus();
    entry("lineEdit_HF")->setFocus();
    slider("slider_L_F")->setFocus();
    QCOMPARE(int(AllData::AllChData[0].lowCutFreq), 10);
    QCOMPARE(sent->size(), 0);
}

void TestLHPassView::entryLeftWithoutANumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    // The way of leaving travels as an int, like the enum values in the other data tables, and is
    // cast back to Leave in the test.
    QTest::addColumn<int>("leave");
    QTest::newRow("low cut emptied, Return") << "lineEdit_LF" << "" << int(Leave::Return);
    QTest::newRow("low cut emptied, clicked away") << "lineEdit_LF" << "" << int(Leave::Click);
    QTest::newRow("high cut emptied, Enter") << "lineEdit_HF" << "" << int(Leave::Enter);
    QTest::newRow("high cut letters, Return") << "lineEdit_HF" << "abc" << int(Leave::Return);
    QTest::newRow("low cut a dash, Return") << "lineEdit_LF" << "-" << int(Leave::Return);
    QTest::newRow("high cut a point, clicked away") << "lineEdit_HF" << "." << int(Leave::Click);
}

// An entry left without a number shows the stored frequency again and
// sends nothing.
void TestLHPassView::entryLeftWithoutANumber()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    AllData::AllChData[13].lowCutFreq = 200;
    AllData::AllChData[13].highCutFreq = 2000;
    open(AUX, 2, 15);
    QLineEdit *e = entry(name.toLatin1().constData());
    // The text is taken from the entry itself after loading, so the test asks for exactly what was
    // shown before, 200 or 2000.
    const QString shown = e->text();
    // A copy of the tables as a whole: it also catches a write to another row or field, not only
    // to the frequency being edited.
    const QByteArray before = tables();

    typeAndLeave(e, typed, Leave(leave), slider("slider_L_F"));

    QCOMPARE(e->text(), shown);
    QCOMPARE(tables(), before);
    QCOMPARE(sent->size(), 0);
}

// The fourth number of the message tells the sides apart here, 2 for the low cut and 3 for the
// high cut. The payload ends in a single byte, the type itself.
void TestLHPassView::typeChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("message");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("low cut Bworth-24dB") << "comboBox_L_T" << 4 << QList<int>{Op::LowCutType, CH, 1, 2}
                                         << QByteArray::fromHex("0402010104");
    QTest::newRow("high cut Lnkwtz-12dB") << "comboBox_H_T" << 3 << QList<int>{Op::HighCutType, CH, 1, 3}
                                          << QByteArray::fromHex("0403010103");
    QTest::newRow("low cut Bypass") << "comboBox_L_T" << 0 << QList<int>{Op::LowCutType, CH, 1, 2}
                                    << QByteArray::fromHex("0402010100");
}

// The type goes into the shown channel's own row, whatever the list index.
void TestLHPassView::typeChoice()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QList<int>, message);
    QFETCH(QByteArray, payload);
    // Both start at 6, which no data row chooses. A combo box reports only a change of index, so
    // choosing the type already shown would send nothing.
    AllData::AllChData[1].lowCutType = 6;
    AllData::AllChData[1].highCutType = 6;
    open(CH, 1, 15);
    QByteArray expected = tables();
    const bool high = name == QLatin1String("comboBox_H_T");
    // The second channel's row starts one ChannelData into the tables; the type is byte 97 of the
    // row for the low cut and byte 105 for the high cut. Changing this one byte in the copy states
    // that all others stay as they were. A new field in front of these moves the offsets.
    expected[int(sizeof(ChannelData)) + (high ? 105 : 97)] = char(type);

    typeBox(name.toLatin1().constData())->setCurrentIndex(type);
    QCOMPARE(tables(), expected);
    QCOMPARE(high ? chart()->eqData().highCutType : chart()->eqData().lowCutType, type);
    QCOMPARE(messages(*sent), QList<QList<int>>{message});
    QCOMPARE(payloadOf(*sent, 0), payload);
}

// Loading a channel whose types differ from the lists' shows them and sends
// nothing, as does an equal type and a refresh after the record changed.
void TestLHPassView::loadingAnotherTypeSendsNothing()
{
    // The first two channels share low-cut type 2, so the switch between them leaves that list's
    // index alone. The third has 5, so its list moves from 2 to 5 and signals a change, which must
    // not be taken for the user's choice.
    AllData::AllChData[0].lowCutType = 2;
    AllData::AllChData[1].lowCutType = 2;
    AllData::AllChData[2].lowCutType = 5;
    AllData::AllChData[2].highCutType = 3;
    open(CH, 0, 15);
    QCOMPARE(sent->size(), 0);
    view->setChannel(makeChannelId(CH, 1), 15);
    QCOMPARE(sent->size(), 0);
    const QByteArray before = tables();
    view->setChannel(makeChannelId(CH, 2), 15);
    QCOMPARE(sent->size(), 0);
    QCOMPARE(tables(), before);
    QCOMPARE(typeBox("comboBox_L_T")->currentIndex(), 5);
    QCOMPARE(typeBox("comboBox_H_T")->currentIndex(), 3);
    QCOMPARE(chart()->eqData().lowCutType, 5);

    // Changed directly in the table, as if from elsewhere. refresh() has to bring the 1 into the
    // list and chart, not write the list's old 5 back.
    AllData::AllChData[2].lowCutType = 1;
    view->refresh();
    QCOMPARE(sent->size(), 0);
    QCOMPARE(int(AllData::AllChData[2].lowCutType), 1);
    QCOMPARE(typeBox("comboBox_L_T")->currentIndex(), 1);
    QCOMPARE(chart()->eqData().lowCutType, 1);

    // The user's choice afterwards is stored and sent.
    typeBox("comboBox_L_T")->setCurrentIndex(4);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::LowCutType, CH, 2, 2}}));
    QCOMPARE(int(AllData::AllChData[2].lowCutType), 4);
}

// A stored type beyond the list's seven leaves it without an item: nothing
// is written (no -1 or 255) and nothing sent; the chart draws the type.
void TestLHPassView::typeNotOfferedIsNoChoice()
{
    // The first channel starts at a valid 3, so loading the AUX channel moves the low-cut list
    // from 3 to -1 and signals a change. Stored as a byte, that -1 would become 255 and overwrite
    // the 9.
    AllData::AllChData[0].lowCutType = 3;
    AllData::AllChData[11].lowCutType = 9;
    AllData::AllChData[11].highCutType = 200;
    open(CH, 0, 15);
    const QByteArray before = tables();
    view->setChannel(makeChannelId(AUX, 0), 15);
    QCOMPARE(typeBox("comboBox_L_T")->currentIndex(), -1);
    QCOMPARE(typeBox("comboBox_H_T")->currentIndex(), -1);
    QCOMPARE(tables(), before);
    QCOMPARE(sent->size(), 0);
    QCOMPARE(chart()->eqData().lowCutType, 9);
}

// Dragging the low-cut handle: every step is stored and sent with value 4;
// slider and entry follow.
void TestLHPassView::chartDragOfCutHandle()
{
    // The handle sits at the stored frequency, so the drag has to start at 100 Hz to catch it.
    AllData::AllChData[17].lowCutFreq = 100;
    open(MAIN, 0, 15);
    Chartview *c = chart();
    const QPoint from = chartPoint(c, 100, 0);
    // The handle follows the frequency only, whatever the height.
    drag(c, from, {chartPoint(c, 150, 6), chartPoint(c, 400, 6)});
    QCOMPARE(c->selected(), int(Chartview::LowCutItem));

    const int hz = AllData::AllChData[17].lowCutFreq;
    // A pixel covers several hertz, so the drop lands near 400 and not exactly on it. The checks
    // below therefore use the value stored, not 400.
    QVERIFY2(std::abs(hz - 400) < 10, qPrintable(QString::number(hz)));
    QCOMPARE(entry("lineEdit_LF")->text(), QString::number(hz));
    QCOMPARE(slider("slider_L_F")->value(), c->cutSliderPosition(0));
    QVERIFY(std::abs(slider("slider_L_F")->value() - positionOf(hz)) <= 1);
    // Two moves give two messages; pressing and releasing add none.
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::LowCutFreq, MAIN, 0, 4}, {Op::LowCutFreq, MAIN, 0, 4}}));
    // The second message carries the final frequency, low byte first: 400 would be 0x0190, sent as
    // 90 01. It must match the value left in the row.
    QCOMPARE(payloadOf(*sent, 1), QByteArray::fromHex("04040a00") + char(hz & 0xFF) + char(hz >> 8));
}

void TestLHPassView::chartBandItemsIgnored()
{
    open(CH, 0, 15, false);
    const QByteArray before = tables();
    // The chart's signal also reports band items, and this view handles only the two cuts. The
    // signal is emitted by hand with an id made for a band, so a handler that skipped the check of
    // the item would write to the tables or send a message.
    GEQ_Param p;
    p.gain = 3;
    p.q = 1;
    p.id = GEQ_Param::makeId(2, 700);
    emit chart()->valueChange(p);
    QCOMPARE(tables(), before);
    QCOMPARE(sent->size(), 0);
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestLHPassView)
#include "tst_lhpassview.moc"
