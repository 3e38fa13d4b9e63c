#include "MAIN/mainwindow.h"
#include "SHOW/editors/compview.h"
#include "SHOW/editors/lhpassview.h"
#include "SHOW/strips/inputitem.h"
#include "support/boxrecorder.h"
#include "support/eqeditorkit.h"
#include "support/eventtally.h"
#include "support/linkedpair.h"
#include "support/messageboxanswer.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "support/rowimage.h"
#include "support/settled.h"
#include "share/ops.h"
#include "widgets/chartview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

// Showing a window is no change: opening an editor on a channel, or the
// program showing a shown editor again after the tables changed, sends
// nothing and leaves every table as it was, also for a linked pair whose
// settings differ (the link would carry any change over to the partner).
class TestShowWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingTheCutEditor_data();
    void openingTheCutEditor();
    void openingTheCompressor();
    void refreshingShownEditors_data();
    void refreshingShownEditors();
    void refreshingAfterACopy();
    void refreshDrawsOnlyAChange_data();
    void refreshDrawsOnlyAChange();
    void linkShowsThePartnersNewRecord_data();
    void linkShowsThePartnersNewRecord();
    void mirroredChangeShowsOnThePartner_data();
    void mirroredChangeShowsOnThePartner();
    void dragMirroredToThePartner();

private:
    InputItem *strip(int index) const
    {
        return window->findChild<InputItem *>(QStringLiteral("widget_%1").arg(index + 1));
    }
    void click(int input, const char *button) const
    {
        strip(input)->findChild<QToolButton *>(QLatin1String(button))->click();
    }
    QComboBox *box(const char *name) const { return window->findChild<QComboBox *>(QLatin1String(name)); }
    // A widget of the editor whose form has this object name.
    template <class Widget>
    Widget *inEditor(const char *editor, const char *name) const
    {
        return window->findChild<QWidget *>(QLatin1String(editor))->findChild<Widget *>(QLatin1String(name));
    }
    // Every table that a user mode holds: channel rows, DCA groups, links
    // and maximum volumes.
    static QByteArray tables() { return AllData::saveUserMode(1); }

    QUdpSocket deadEnd;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RequestRecorder> sent;
};

