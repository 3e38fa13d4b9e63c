/*
 * Drives a PeqView through its child widgets and checks the places an edit has to reach: the
 * record in the AllData tables, the other controls of the band, the chart's data and the
 * sigDataChange messages. init() drops the old editor and resets the tables before each row;
 * open() then builds an editor for one channel and attaches the spy. Expected values rest on the
 * state clearTables() leaves, with each band at gain 180 (0 dB), Q 10 (1.0) and 1000 Hz. Tests
 * that need other values write them into the record before open(), or call refresh() after it.
 * Several tests compare a snapshot of all tables to show that nothing was written.
 */
#include "SHOW/editors/peqview.h"
#include "share/ops.h"
#include "support/eqeditorkit.h"
#include "support/messageboxanswer.h"
#include "support/typinglocale.h"
#include "widgets/chartview.h"
#include "widgets/cs_slider.h"
#include "widgets/ddoublespinbox.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The parametric EQ editor on its own: what it shows of a record, what each
// control writes into the record and which message it sends.
using namespace EqEditorKit;

namespace {

// The editor's titles and labels are Chinese, so the expected strings are decoded explicitly as
// UTF-8.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TestPeqView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void columnsAndTitles_data();
    void columnsAndTitles();
    void showsTheRecord();
    void unshownValuesStayStored();
    void refusesChannelsWithoutEq_data();
    void refusesChannelsWithoutEq();

    void typedGain_data();
    void typedGain();
    void typedFrequency_data();
    void typedFrequency();
    void typedQ_data();
    void typedQ();
    void focusAloneSendsNothing();
    void entryLeftWithoutANumber_data();
    void entryLeftWithoutANumber();
    void pasteFromTheContextMenu_data();
    void pasteFromTheContextMenu();
    void destroyedWithAFocusedEntry_data();
    void destroyedWithAFocusedEntry();
    void gainSlider();
    void allPassKeepsItsGain();
    void typeChanges();
    void typeListOpensOnRelease();
    void eqSwitch();

    void chartDragOfBand();
    void chartRightDragTruncatesQ_data();
    void chartRightDragTruncatesQ();
    void chartDragOfAllPassBand();
    void chartItemsOutsideTheBandsIgnored_data();
    void chartItemsOutsideTheBandsIgnored();
    void hoverChangesNothing();

    void resetLinkedInput();
    void resetDigitalInput();
    void resetUnpairedLink_data();
    void resetUnpairedLink();
    void resetSendsForTheResetChannel();

private:
    // A shown editor of (type, index) with bandCount bands, its messages spied.
    void open(quint8 type, quint8 index, int bandCount, bool show = false);
    // Widget names count bands from 1 and the tests from 0, so band 4 finds "lineEdit_Gain5". A
    // name that matches nothing gives a null pointer.
    template <class T>
    T *child(const char *name, int band) const
    {
        return view->findChild<T *>(QString::fromLatin1(name) + QString::number(band + 1));
    }
    QLineEdit *gainEntry(int band) const { return child<QLineEdit>("lineEdit_Gain", band); }
    QLineEdit *frequencyEntry(int band) const { return child<QLineEdit>("lineEdit_F", band); }
    DDoubleSpinBox *qBox(int band) const { return child<DDoubleSpinBox>("doubleSpinBox_Q", band); }
    CS_Slider *slider(int band) const { return child<CS_Slider>("verticalSlider_G", band); }
    QComboBox *typeBox(int band) const { return child<QComboBox>("comboBox_PEQ_TYPE", band); }
    Chartview *chart() const { return view->findChild<Chartview *>(QStringLiteral("chartView")); }
    QToolButton *button(const char *name) const { return view->findChild<QToolButton *>(QLatin1String(name)); }

    // Declared before the spy, so the spy is destroyed first and never outlives the editor it
    // listens to.
    std::unique_ptr<PeqView> view;
    std::unique_ptr<QSignalSpy> sent;
};

void TestPeqView::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, which needs the message type registered
    // before the first spy is made.
    qRegisterMetaType<MessageCtl>("MessageCtl");
    // The reset box uses this string as its title; resetLinkedInput() compares it.
    AllData::Model = QStringLiteral("TV6-4");
}

void TestPeqView::init()
{
    // The spy goes first, then the editor, and only then are the tables cleared, so nothing an old
    // editor does while it is destroyed can end up in the fresh tables.
    sent.reset();
    view.reset();
    clearTables();
}

void TestPeqView::open(quint8 type, quint8 index, int bandCount, bool show)
{
    view = std::make_unique<PeqView>();
    view->setChannel(makeChannelId(type, index), bandCount);
    // Tests of focus, popups and chart drags ask for a shown window, because widgets take the
    // focus only in an active one. The others work on a hidden editor.
    if (show) {
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    // Attached last, so the first load is not counted. A setChannel() or refresh() called later by
    // a test runs under the spy, as in columnsAndTitles() and typeChanges().
    sent = std::make_unique<QSignalSpy>(view.get(), &PeqView::sigDataChange);
}

void TestPeqView::columnsAndTitles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("typeNames");   // empty: no type lists
    // The position of a name in the list is the type number stored in the record: 0 is PEQ, 1 and
    // 2 are the low and high shelf.
    const QStringList three = {"PEQ", text("低架"), text("高架")};
    // The outputs AUX and MAIN add the two all-pass types, 3 and 4; inputs stop at 2.
    const QStringList five = three + QStringList{text("全通90°"), text("全通180°")};
    // Input titles start at number 3: index 0 is shown as 3 and index 5 as 8.
    QTest::newRow("CH1") << int(CH) << 0 << 8 << text("均衡器  通道3") << three;
    QTest::newRow("CH6") << int(CH) << 5 << 8 << text("均衡器  通道8") << three;
    QTest::newRow("line input") << int(ST) << 0 << 15 << text("均衡器 立体") << three;
    QTest::newRow("sound card") << int(DIG) << 0 << 5 << text("均衡器  声卡") << three;
    QTest::newRow("bluetooth") << int(DIG) << 1 << 5 << text("均衡器  蓝牙") << three;
    QTest::newRow("FX1") << int(FX) << 0 << 5 << text("均衡器  效果1") << QStringList();
    QTest::newRow("AUX2") << int(AUX) << 1 << 15 << text("均衡器  辅助输出2") << five;
    QTest::newRow("main") << int(MAIN) << 0 << 15 << text("均衡器  主输出") << five;
}

void TestPeqView::columnsAndTitles()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(int, bands);
    QFETCH(QString, title);
    QFETCH(QStringList, typeNames);

    // A channel shown before leaves nothing of its own behind.
    open(AUX, 0, 15);
    // The channel before it had all 15 columns and the five-name lists, the largest set, so a
    // column left visible or a list only appended to would show up below.
    view->setChannel(makeChannelId(quint8(type), quint8(index)), bands);
    QCOMPARE(view->windowTitle(), title);
    QCOMPARE(button("toolButton_Reset")->text(), text("重置"));
    for (int b = 0; b < 15; ++b) {
        QWidget *column = view->findChild<QWidget *>(QStringLiteral("adjust_%1").arg(b + 1));
        // All 15 columns exist whatever the channel; the band count only decides which are
        // visible. isVisibleTo() answers this for a window that was never shown.
        QCOMPARE(column->isVisibleTo(view.get()), b < bands);
        // Asked relative to the column, so the answer does not change for a column that is itself
        // hidden.
        QCOMPARE(typeBox(b)->isVisibleTo(column), !typeNames.isEmpty());
        QStringList names;
        for (int item = 0; item < typeBox(b)->count(); ++item)
            names << typeBox(b)->itemText(item);
        QCOMPARE(names, typeNames);
    }
    QCOMPARE(chart()->eqData().bandCount, bands);
    QCOMPARE(sent->size(), 0);
}

void TestPeqView::showsTheRecord()
{
    // AUX starts at row 11, so index 1 is row 12.
    ChannelData &r = AllData::AllChData[12];   // AUX2
    r.eqOn = 1;
    r.lowCutFreq = 80;
    r.lowCutType = 4;
    r.highCutFreq = 12000;
    r.highCutType = 2;
    const int types[4] = {0, 1, 2, 4};
    for (int b = 0; b < 4; ++b) {
        r.bandType[b] = quint8(types[b]);
        // Gives 150, 170, 190 and 210. The entries show (position - 180) / 10, hence -3.0, -1.0,
        // 1.0 and 3.0 below.
        r.bandGain[b] = qint16(150 + 20 * b);
        r.bandQ[b] = quint8(7 + b);
        r.bandFreq[b] = 100 * (b + 1);
    }
    open(AUX, 1, 15);

    const QStringList gains = {"-3.0", "-1.0", "1.0", "3.0"};
    for (int b = 0; b < 4; ++b) {
        QCOMPARE(gainEntry(b)->text(), gains.at(b));
        QCOMPARE(slider(b)->value(), 150 + 20 * b);
        QCOMPARE(frequencyEntry(b)->text(), QString::number(100 * (b + 1)));
        QCOMPARE(qBox(b)->value(), (7 + b) / 10.0);
        QCOMPARE(typeBox(b)->currentIndex(), types[b]);
        // Types 0 to 2 have a gain that can be edited. The all-pass types, 3 and up, make the
        // entry read-only.
        QCOMPARE(gainEntry(b)->isReadOnly(), types[b] > 2);
    }
    // Any non-zero switch byte reads as on.
    QCOMPARE(button("toolButton_EQ_SW")->text(), text("开"));
    // The style in force is read from the "look" property here, while the reset button is compared
    // by its style sheet.
    QCOMPARE(button("toolButton_EQ_SW")->property("look").toString(), QLatin1String(AllData::GreenOnStyle));
    QCOMPARE(button("toolButton_Reset")->styleSheet(), QLatin1String(AllData::OffStyle));

    const EqChartData data = chart()->eqData();
    QCOMPARE(data.bandCount, 15);
    QCOMPARE(data.gain[0], -3.0f);
    QCOMPARE(data.q[1], 0.8f);
    QCOMPARE(data.frequency[2], 300.0f);
    QCOMPARE(data.type[3], 4);
    QCOMPARE(data.lowCutHz, 80.0f);
    QCOMPARE(data.lowCutType, 4);
    QCOMPARE(data.highCutHz, 12000.0f);
    QCOMPARE(data.highCutType, 2);
    // Loading a record selects no band; an edit of a band does.
    QCOMPARE(chart()->selected(), int(Chartview::NoItem));
    QCOMPARE(sent->size(), 0);
}

// Values the controls cannot show are shown as near as they go; the record
// and the chart keep them, and loading sends nothing.
void TestPeqView::unshownValuesStayStored()
{
    ChannelData &r = AllData::AllChData[0];
    r.bandType[0] = 3;      // all-pass: not offered on an input
    r.bandQ[1] = 2;         // below the Q box's 0.3
    r.bandGain[2] = 400;    // above the slider's 360
    r.bandType[3] = 255;
    r.bandFreq[9] = 4321;   // beyond the 8 bands shown
    r.bandGain[4] = -50;    // a damaged record: below the slider's 0
    open(CH, 0, 8);

    // Type 3 is missing from an input's list, so the box shows no choice at all, yet the gain
    // entry still follows the stored type and is read-only.
    QCOMPARE(typeBox(0)->currentIndex(), -1);
    QVERIFY(gainEntry(0)->isReadOnly());
    QCOMPARE(qBox(1)->value(), 0.3);
    QCOMPARE(slider(2)->value(), 360);
    // The entry is not limited as the slider is: (400 - 180) / 10 = 22.0 beside a slider stopped
    // at 360, and (-50 - 180) / 10 = -23.0 beside one stopped at 0.
    QCOMPARE(gainEntry(2)->text(), QStringLiteral("22.0"));
    QCOMPARE(slider(4)->value(), 0);
    QCOMPARE(gainEntry(4)->text(), QStringLiteral("-23.0"));
    QCOMPARE(chart()->eqData().gain[4], -23.0f);
    QCOMPARE(typeBox(3)->currentIndex(), -1);
    QCOMPARE(chart()->eqData().q[1], 0.2f);
    QCOMPARE(chart()->eqData().type[0], 3);
    // From here on the record itself is read: limiting a control while loading must not reach back
    // into the stored value.
    QCOMPARE(int(r.bandType[0]), 3);
    QCOMPARE(int(r.bandType[3]), 255);
    QCOMPARE(int(r.bandQ[1]), 2);
    QCOMPARE(int(r.bandGain[2]), 400);
    QCOMPARE(int(r.bandGain[4]), -50);
    QCOMPARE(int(r.bandFreq[9]), 4321);
    QCOMPARE(sent->size(), 0);
}

void TestPeqView::refusesChannelsWithoutEq_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::newRow("DCA") << int(DCA) << 0;
    QTest::newRow("OTG") << int(OTG) << 0;
    QTest::newRow("no type") << 0 << 0;
    QTest::newRow("unknown type") << 3 << 0;
    QTest::newRow("CH beyond the inputs") << int(CH) << 6;
    QTest::newRow("AUX beyond the outputs") << int(AUX) << 6;
}