namespace {
// Bytes in front of the channel rows in a user-mode image.
constexpr int kImageHeader = 3;

// A cut filter: its type byte, its list and the object name of the list.
struct Cut {
    const char *list;
    quint8 ChannelData::*type;
};
const Cut kLowCut = {"comboBox_L_T", &ChannelData::lowCutType};
const Cut kHighCut = {"comboBox_H_T", &ChannelData::highCutType};

// An editor opened from CH1's strip, the widget in it that draws the
// record, and a change of the record that the widget shows.
struct Drawn {
    const char *button;
    const char *widget;
    void (*change)(ChannelData &record);
};
const Drawn kDrawn[] = {
    {"toolButton_gate", "gatewidget", [](ChannelData &r) { r.gateThreshold = quint8(r.gateThreshold + 10); }},
    {"toolButton_comp", "compwidget", [](ChannelData &r) { r.compThreshold = quint8(r.compThreshold + 10); }},
    {"toolButton_peq", "chartView", [](ChannelData &r) { r.bandGain[0] = qint16(r.bandGain[0] == 180 ? 100 : 180); }},
    {"toolButton_LHM", "chartWidget", [](ChannelData &r) { r.lowCutFreq = r.lowCutFreq == 1000 ? 500 : 1000; }},
};

// CH1 and CH2 apart in one field; an editor that shows the field, the strip
// button that opens it and the widget that shows the field, with its text
// for CH1's value and for CH2's.
struct Apart {
    const char *button;
    const char *editor;
    const char *widget;
    void (*set)(ChannelData &ch1, ChannelData &ch2);
    const char *ch1Text;
    const char *ch2Text;
};
const Apart kApart[] = {
    {"toolButton_comp", "CompView", "thresholdlabel",
     [](ChannelData &ch1, ChannelData &ch2) {
         ch1.compThreshold = 0;
         ch2.compThreshold = 10;
     },
     "-50dB", "-40dB"},
    {"toolButton_gate", "GateView", "thresholdlabel",
     [](ChannelData &ch1, ChannelData &ch2) {
         ch1.gateThreshold = 0;
         ch2.gateThreshold = 20;
     },
     "-100dB", "-60dB"},
    {"toolButton_peq", "PeqView", "lineEdit_F1",
     [](ChannelData &ch1, ChannelData &ch2) {
         ch1.bandFreq[0] = 100;
         ch2.bandFreq[0] = 200;
     },
     "100", "200"},
    {"toolButton_LHM", "LHPassView", "lineEdit_LF",
     [](ChannelData &ch1, ChannelData &ch2) {
         ch1.lowCutFreq = 100;
         ch2.lowCutFreq = 500;
     },
     "100", "500"},
};

// An editor shown for CH2, its chart and the frequency that the chart
// shows of a field, and the editor shown for CH1 whose entry of that field
// is typed in.
struct Mirrored {
    const char *partnerButton;
    const char *chart;
    float (*shown)(const EqChartData &data);
    const char *sourceButton;
    const char *sourceEditor;
    const char *entry;
};
const Mirrored kMirrored[] = {
    {"toolButton_peq", "chartView", [](const EqChartData &d) { return d.lowCutHz; }, "toolButton_LHM", "LHPassView",
     "lineEdit_LF"},
    {"toolButton_LHM", "chartWidget", [](const EqChartData &d) { return d.frequency[0]; }, "toolButton_peq", "PeqView",
     "lineEdit_F1"},
};
constexpr float kTypedHz = 250;
}
Q_DECLARE_METATYPE(const Cut *)
Q_DECLARE_METATYPE(const Drawn *)
Q_DECLARE_METATYPE(const Apart *)
Q_DECLARE_METATYPE(const Mirrored *)

void TestShowWindows::initTestCase()
{
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

void TestShowWindows::init()
{
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // CH1 and CH2 linked, every other input alone.
    std::fill(std::begin(AllData::LinkPartner), std::begin(AllData::LinkPartner) + 6, int(AllData::NotLinked));
    AllData::LinkPartner[0] = 1;
    AllData::LinkPartner[1] = 0;
    AllData::DeviceAddress = QStringLiteral("127.0.0.1");
}

void TestShowWindows::cleanup()
{
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
    AllData::CopyList.clear();
}

void TestShowWindows::openingTheCutEditor_data()
{
    QTest::addColumn<const Cut *>("cut");
    QTest::newRow("low cut") << &kLowCut;
    QTest::newRow("high cut") << &kHighCut;
}

// CH1 type 1, CH2 type 5, the editor showing type 0 (CH3's).
void TestShowWindows::openingTheCutEditor()
{
    QFETCH(const Cut *, cut);
    AllData::AllChData[0].*cut->type = 1;
    AllData::AllChData[1].*cut->type = 5;
    AllData::AllChData[2].*cut->type = 0;
    click(2, "toolButton_LHM");
    QCOMPARE(box(cut->list)->currentIndex(), 0);
    sent->requests.clear();
    const QByteArray before = tables();

    click(0, "toolButton_LHM");

    QCOMPARE(box(cut->list)->currentIndex(), 1);
    QCOMPARE(sent->payloads(), QList<QByteArray>{});
    QCOMPARE(tables(), before);
    QCOMPARE(int(AllData::AllChData[1].*cut->type), 5);
}

// CH2 knee 2 (soft), the editor showing 0 (hard, CH3's); CH1 knee 0 and
// threshold, ratio and gain of its own.
void TestShowWindows::openingTheCompressor()
{
    ChannelData &ch1 = AllData::AllChData[0];
    ChannelData &ch2 = AllData::AllChData[1];
    ch1.compKnee = 0;
    ch1.compThreshold = 10;
    ch1.compRatio = 20;
    ch1.compGain = 2;
    ch2.compKnee = 2;
    ch2.compThreshold = 60;
    ch2.compRatio = 90;
    ch2.compGain = 8;
    AllData::AllChData[2].compKnee = 0;
    click(2, "toolButton_comp");
    QCOMPARE(box("comboBox")->currentIndex(), 0);
    sent->requests.clear();
    const QByteArray before = tables();

    click(1, "toolButton_comp");

    QCOMPARE(box("comboBox")->currentIndex(), 2);
    QCOMPARE(sent->payloads(), QList<QByteArray>{});
    QCOMPARE(tables(), before);
    QCOMPARE(int(ch1.compKnee), 0);
    QCOMPARE(int(ch1.compThreshold), 10);
}

void TestShowWindows::refreshingShownEditors_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("offset"); // of the record byte that the list shows
    QTest::newRow("low cut") << "toolButton_LHM" << kLowCut.list << int(offsetof(ChannelData, lowCutType));
    QTest::newRow("high cut") << "toolButton_LHM" << kHighCut.list << int(offsetof(ChannelData, highCutType));
    QTest::newRow("knee") << "toolButton_comp" << "comboBox" << int(offsetof(ChannelData, compKnee));
}