// The window keeps showing the channel it had; nothing is written or sent.
void TestPeqView::refusesChannelsWithoutEq()
{
    QFETCH(int, type);
    QFETCH(int, index);
    open(CH, 1, 8);
    const QByteArray before = tables();
    view->setChannel(makeChannelId(quint8(type), quint8(index)), 15);
    QCOMPARE(view->channel(), makeChannelId(CH, 1));
    QCOMPARE(view->windowTitle(), text("均衡器  通道4"));
    // The refused call asked for 15 bands, so a visible column 9 would mean it had been carried
    // out in part.
    QVERIFY(!view->findChild<QWidget *>(QStringLiteral("adjust_9"))->isVisibleTo(view.get()));

    // An edit after the refusal must still go to CH index 1: 2 dB is stored as 180 + 20.1,
    // truncated to 200.
    typeInto(gainEntry(0), QStringLiteral("2"));
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, CH, 1, 0}}));
    QCOMPARE(int(AllData::AllChData[1].bandGain[0]), 200);
    // Puts back the one value the edit changed, so that the snapshot comparison covers all the
    // rest.
    AllData::AllChData[1].bandGain[0] = 180;
    QCOMPARE(tables(), before);
}

void TestPeqView::typedGain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("locale");
    // Positive: 180 + dB x 10.05 truncated; negative: 180 + dB x 10 truncated,
    // both in single precision; the entry shows (position - 180) / 10.
    QTest::newRow("-17.7") << "-17.7" << 3 << "-17.7" << QString();
    QTest::newRow("25 clamps to 18") << "25" << 360 << "18.0" << QString();
    QTest::newRow("-40 clamps to -18") << "-40" << 0 << "-18.0" << QString();
    QTest::newRow("18") << "18" << 360 << "18.0" << QString();
    QTest::newRow("17.9") << "17.9" << 359 << "17.9" << QString();
    QTest::newRow("3") << "3" << 210 << "3.0" << QString();
    QTest::newRow("0.1") << "0.1" << 181 << "0.1" << QString();
    QTest::newRow("0") << "0" << 180 << "0.0" << QString();
    QTest::newRow("-0.5") << "-0.5" << 175 << "-0.5" << QString();
    QTest::newRow("-6.3") << "-6.3" << 117 << "-6.3" << QString();
    QTest::newRow("99") << "99" << 360 << "18.0" << QString();
    // A minus sign pasted from a document, and the full-width forms of a
    // Chinese input method, are typed as their ASCII forms.
    QTest::newRow("minus sign -20") << QString::fromUtf8("\u221220") << 0 << "-18.0" << QString();
    QTest::newRow("full-width -10.5") << QString::fromUtf8("\uFF0D\uFF11\uFF10\uFF0E\uFF15") << 75 << "-10.5"
                                      << QString();
    QTest::newRow("-20") << "-20" << 0 << "-18.0" << QString();
    QTest::newRow("full-width 5.5") << QString::fromUtf8("\uFF15\uFF0E\uFF15") << 235 << "5.5" << QString();
    // The full stop of Chinese punctuation, and its halfwidth form.
    QTest::newRow("ideographic full stop 5.5") << QString::fromUtf8("5\u30025") << 235 << "5.5" << QString();
    QTest::newRow("halfwidth ideographic full stop -2.5") << QString::fromUtf8("-2\uFF615") << 155 << "-2.5"
                                                          << QString();
    // A group separator is refused as a letter is, in every locale.
    for (const QString &locale : TypingLocale::names()) {
        // The locale in the row name keeps the tags apart, since the same three inputs return for
        // each locale.
        const QByteArray in = " in " + locale.toLatin1();
        // The comma is dropped and the digits close up: 1,5 becomes 15, stored as 180 + 150.75
        // truncated, 330. In a locale with a decimal comma the result has to be the same, not 1.5.
        QTest::newRow("1,5" + in) << "1,5" << 330 << "15.0" << locale;
        QTest::newRow("-1,2" + in) << "-1,2" << 60 << "-12.0" << locale;
        QTest::newRow("1,5 with a full-width comma" + in) << QString::fromUtf8("1\uFF0C5") << 330 << "15.0" << locale;
    }
}

void TestPeqView::typedGain()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QString, locale);
    // Created before the editor so that the editor is built under this locale, and kept in scope
    // to the end of the test.
    const TypingLocale::Default typing(locale);
    open(CH, 2, 8);
    typeInto(gainEntry(4), typed);

    QCOMPARE(int(AllData::AllChData[2].bandGain[4]), stored);
    QCOMPARE(gainEntry(4)->text(), shown);
    QCOMPARE(slider(4)->value(), stored);
    QCOMPARE(chart()->selected(), 4);
    // The chart gets the value after clamping: typing 25 stores 360, and the chart holds 18.0.
    QCOMPARE(chart()->eqData().gain[4], float(stored - 180) / 10);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, CH, 2, 4}}));
    // Band 5 of CH5: 04 07, band, type, index, gain, Q, frequency.
    const QByteArray band = QByteArray::fromHex("0407040102") + char(stored & 0xFF) + char(stored >> 8)
                            + QByteArray::fromHex("0ae803");
    QCOMPARE(payloadOf(*sent, 0), band);
}

void TestPeqView::typedFrequency_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("locale");
    QTest::newRow("5 clamps to 20") << "5" << 20 << QString();
    QTest::newRow("25000 clamps to 20000") << "25000" << 20000 << QString();
    QTest::newRow("99999") << "99999" << 20000 << QString();
    QTest::newRow("0") << "0" << 20 << QString();
    QTest::newRow("20") << "20" << 20 << QString();
    QTest::newRow("1234") << "1234" << 1234 << QString();
    QTest::newRow("leading zeros") << "0440" << 440 << QString();
    // A typed number of hertz keeps its point and sign: rounded, then clamped.
    QTest::newRow("100.7 rounds to 101") << "100.7" << 101 << QString();
    QTest::newRow("99.5 rounds to 100") << "99.5" << 100 << QString();
    QTest::newRow("1234.4 rounds to 1234") << "1234.4" << 1234 << QString();
    QTest::newRow("19999.6 rounds to 20000") << "19999.6" << 20000 << QString();
    QTest::newRow("-80 clamps to 20") << "-80" << 20 << QString();
    QTest::newRow("ideographic full stop 440.6") << QString::fromUtf8("440\u30026") << 441 << QString();
    QTest::newRow("minus sign -20") << QString::fromUtf8("\u221220") << 20 << QString();
    QTest::newRow("full-width -10.5") << QString::fromUtf8("\uFF0D\uFF11\uFF10\uFF0E\uFF15") << 20 << QString();
    QTest::newRow("-20") << "-20" << 20 << QString();
    QTest::newRow("full-width 1234") << QString::fromUtf8("\uFF11\uFF12\uFF13\uFF14") << 1234 << QString();
    // A group separator is refused as a letter is, in every locale: the
    // digits typed make the number.
    for (const QString &locale : TypingLocale::names()) {
        const QByteArray in = " in " + locale.toLatin1();
        // Without the comma the digits are 1234. Read as a decimal comma it would round to 1 and
        // clamp to 20.
        QTest::newRow("1,234" + in) << "1,234" << 1234 << locale;
        QTest::newRow("12,000" + in) << "12,000" << 12000 << locale;
        QTest::newRow("1,000" + in) << "1,000" << 1000 << locale;
        QTest::newRow("1,000 with a full-width comma" + in) << QString::fromUtf8("1\uFF0C000") << 1000 << locale;
    }
}