// The editor shows CH1's 0; then CH1's byte becomes 2 from outside (as a
// dump or a loaded file brings it), CH2 keeps 0, and the program shows the
// shown editors again.
void TestShowWindows::refreshingShownEditors()
{
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(int, offset);
    auto *ch1 = reinterpret_cast<quint8 *>(&AllData::AllChData[0]);
    auto *ch2 = reinterpret_cast<quint8 *>(&AllData::AllChData[1]);
    ch1[offset] = 0;
    ch2[offset] = 0;
    click(0, button.toLatin1().constData());
    sent->requests.clear();
    ch1[offset] = 2;
    const QByteArray before = tables();

    window->refreshShownWindows();

    QCOMPARE(box(list.toLatin1().constData())->currentIndex(), 2);
    QCOMPARE(sent->payloads(), QList<QByteArray>{});
    QCOMPARE(tables(), before);
    QCOMPARE(int(ch2[offset]), 0);
}

// CH3 (low-cut type 4, knee 1) copied onto CH1, whose two editors are shown
// with type 0 and knee 0: the editors show the copy; only the copy command
// goes out, and CH2 keeps its own.
void TestShowWindows::refreshingAfterACopy()
{
    AllData::AllChData[0].lowCutType = 0;
    AllData::AllChData[0].compKnee = 0;
    AllData::AllChData[1].lowCutType = 6;
    AllData::AllChData[1].compKnee = 2;
    AllData::AllChData[2].lowCutType = 4;
    AllData::AllChData[2].compKnee = 1;
    click(0, "toolButton_LHM");
    click(0, "toolButton_comp");
    sent->requests.clear();
    QByteArray expected = tables();
    AllData::CopyList = {0};
    BoxRecorder boxes;
    MessageCtl copy;
    copy.op = Op::CopyDone;
    copy.type = CH;
    copy.index = 2;
    window->onMessageHandle(copy);
    // CH1's record is CH3's, but for its own level and mute.
    std::memcpy(expected.data() + kImageHeader + 2, reinterpret_cast<const char *>(&AllData::AllChData[2]) + 2,
                sizeof(ChannelData) - 2);

    QCOMPARE(box(kLowCut.list)->currentIndex(), 4);
    QCOMPARE(box("comboBox")->currentIndex(), 1);
    QCOMPARE(sent->payloads(), QList<QByteArray>{QByteArray::fromHex("F6 01 02 02 00")});
    QCOMPARE(tables(), expected);
    QCOMPARE(int(AllData::AllChData[1].lowCutType), 6);
    QCOMPARE(int(AllData::AllChData[1].compKnee), 2);
}