void TestPeqView::typedFrequency()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, locale);
    const TypingLocale::Default typing(locale);
    // The last band of the line input is edited: row 6, band index 14, sent as 0e after 04 07.
    open(ST, 0, 15);
    typeInto(frequencyEntry(14), typed);

    QCOMPARE(int(AllData::AllChData[6].bandFreq[14]), stored);
    QCOMPARE(frequencyEntry(14)->text(), QString::number(stored));
    QCOMPARE(chart()->selected(), 14);
    QCOMPARE(chart()->eqData().frequency[14], float(stored));
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, ST, 0, 14}}));
    // Type 06, index 00, gain b4 00 (180) and Q 0a stay as they were; only the last two bytes
    // change, for example 1234 as d2 04.
    const QByteArray band = QByteArray::fromHex("04070e0600b4000a") + char(stored & 0xFF) + char(stored >> 8);
    QCOMPARE(payloadOf(*sent, 0), band);
}

void TestPeqView::typedQ_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("locale");
    // Q x 10 rounded.
    QTest::newRow("1.3") << "1.3" << 13 << 1.3 << QString();
    QTest::newRow("0.3") << "0.3" << 3 << 0.3 << QString();
    QTest::newRow("15") << "15" << 150 << 15.0 << QString();
    QTest::newRow("2.7") << "2.7" << 27 << 2.7 << QString();
    QTest::newRow("9.9") << "9.9" << 99 << 9.9 << QString();
    // No minus sign in a Q.
    QTest::newRow("minus sign -1.2") << QString::fromUtf8("\u22121.2") << 12 << 1.2 << QString();
    QTest::newRow("full-width -10.5") << QString::fromUtf8("\uFF0D\uFF11\uFF10\uFF0E\uFF15") << 105 << 10.5
                                      << QString();
    QTest::newRow("-1.2") << "-1.2" << 12 << 1.2 << QString();
    QTest::newRow("full-width 1.3") << QString::fromUtf8("\uFF11\uFF0E\uFF13") << 13 << 1.3 << QString();
    // The Q box refuses a group separator too, in every locale.
    for (const QString &locale : TypingLocale::names()) {
        const QByteArray in = " in " + locale.toLatin1();
        // The comma disappears as in the gain entry, so 1,2 is read as 12.0 and stored as 120.
        QTest::newRow("1,2" + in) << "1,2" << 120 << 12.0 << locale;
        QTest::newRow("1,2 with a full-width comma" + in) << QString::fromUtf8("1\uFF0C2") << 120 << 12.0 << locale;
    }
}

void TestPeqView::typedQ()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(double, shown);
    QFETCH(QString, locale);
    const TypingLocale::Default typing(locale);
    open(DIG, 1, 5);
    typeInto(qBox(2), typed);

    QCOMPARE(int(AllData::AllChData[8].bandQ[2]), stored);
    QCOMPARE(qBox(2)->value(), shown);
    QCOMPARE(chart()->selected(), 2);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, DIG, 1, 2}}));
    // Q takes a single byte. The largest value typed here, 15.0, is stored as 150 and still fits.
    QCOMPARE(payloadOf(*sent, 0), QByteArray::fromHex("0407020201b400") + char(stored)
                                                 + QByteArray::fromHex("e803"));
}

// An entry or Q box that only loses the focus sends nothing; one that was
// typed into sends once, at Return, and not again when it is left.
void TestPeqView::focusAloneSendsNothing()
{
    // All three values lie outside what the controls can show, so a control that wrote its shown
    // value back when it lost the focus would change the table.
    AllData::AllChData[3].bandFreq[0] = 10;     // the entry would store 20
    AllData::AllChData[3].bandGain[0] = 500;    // and 360
    AllData::AllChData[3].bandQ[0] = 2;         // the Q box shows 0.3
    open(CH, 3, 8, true);
    const QByteArray before = tables();
    // Each setFocus() takes the focus from the control before it; the last one moves it from the Q
    // box to the slider.
    frequencyEntry(0)->setFocus();
    gainEntry(0)->setFocus();
    qBox(0)->setFocus();
    slider(0)->setFocus();
    QCOMPARE(tables(), before);
    QCOMPARE(sent->size(), 0);

    frequencyEntry(1)->setFocus();
    typeInto(frequencyEntry(1), QStringLiteral("700"));
    gainEntry(1)->setFocus();
    typeInto(gainEntry(1), QStringLiteral("1"));
    slider(1)->setFocus();
    QCOMPARE(int(AllData::AllChData[3].bandFreq[1]), 700);
    QCOMPARE(int(AllData::AllChData[3].bandGain[1]), 190);
    // Two equal messages are expected, one for the frequency and one for the gain, because both
    // name only the band. Leaving each entry afterwards adds no third.
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, CH, 3, 1}, {Op::EqBand, CH, 3, 1}}));

    // An arrow step is a finished edit of its own.
    sent->clear();
    qBox(2)->setFocus();
    // One step is 0.1, so the stored 10 becomes 11. The focus change that follows must not report
    // the same step again.
    qBox(2)->stepBy(1);
    slider(2)->setFocus();
    QCOMPARE(int(AllData::AllChData[3].bandQ[2]), 11);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, CH, 3, 2}}));
}

void TestPeqView::entryLeftWithoutANumber_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");
    QTest::newRow("gain emptied, Return") << "gain" << "" << int(Leave::Return);
    QTest::newRow("gain emptied, Enter") << "gain" << "" << int(Leave::Enter);
    QTest::newRow("gain emptied, clicked away") << "gain" << "" << int(Leave::Click);
    QTest::newRow("gain a lone minus, Return") << "gain" << "-" << int(Leave::Return);
    QTest::newRow("gain a lone full stop, clicked away") << "gain" << "." << int(Leave::Click);
    QTest::newRow("frequency emptied, Return") << "frequency" << "" << int(Leave::Return);
    QTest::newRow("frequency emptied, clicked away") << "frequency" << "" << int(Leave::Click);
    QTest::newRow("frequency letters, Return") << "frequency" << "abc" << int(Leave::Return);
    QTest::newRow("frequency a lone minus, Enter") << "frequency" << "-" << int(Leave::Enter);
    QTest::newRow("frequency a lone full stop, clicked away") << "frequency" << "." << int(Leave::Click);
}