void TestShowWindows::refreshDrawsOnlyAChange_data()
{
    QTest::addColumn<const Drawn *>("drawn");
    QTest::newRow("gate curve") << &kDrawn[0];
    QTest::newRow("compressor curve") << &kDrawn[1];
    QTest::newRow("EQ chart") << &kDrawn[2];
    QTest::newRow("cut filter chart") << &kDrawn[3];
}

// Shown again with the record it shows, the editor's curve is not drawn;
// shown again after the record changed, it is.
void TestShowWindows::refreshDrawsOnlyAChange()
{
    QFETCH(const Drawn *, drawn);
    click(0, drawn->button);
    handlePostedEvents();
    QWidget *widget = window->findChild<QWidget *>(QLatin1String(drawn->widget));
    QVERIFY(widget->isVisible());
    EventTally tally{QEvent::Paint};

    window->refreshShownWindows();
    handlePostedEvents();
    QVERIFY(!tally.receivers(QEvent::Paint).contains(widget));

    drawn->change(AllData::AllChData[0]);
    window->refreshShownWindows();
    handlePostedEvents();
    QVERIFY(tally.receivers(QEvent::Paint).contains(widget));
}

void TestShowWindows::linkShowsThePartnersNewRecord_data()
{
    QTest::addColumn<const Apart *>("apart");
    QTest::newRow("compressor") << &kApart[0];
    QTest::newRow("noise gate") << &kApart[1];
    QTest::newRow("EQ") << &kApart[2];
    QTest::newRow("cut filters") << &kApart[3];
}

// An editor shown for CH2 while CH1 is linked onto it (LINK above CH1,
// Yes) shows CH2's new record; what goes out is the link's alone.
void TestShowWindows::linkShowsThePartnersNewRecord()
{
    QFETCH(const Apart *, apart);
    const int u = AllData::NotLinked;
    AllData::LinkPartner[0] = u;
    AllData::LinkPartner[1] = u;
    apart->set(AllData::AllChData[0], AllData::AllChData[1]);
    click(1, apart->button);
    auto *shown = inEditor<QWidget>(apart->editor, apart->widget);
    QCOMPARE(shown->property("text").toString(), QLatin1String(apart->ch2Text));
    sent->requests.clear();
    const QByteArray ch1 = rowImage(0);
    const QByteArray ch2 = linkedRecord(ch1, rowImage(1));

    BoxAnswer question(QMessageBox::Yes);
    window->findChild<QToolButton *>(QStringLiteral("toolButton_Link1"))->click();

    QCOMPARE(question.text, QStringLiteral("是否开始联调？"));
    QCOMPARE(shown->property("text").toString(), QLatin1String(apart->ch1Text));
    QCOMPARE(rowImage(0), ch1);
    QCOMPARE(rowImage(1), ch2);
    QCOMPARE(sent->payloads(), linkPayloads({1, 0, u, u, u, u}, 0, 1, ch2));
}

void TestShowWindows::mirroredChangeShowsOnThePartner_data()
{
    QTest::addColumn<const Mirrored *>("mirrored");
    QTest::addColumn<float>("before"); // what CH2's chart shows first
    QTest::addColumn<QList<QByteArray>>("payloads"); // CH1's, then CH2's
    QTest::newRow("EQ editor of CH2, CH1's low cut typed")
        << &kMirrored[0] << 20.0f
        << QList<QByteArray>{QByteArray::fromHex("04040100FA00"), QByteArray::fromHex("04040101FA00")};
    QTest::newRow("cut editor of CH2, CH1's band 1 typed")
        << &kMirrored[1] << 1000.0f
        << QList<QByteArray>{QByteArray::fromHex("0407000100B4000AFA00"), QByteArray::fromHex("0407000101B4000AFA00")};
}