// An entry left without a number shows the stored value again and sends
// nothing: the value loaded, and then one typed (shown as it was typed).
void TestPeqView::entryLeftWithoutANumber()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    // Both entries share this test; the column picks the one to work on, and the expected texts
    // follow it.
    const bool gain = entry == QLatin1String("gain");
    AllData::AllChData[0].bandGain[0] = 235; // 5.5 dB
    AllData::AllChData[0].bandFreq[0] = 440;
    open(CH, 0, 8, true);
    QLineEdit *edit = gain ? gainEntry(0) : frequencyEntry(0);
    QCOMPARE(edit->text(), gain ? QStringLiteral("5.5") : QStringLiteral("440"));

    // The list is built once, before the first round. Round one therefore uses the loaded text and
    // skips the typing, and round two types a new value and checks that this one, not the loaded
    // one, comes back.
    for (const QString &stored : {edit->text(), gain ? QStringLiteral("-2.5") : QStringLiteral("300")}) {
        if (stored != edit->text()) {
            typeInto(edit, stored);
            QCOMPARE(sent->size(), 1);
            // The message of the typing is checked and dropped here, so the zero at the end of the
            // round counts only the abandoned edit.
            sent->clear();
        }
        QCOMPARE(edit->text(), stored);
        const QByteArray before = tables();

        // The slider is what gets the focus or the click when the entry is left, depending on the
        // way of leaving.
        typeAndLeave(edit, typed, Leave(leave), slider(0));

        QCOMPARE(edit->text(), stored);
        // Restoring the text must also leave the entry unmodified, so it does not look like
        // something the user typed.
        QVERIFY(!edit->isModified());
        QCOMPARE(tables(), before);
        QCOMPARE(sent->size(), 0);
    }
    // In the gain rows the chart holds the -2.5 of round two. In the frequency rows the gain was
    // never touched and stays at 5.5.
    QCOMPARE(chart()->eqData().gain[0], gain ? -2.5f : 5.5f);
}

void TestPeqView::pasteFromTheContextMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("payload");
    // Band 1 of CH3: 04 07, band, type, index, gain, Q, frequency.
    QTest::newRow("gain -2.5") << "gain" << "-2.5" << 155 << QByteArray::fromHex("04070001009b000ae803");
    QTest::newRow("frequency 300") << "frequency" << "300" << 300 << QByteArray::fromHex("0407000100eb000a2c01");
}

// The context menu takes the focus from an emptied entry while it is open;
// its paste lands in the entry, and Return stores what was pasted.
void TestPeqView::pasteFromTheContextMenu()
{
    QFETCH(QString, entry);
    QFETCH(QString, pasted);
    QFETCH(int, stored);
    QFETCH(QByteArray, payload);
    const bool gain = entry == QLatin1String("gain");
    AllData::AllChData[0].bandGain[0] = 235; // 5.5 dB
    open(CH, 0, 8, true);
    QLineEdit *edit = gain ? gainEntry(0) : frequencyEntry(0);
    edit->setFocus();
    // Select all and Backspace leave the entry empty but still focused, the state in which losing
    // the focus would bring the stored value back.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Filled before the menu opens, because a line edit decides when it builds the menu whether
    // Paste is enabled.
    QApplication::clipboard()->setText(pasted);

    const QPoint at = edit->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    // The menu opens without blocking, so sendEvent() returns and the menu can be fetched as the
    // active popup.
    QApplication::sendEvent(edit, &rightClick);
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        // Only the start is compared, since the action's text may go on with its shortcut.
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    QVERIFY(paste);
    // A real click at the action's place, rather than triggering the action, so that the menu
    // closes and hands the focus back as it does for a user.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The pasted text has to stand alone: had the entry restored its old value when the menu took
    // the focus, that would be mixed in or left here.
    QCOMPARE(edit->text(), pasted);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(gain ? int(AllData::AllChData[0].bandGain[0]) : int(AllData::AllChData[0].bandFreq[0]), stored);
    QCOMPARE(sent->size(), 1);
    QCOMPARE(payloadOf(*sent, 0), payload);
}

void TestPeqView::destroyedWithAFocusedEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::newRow("gain, as loaded") << "gain" << "";
    QTest::newRow("gain, typed") << "gain" << "3";
    QTest::newRow("frequency, typed") << "frequency" << "12";
}

// In a sub-window of an area that stays active, as the program shows it:
// the focused entry loses the focus while it is destroyed. Nothing is
// stored or sent.
void TestPeqView::destroyedWithAFocusedEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QMdiArea area;
    // Built by hand instead of through open(), because the editor has to live in a sub-window and
    // be deleted while the area around it stays active.
    auto *editor = new PeqView;
    editor->setChannel(makeChannelId(CH, 0), 8);
    area.addSubWindow(editor)->show();
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // This local spy hides the helper messages() for the rest of the test.
    QSignalSpy messages(editor, &PeqView::sigDataChange);
    QLineEdit *edit = editor->findChild<QLineEdit *>(entry == QLatin1String("gain") ? QStringLiteral("lineEdit_Gain1")
                                                                                     : QStringLiteral("lineEdit_F1"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    typeText(edit, typed);
    // Taken after typing: the text is in the entry only, without Return, and must not be stored by
    // the deletion either.
    const QByteArray before = tables();

    // Deletes the editor while its entry has the focus. The spy outlives it, so a message sent
    // during destruction would still be counted.
    delete editor;

    QCOMPARE(tables(), before);
    QCOMPARE(messages.size(), 0);
}

void TestPeqView::gainSlider()
{
    open(MAIN, 0, 15);
    CS_Slider *s = slider(6);
    s->setFocus();
    // One key step is one position, 180 to 181, which the entry shows as 0.1.
    QTest::keyClick(s, Qt::Key_Up);
    QCOMPARE(int(AllData::AllChData[17].bandGain[6]), 181);
    QCOMPARE(gainEntry(6)->text(), QStringLiteral("0.1"));
    QCOMPARE(chart()->selected(), 6);
    QCOMPARE(chart()->eqData().gain[6], 0.1f);
    // The key's press and its release are both reported.
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, MAIN, 0, 6}, {Op::EqBand, MAIN, 0, 6}}));
    // MAIN is type 0a, and 181 goes out as b5 00.
    QCOMPARE(payloadOf(*sent, 0), QByteArray::fromHex("0407060a00b5000ae803"));

    sent->clear();
    // Imitates a drag: while the slider is down its position moves, and letting go ends the edit.
    // The whole drag counts as one message, unlike the key step above.
    s->setSliderDown(true);
    s->setSliderPosition(0);
    s->setSliderDown(false);
    QCOMPARE(int(AllData::AllChData[17].bandGain[6]), 0);
    // Position 0 is the bottom of the range, (0 - 180) / 10.
    QCOMPARE(gainEntry(6)->text(), QStringLiteral("-18.0"));
    QCOMPARE(sent->size(), 1);
}

// The gain of an all-pass band cannot be changed: its entry is read-only,
// its slider springs back, and neither sends anything.
void TestPeqView::allPassKeepsItsGain()
{
    AllData::AllChData[11].bandType[3] = 4;
    AllData::AllChData[11].bandGain[3] = 200;
    open(AUX, 0, 15, true);

    QVERIFY(gainEntry(3)->isReadOnly());
    QCOMPARE(gainEntry(3)->text(), QStringLiteral("2.0"));
    // The read-only entry still reports finished edits.
    QSignalSpy finished(gainEntry(3), &QLineEdit::editingFinished);
    gainEntry(3)->setFocus();
    QTest::keyClick(gainEntry(3), Qt::Key_Return);
    frequencyEntry(3)->setFocus();
    // Shows that Return and the focus change did report a finished edit, so the unchanged gain
    // below comes from the editor ignoring it and not from the signal staying away.
    QVERIFY(!finished.isEmpty());
    QCOMPARE(int(AllData::AllChData[11].bandGain[3]), 200);

    slider(3)->setSliderDown(true);
    slider(3)->setSliderPosition(300);
    slider(3)->setSliderDown(false);
    // Back at the stored 200 after release, not at the 300 it was dragged to.
    QCOMPARE(slider(3)->value(), 200);
    QCOMPARE(int(AllData::AllChData[11].bandGain[3]), 200);
    QCOMPARE(gainEntry(3)->text(), QStringLiteral("2.0"));
    QCOMPARE(sent->size(), 0);
}

void TestPeqView::typeChanges()
{
    open(AUX, 3, 15);
    QComboBox *box = typeBox(1);
    // The list position is the type stored, so the record gets 3.
    box->setCurrentIndex(3);   // "全通90°"
    QCOMPARE(int(AllData::AllChData[14].bandType[1]), 3);
    QVERIFY(gainEntry(1)->isReadOnly());
    QCOMPARE(chart()->selected(), 1);
    QCOMPARE(chart()->eqData().type[1], 3);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBandType, AUX, 3, 1}}));
    // Command 04 06, band 01, type 05 (AUX), index 03, then the new type 03. A type change sends
    // this short form, not the whole band.
    QCOMPARE(payloadOf(*sent, 0), QByteArray::fromHex("040601050303"));

    // The slider of the band now springs back.
    sent->clear();
    slider(1)->setSliderDown(true);
    slider(1)->setSliderPosition(100);
    slider(1)->setSliderDown(false);
    QCOMPARE(slider(1)->value(), 180);
    QCOMPARE(sent->size(), 0);

    // Back to a type with a gain.
    box->setCurrentIndex(1);
    QCOMPARE(int(AllData::AllChData[14].bandType[1]), 1);
    // Returning to a shelf type opens the entry again; the lock follows the current type only.
    QVERIFY(!gainEntry(1)->isReadOnly());
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBandType, AUX, 3, 1}}));

    // Reloading refills the lists and sends nothing.
    sent->clear();
    // Refilling a list moves its current index, which must not be taken for a choice by the user.
    view->refresh();
    QCOMPARE(typeBox(1)->currentIndex(), 1);
    QCOMPARE(sent->size(), 0);
}

void TestPeqView::typeListOpensOnRelease()
{
    open(CH, 0, 8, true);
    QComboBox *box = typeBox(0);
    // A press alone must leave the list closed; the release opens it. The check after the release
    // waits, since the popup may need the event loop to appear.
    QTest::mousePress(box, Qt::LeftButton);
    QVERIFY(!box->view()->isVisible());
    QTest::mouseRelease(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
    // Opening the list and closing it without a choice is not an edit.
    QCOMPARE(sent->size(), 0);
}

void TestPeqView::eqSwitch()
{
    open(CH, 4, 8);
    QToolButton *sw = button("toolButton_EQ_SW");
    QCOMPARE(sw->text(), text("关"));
    QTest::mouseClick(sw, Qt::LeftButton);
    // On is stored as 127, the 7f that ends the payload; off is stored as 0.
    QCOMPARE(int(AllData::AllChData[4].eqOn), 127);
    QCOMPARE(sw->text(), text("开"));
    QCOMPARE(sw->property("look").toString(), QLatin1String(AllData::GreenOnStyle));
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqSwitch, CH, 4, 1}}));
    QCOMPARE(payloadOf(*sent, 0), QByteArray::fromHex("040101047f"));

    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(int(AllData::AllChData[4].eqOn), 0);
    QCOMPARE(sw->text(), text("关"));
    QCOMPARE(sw->property("look").toString(), QLatin1String(AllData::OffStyle));
    // The spy was not cleared between the clicks, so the second message is entry 1.
    QCOMPARE(sent->size(), 2);
    QCOMPARE(payloadOf(*sent, 1), QByteArray::fromHex("0401010400"));
}

// A left drag of band 2's handle from 1 kHz, 0 dB towards 3 kHz, +6 dB.
void TestPeqView::chartDragOfBand()
{
    open(CH, 0, 8, true);
    Chartview *c = chart();
    // Only band 2 (index 1) sits at 1 kHz.
    for (int b = 0; b < 8; ++b)
        AllData::AllChData[0].bandFreq[b] = b == 1 ? 1000 : 40 + 10 * b;
    // The record was changed behind the editor's back after open(), so the chart has to be
    // reloaded before its handle is where chartPoint() expects it.
    view->refresh();
    const QPoint from = chartPoint(c, 1000, 0);
    const QPoint to = chartPoint(c, 3000, 6);
    drag(c, from, {to});

    const ChannelData &r = AllData::AllChData[0];
    // The chart works in whole pixels, so the frequency and the gain are checked within a
    // tolerance.
    QVERIFY2(std::abs(r.bandFreq[1] - 3000) < 60, qPrintable(QString::number(r.bandFreq[1])));
    // Undoes the factor used for positive gains: 6 dB is stored as 180 + 60.3 truncated, 240,
    // which gives back about 5.97.
    const double db = (r.bandGain[1] - 180) / 10.05;
    QVERIFY2(std::abs(db - 6) < 0.3, qPrintable(QString::number(r.bandGain[1])));
    QCOMPARE(frequencyEntry(1)->text(), QString::number(r.bandFreq[1]));
    QCOMPARE(slider(1)->value(), int(r.bandGain[1]));
    QCOMPARE(float(c->eqData().frequency[1]), float(r.bandFreq[1]));
    // The whole drag, from press to release, sends a single message.
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, CH, 0, 1}}));
    // The entry shows the dragged gain itself, the record its position.
    QCOMPARE(gainEntry(1)->text(), QString::number(double(c->eqData().gain[1]), 'f', 1));
}