// CH1 and CH2 linked, both at 1 kHz in band 1 (0 dB, Q 1.0) with the low
// cut at 20 Hz; 250 Hz typed in an editor of CH1 is mirrored onto CH2, and
// CH2's shown editor draws it.
void TestShowWindows::mirroredChangeShowsOnThePartner()
{
    QFETCH(const Mirrored *, mirrored);
    QFETCH(float, before);
    QFETCH(QList<QByteArray>, payloads);
    for (ChannelData *r : {&AllData::AllChData[0], &AllData::AllChData[1]}) {
        r->bandType[0] = 0;
        r->bandGain[0] = 180;
        r->bandQ[0] = 10;
        r->bandFreq[0] = 1000;
        r->lowCutFreq = 20;
    }
    click(1, mirrored->partnerButton);
    auto *chart = window->findChild<Chartview *>(QLatin1String(mirrored->chart));
    QCOMPARE(mirrored->shown(chart->eqData()), before);
    click(0, mirrored->sourceButton);
    sent->requests.clear();

    EqEditorKit::typeInto(inEditor<QLineEdit>(mirrored->sourceEditor, mirrored->entry),
                          QString::number(double(kTypedHz)));

    QCOMPARE(sent->payloads(), payloads);
    QCOMPARE(mirrored->shown(chart->eqData()), kTypedHz);
}

// CH1 and CH2 linked, band 1 of CH1 dragged on its EQ chart from 1 kHz to
// 2 kHz and on to 4 kHz: each step goes out for CH1 and for CH2, and the
// editor of CH1, whose record the mirroring leaves as it is, keeps the band
// under the mouse to the end of the drag.
void TestShowWindows::dragMirroredToThePartner()
{
    for (ChannelData *r : {&AllData::AllChData[0], &AllData::AllChData[1]}) {
        for (int b = 0; b < 8; ++b) {
            r->bandType[b] = 0;
            r->bandGain[b] = 180;
            r->bandQ[b] = 10;
            r->bandFreq[b] = qint16(b == 0 ? 1000 : 40 + 10 * b);
        }
    }
    click(0, "toolButton_peq");
    auto *chart = window->findChild<Chartview *>(QStringLiteral("chartView"));
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    sent->requests.clear();

    using EqEditorKit::chartPoint;
    EqEditorKit::drag(chart, chartPoint(chart, 1000, 0), {chartPoint(chart, 2000, 0), chartPoint(chart, 4000, 0)});

    const ChannelData &ch1 = AllData::AllChData[0];
    QVERIFY2(std::abs(ch1.bandFreq[0] - 4000) < 80, qPrintable(QString::number(ch1.bandFreq[0])));
    QCOMPARE(int(AllData::AllChData[1].bandFreq[0]), int(ch1.bandFreq[0]));
    // Band 0 of type 1, index 0 and then 1: gain and frequency low byte
    // first, the Q between them.
    const auto low = [](int v) { return char(v & 0xFF); };
    const auto high = [](int v) { return char((v >> 8) & 0xFF); };
    const QByteArray band = QByteArray() + low(ch1.bandGain[0]) + high(ch1.bandGain[0]) + char(ch1.bandQ[0])
                            + low(ch1.bandFreq[0]) + high(ch1.bandFreq[0]);
    const QList<QByteArray> payloads = sent->payloads();
    QCOMPARE(payloads.size(), 4);
    QCOMPARE(payloads.at(0).left(5), QByteArray::fromHex("0407000100"));
    QCOMPARE(payloads.at(1).left(5), QByteArray::fromHex("0407000101"));
    QCOMPARE(payloads.at(2), QByteArray::fromHex("0407000100") + band);
    QCOMPARE(payloads.at(3), QByteArray::fromHex("0407000101") + band);
}

QTEST_MAIN(TestShowWindows)
#include "tst_showwindows.moc"