void TestPeqView::chartRightDragTruncatesQ_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("shown");
    // From Q 1.0, 10 pixels per 1.0; the index is Q x 10 truncated, taken in
    // double: 1.3 (1.29999995) gives 12, where the Q box stores 13.
    QTest::newRow("+3 px: 1.3") << 3 << 12 << 1.2;
    QTest::newRow("+5 px: 1.5") << 5 << 15 << 1.5;
    QTest::newRow("-5 px: 0.5") << -5 << 5 << 0.5;
    QTest::newRow("-20 px: 0.3") << -20 << 3 << 0.3;
    QTest::newRow("+1 px: unchanged") << 1 << 10 << 1.0;
}

void TestPeqView::chartRightDragTruncatesQ()
{
    QFETCH(int, dx);
    QFETCH(int, stored);
    QFETCH(double, shown);
    open(FX, 1, 5, true);
    Chartview *c = chart();
    for (int b = 0; b < 5; ++b)
        AllData::AllChData[10].bandFreq[b] = b == 0 ? 1000 : 5000 + 1000 * b;
    view->refresh();
    const QPoint from = chartPoint(c, 1000, 0);
    // The right button changes Q only: the checks below expect frequency and gain untouched.
    drag(c, from, {from + QPoint(dx, 0)}, Qt::RightButton);

    QCOMPARE(int(AllData::AllChData[10].bandQ[0]), stored);
    QCOMPARE(qBox(0)->value(), shown);
    QCOMPARE(int(AllData::AllChData[10].bandFreq[0]), 1000);
    QCOMPARE(int(AllData::AllChData[10].bandGain[0]), 180);
    // One message is expected in each row, also in the one that leaves Q at 10.
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::EqBand, FX, 1, 0}}));
}

// An all-pass band follows the drag in frequency only.
void TestPeqView::chartDragOfAllPassBand()
{
    ChannelData &r = AllData::AllChData[17];
    for (int b = 0; b < 15; ++b)
        r.bandFreq[b] = b == 0 ? 1000 : 5000 + 1000 * b;
    r.bandType[0] = 3;
    // 230 is (230 - 180) / 10 = 5.0 dB, so the drag below has to start at 5 dB on the chart.
    r.bandGain[0] = 230;
    open(MAIN, 0, 15, true);
    Chartview *c = chart();
    const QPoint from = chartPoint(c, 1000, 5);
    const QPoint to = chartPoint(c, 300, -10);
    drag(c, from, {to});

    QVERIFY2(std::abs(r.bandFreq[0] - 300) < 10, qPrintable(QString::number(r.bandFreq[0])));
    // The drag ended at -10 dB, yet the record, the entry and the slider keep the 5 dB.
    QCOMPARE(int(r.bandGain[0]), 230);
    QCOMPARE(gainEntry(0)->text(), QStringLiteral("5.0"));
    QCOMPARE(slider(0)->value(), 230);
    QCOMPARE(sent->size(), 1);
}

void TestPeqView::chartItemsOutsideTheBandsIgnored_data()
{
    QTest::addColumn<int>("item");
    // Bands count from 0, so 8 is the first one past the eight this editor shows.
    QTest::newRow("band 9 of an input's 8") << 8;
    QTest::newRow("band 15") << 14;
    QTest::newRow("slot 20") << 20;
    QTest::newRow("low cut") << int(Chartview::LowCutItem);
    QTest::newRow("high cut") << int(Chartview::HighCutItem);
    QTest::newRow("negative") << -1;
}

void TestPeqView::chartItemsOutsideTheBandsIgnored()
{
    QFETCH(int, item);
    open(CH, 3, 8);
    const QByteArray before = tables();
    GEQ_Param p;
    p.gain = 6;
    p.q = 2;
    // The item number goes into the upper 16 bits and the frequency, 500, into the lower ones;
    // item 8 gives 0x000801F4. The number is made unsigned first, because left-shifting a negative
    // value was undefined before C++20; -1 gives 0xFFFF01F4.
    p.id = static_cast<qint32>((static_cast<quint32>(item) << 16) | 500);
    // Emitted from outside the chart, so numbers a real drag could not produce also reach the
    // editor.
    emit chart()->valueChange(p);
    QCOMPARE(tables(), before);
    QCOMPARE(sent->size(), 0);
}

void TestPeqView::hoverChangesNothing()
{
    open(ST, 0, 15, true);
    Chartview *c = chart();
    const QByteArray before = tables();
    // Moves without a button, across the chart at half height and then down a gain slider. Neither
    // may write or send anything.
    for (int x = 0; x < c->width(); x += 7)
        mouse(c, QEvent::MouseMove, QPoint(x, c->height() / 2), Qt::NoButton, Qt::NoButton);
    for (int y = 0; y < slider(0)->height(); y += 5)
        mouse(slider(0), QEvent::MouseMove, QPoint(slider(0)->width() / 2, y), Qt::NoButton, Qt::NoButton);
    QCOMPARE(tables(), before);
    QCOMPARE(sent->size(), 0);
}

// CH3 linked with CH4: both get the 15 default bands; types, switches and
// cuts stay; the EQ block goes out for both, and with no mixer to answer
// the box comes at once.
void TestPeqView::resetLinkedInput()
{
    // A link counts when both sides name each other: entry 2 holds 3 and entry 3 holds 2, both
    // zero-based.
    AllData::LinkPartner[2] = 3;
    AllData::LinkPartner[3] = 2;
    ChannelData &r = AllData::AllChData[2];
    r.eqOn = 127;
    r.lowCutType = 1;
    r.highCutType = 2;
    r.lowCutFreq = 100;
    r.highCutFreq = 16000;
    r.bandType[0] = 1;
    r.bandType[7] = 2;
    for (int row : {2, 3}) {
        for (int b = 0; b < 15; ++b) {
            // Values unlike any default in all 15 bands of both channels, so a band the reset
            // missed would show, also beyond the eight columns on screen.
            AllData::AllChData[row].bandGain[b] = qint16(100 + b);
            AllData::AllChData[row].bandQ[b] = 33;
            AllData::AllChData[row].bandFreq[b] = 7000 + b;
        }
    }
    open(CH, 2, 8);

    // Set up before the click: the box appears and is answered while the click is still being
    // handled, so the next line can already check it.
    BoxAnswer box(QMessageBox::Ok);
    QTest::mouseClick(button("toolButton_Reset"), Qt::LeftButton);
    QVERIFY(box.shown);
    QCOMPARE(box.title, QStringLiteral("TV6-4"));
    QCOMPARE(box.text, text("完成!"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent, nullptr);

    const int frequencies[15] = {20, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000};
    for (int row : {2, 3}) {
        for (int b = 0; b < 15; ++b) {
            QCOMPARE(int(AllData::AllChData[row].bandGain[b]), 180);
            QCOMPARE(int(AllData::AllChData[row].bandQ[b]), 10);
            QCOMPARE(int(AllData::AllChData[row].bandFreq[b]), frequencies[b]);
        }
    }
    QCOMPARE(int(r.bandType[0]), 1);
    QCOMPARE(int(r.eqOn), 127);
    // The controls are reloaded too; without that the entries would still show the old values over
    // a record that has been reset.
    for (int b = 0; b < 8; ++b) {
        QCOMPARE(frequencyEntry(b)->text(), QString::number(frequencies[b]));
        QCOMPARE(gainEntry(b)->text(), QStringLiteral("0.0"));
        QCOMPARE(qBox(b)->value(), 1.0);
    }

    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::Block, CH, 2, 15}, {Op::Block, CH, 3, 15}}));
    // The string starts after the type byte of band 1, which is supplied separately: 01 for the
    // reset channel, 00 for its partner. Each later group is a whole band of six bytes; the eighth
    // begins with 02, the kept high shelf, and 630 Hz is 76 02.
    const QByteArray bands = QByteArray::fromHex("b4000a1400" "00b4000a2800" "00b4000a3f00" "00b4000a6400"
                                                 "00b4000aa000" "00b4000afa00" "00b4000a9001" "02b4000a7602"
                                                 "00b4000ae803" "00b4000a4006" "00b4000ac409" "00b4000aa00f"
                                                 "00b4000a9c18" "00b4000a1027" "00b4000a803e");
    // Fifteen bands, EQ on (7f), cut types 1 and 2, 100 Hz as 64 00 and 16000 Hz as 80 3e,
    // followed by the type of band 1.
    QCOMPARE(payloadOf(*sent, 0), QByteArray::fromHex("f20401020f7f01026400803e01") + bands);
    QByteArray partnerBands = bands;
    // Since the first type byte is left out, band 8 starts one byte earlier than 6 x 7, at offset
    // 41.
    partnerBands[6 * 7 - 1] = 0;   // CH4's band 8 is a peaking band
    // The partner keeps its own switch and cuts: EQ off, both cut types 0, 20 Hz and 20000 Hz.
    QCOMPARE(payloadOf(*sent, 1), QByteArray::fromHex("f20401030f000000140020" "4e00") + partnerBands);
}

void TestPeqView::resetDigitalInput()
{
    ChannelData &r = AllData::AllChData[7];
    for (int b = 0; b < 15; ++b)
        r.bandQ[b] = 40;
    open(DIG, 0, 5);
    BoxAnswer box(QMessageBox::Ok);
    QTest::mouseClick(button("toolButton_Reset"), Qt::LeftButton);
    QVERIFY(box.shown);

    // A digital input has five bands with defaults of its own: wider spacing, and a Q of 0.6
    // stored as 6.
    const int frequencies[5] = {100, 330, 1000, 3300, 10000};
    for (int b = 0; b < 5; ++b) {
        QCOMPARE(int(r.bandFreq[b]), frequencies[b]);
        QCOMPARE(int(r.bandQ[b]), 6);
        QCOMPARE(int(r.bandGain[b]), 180);
        QCOMPARE(qBox(b)->value(), 0.6);
    }
    // Bands past the fifth are not part of this channel's EQ and keep the 40 set above.
    for (int b = 5; b < 15; ++b)
        QCOMPARE(int(r.bandQ[b]), 40);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::Block, DIG, 0, 15}}));
    QCOMPARE(payloadOf(*sent, 0),
             QByteArray::fromHex("f2040200050000001400204e"
                                 "00b400066400" "00b400064a01" "00b40006e803" "00b40006e40c" "00b400061027"));
}

void TestPeqView::resetUnpairedLink_data()
{
    QTest::addColumn<QList<int>>("links");
    QTest::newRow("not linked") << QList<int>{200, 200, 200, 200, 200, 200};
    // 200 means no partner. Here input 0 names input 1, but input 1 does not name it back, so the
    // two do not count as linked.
    QTest::newRow("one side only") << QList<int>{1, 200, 200, 200, 200, 200};
    // Input 1 is paired with input 2 here, and a claim by input 0 must not draw it into the reset.
    QTest::newRow("partner names another") << QList<int>{1, 2, 1, 200, 200, 200};
    // Inputs end at 5, so 9 must not be followed as a partner.
    QTest::newRow("beyond the inputs") << QList<int>{9, 200, 200, 200, 200, 200};
}

// Only the reset channel changes and only its block is sent.
void TestPeqView::resetUnpairedLink()
{
    QFETCH(QList<int>, links);
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = links.at(n);
    open(CH, 0, 8);
    // A copy of all rows after the first, taken before the click; tables(1) below gives the same
    // range afterwards.
    const QByteArray others(reinterpret_cast<const char *>(&AllData::AllChData[1]), sizeof(ChannelData) * (kRows - 1));
    BoxAnswer box(QMessageBox::Ok);
    QTest::mouseClick(button("toolButton_Reset"), Qt::LeftButton);
    QVERIFY(box.shown);
    QCOMPARE(int(AllData::AllChData[0].bandFreq[14]), 16000);
    QCOMPARE(tables(1),
             others);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::Block, CH, 0, 15}}));
}

// The window is opened for another channel while the box is up: the block
// still goes to the channel that was reset.
void TestPeqView::resetSendsForTheResetChannel()
{
    open(AUX, 5, 15);
    // Fires once the event loop runs, which first happens while the box is up, so it has to be
    // started before the click.
    QTimer::singleShot(0, view.get(), [this] { view->setChannel(makeChannelId(CH, 1), 8); });
    BoxAnswer box(QMessageBox::Ok);
    QTest::mouseClick(button("toolButton_Reset"), Qt::LeftButton);
    QVERIFY(box.shown);
    // The window did switch to CH index 1, yet the message below names AUX index 5, so the address
    // was kept from the moment of the reset.
    QCOMPARE(view->windowTitle(), text("均衡器  通道4"));
    QCOMPARE(int(AllData::AllChData[16].bandFreq[0]), 20);
    // The channel now shown was not reset and still has its 1000 Hz.
    QCOMPARE(int(AllData::AllChData[1].bandFreq[0]), 1000);
    QCOMPARE(messages(*sent), (QList<QList<int>>{{Op::Block, AUX, 5, 15}}));
}

QTEST_MAIN(TestPeqView)
#include "tst_peqview.moc"
