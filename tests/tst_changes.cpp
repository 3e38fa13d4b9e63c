/*
 * Drives a MainWindow through onMessageHandle and checks what one change does to the shared
 * AllData tables and which command payloads go out. The first half covers linked inputs, where a
 * change of one input is repeated on its partner or deliberately is not. The second half covers
 * copying a channel to the targets in CopyList and operations that must send nothing. Each test
 * prepares the records it needs, injects a message, then compares table bytes with the requests
 * held by the recorder, sometimes after answering one. The AllData tables outlive the window, so
 * values from one test remain until a later one overwrites them.
 */
#include "MAIN/mainwindow.h"
#include "share/commandset.h"
#include "SHOW/strips/inputitem.h"
#include "support/boxrecorder.h"
#include "support/programsetup.h"
#include "support/requestrecorder.h"
#include "support/mixerstate.h"
#include "support/settled.h"
#include "widgets/cs_slider.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QUdpSocket>

#include <cstring>
#include <memory>

namespace {

const QString kMixer = QStringLiteral("127.0.0.1");

// Spaces are allowed because fromHex skips characters that are not hex digits: "01 01 00 96" gives
// four bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A value of -1 stands for "none given". Tests that leave it out put the new setting in the
// channel record first, and the expected payload carries that record byte.
MessageCtl message(int op, quint8 type, quint8 index, int value = -1)
{
    MessageCtl msg;
    msg.op = static_cast<qint16>(op);
    msg.type = type;
    msg.index = index;
    msg.value = value;
    return msg;
}

// Points into the live table, not at a copy, so a test that needs the earlier state must save the
// bytes in a QByteArray before it sends the message.
const quint8 *rowBytes(int row)
{
    return reinterpret_cast<const quint8 *>(&AllData::AllChData[row]);
}

// Fills a record with bytes that differ from row to row and from byte to byte.
void fillRow(int row, quint8 seed)
{
    // The sum wraps at 256. Seed 0x10 puts 0x1D in byte 13, while seed 0x80 puts 0x8D there, so a
    // byte taken from the wrong row or offset shows up.
    auto *bytes = reinterpret_cast<quint8 *>(&AllData::AllChData[row]);
    for (int n = 0; n < int(sizeof(ChannelData)); ++n)
        bytes[n] = static_cast<quint8>(seed + n);
}

} // namespace

class TestChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function, and around each data row of the
    // functions that have a _data partner. initTestCase runs once, before them all.
    void init();
    void cleanup();

    void linkedFaderMovesBoth();
    void notConnectedStillMirrors();
    void gainIsNotMirrored();
    void dynamicsParameterMirrorsItsField_data();
    void dynamicsParameterMirrorsItsField();
    void bassWithoutFieldStillMirrored();
    void noMirrorWithoutPartner_data();
    void noMirrorWithoutPartner();
    void copyInputs();
    void copyAuxSendsAuxIndexes();
    void copySkipsInvalidTargets();
    void copyWithoutTargets();
    void copyWithoutMixer();
    void opsWithoutCommandSendNothing_data();
    void opsWithoutCommandSendNothing();

private:
    InputItem *strip(int index) const;

    // Stays a member so that the port remains bound for the whole run; the tests here never read
    // from it.
    QUdpSocket deadEnd;
    std::unique_ptr<MainWindow> window;
    // Declared after window, so it is also destroyed first if cleanup did not reset it.
    std::unique_ptr<RequestRecorder> sent;
};

void TestChanges::initTestCase()
{
    // Port 0 lets the system pick a free port, so localPort is meaningful only once bind has
    // succeeded.
    QVERIFY(deadEnd.bind(QHostAddress::LocalHost, 0));
    QVERIFY(prepareProgram(deadEnd.localPort()));
}

void TestChanges::init()
{
    window = std::make_unique<MainWindow>();
    sent = std::make_unique<RequestRecorder>(window.get());
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Inputs 0 and 1 name each other. This is set again for each test because
    // noMirrorWithoutPartner overwrites both entries.
    AllData::LinkPartner[0] = 1;
    AllData::LinkPartner[1] = 0;
    AllData::DeviceAddress = kMixer;
    AllData::CopyList.clear();
}

void TestChanges::cleanup()
{
    // The recorder was built on the window's pointer, so it goes before the window.
    sent.reset();
    window.reset();
    AllData::DeviceAddress.clear();
    AllData::CopyList.clear();
}

InputItem *TestChanges::strip(int index) const
{
    // Widget names count from one: index 1 finds "widget_2".
    return window->findChild<InputItem *>(QStringLiteral("widget_%1").arg(index + 1));
}

void TestChanges::linkedFaderMovesBoth()
{
    // Different start levels make the mirroring visible: 20 must become 150.
    AllData::AllChData[0].level = 150;
    AllData::AllChData[1].level = 20;
    window->onMessageHandle(message(41, CH, 0));

    QCOMPARE(int(AllData::AllChData[1].level), 150);
    // 150 is 0x96. The two payloads differ only in the third byte, the input index, and the
    // changed input comes before its partner.
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("01 01 00 96"), hex("01 01 01 96")}));
    QCOMPARE(sent->keys(), (QStringList{kMixer, kMixer}));
    // The partner's slider has to follow too, not just its record.
    QCOMPARE(strip(1)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"))->value(), 150);
}

void TestChanges::notConnectedStillMirrors()
{
    AllData::DeviceAddress.clear();
    // With no device address the table is still mirrored, but no request may appear and no
    // sequence number may be used up.
    const quint8 sequence = AllData::FrameSequence;
    AllData::AllChData[0].mute = 0;
    AllData::AllChData[1].mute = 127;
    window->onMessageHandle(message(10, CH, 0));

    QCOMPARE(int(AllData::AllChData[1].mute), 0);
    QVERIFY(sent->requests.isEmpty());
    QCOMPARE(AllData::FrameSequence, sequence);
}

void TestChanges::gainIsNotMirrored()
{
    AllData::AllChData[0].gain = 0x21;
    AllData::AllChData[1].gain = 0x05;
    window->onMessageHandle(message(12, CH, 0));
    QCOMPARE(int(AllData::AllChData[1].gain), 0x05);
    // A single command for the changed input alone; the partner keeps its own 0x05.
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("09 01 00 21")});
}

void TestChanges::dynamicsParameterMirrorsItsField_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("value");
    // The expected data byte follows from the offset: 0x10 + 13 = 0x1D for the gate threshold.
    // Offsets 17 and 22 are not covered by any row.
    QTest::addColumn<int>("offset");      // of the one record byte that the command carries
    QTest::addColumn<QByteArray>("frames"); // payloads for CH1, then for CH2
    // CH1 holds 0x10 + n in byte n, CH2 0x80 + n.
    QTest::newRow("gate threshold") << 21 << 2 << 13 << hex("06 02 01 00 1D  06 02 01 01 1D");
    QTest::newRow("gate attack") << 21 << 3 << 14 << hex("06 03 01 00 1E  06 03 01 01 1E");
    QTest::newRow("gate hold") << 21 << 4 << 15 << hex("06 04 01 00 1F  06 04 01 01 1F");
    QTest::newRow("gate release") << 21 << 5 << 16 << hex("06 05 01 00 20  06 05 01 01 20");
    QTest::newRow("compressor threshold") << 23 << 2 << 18 << hex("05 02 01 00 22  05 02 01 01 22");
    QTest::newRow("compressor ratio") << 23 << 3 << 19 << hex("05 03 01 00 23  05 03 01 01 23");
    QTest::newRow("compressor attack") << 23 << 4 << 20 << hex("05 04 01 00 24  05 04 01 01 24");
    QTest::newRow("compressor release") << 23 << 5 << 21 << hex("05 05 01 00 25  05 05 01 01 25");
    QTest::newRow("compressor gain") << 23 << 6 << 23 << hex("05 06 01 00 27  05 06 01 01 27");
    QTest::newRow("compressor knee") << 23 << 7 << 24 << hex("05 07 01 00 28  05 07 01 01 28");
}

// A change of one gate or compressor parameter of linked CH1: CH2 takes that
// one field and no other, and holds what a mixer holds that was told the
// two commands.
void TestChanges::dynamicsParameterMirrorsItsField()
{
    QFETCH(int, op);
    QFETCH(int, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, frames);
    fillRow(0, 0x10);
    fillRow(1, 0x80);
    MixerState mixer;
    // The model mixer starts from the same records as the program, taken before the message, so
    // any later difference comes from the commands alone.
    std::copy(std::begin(AllData::AllChData), std::begin(AllData::AllChData) + AllData::ChannelRows, mixer.rows);
    QByteArray expected = QByteArray(reinterpret_cast<const char *>(rowBytes(1)), sizeof(ChannelData));
    // CH2 keeps its 0x80 pattern except for this one byte, which takes CH1's value.
    expected[offset] = char(0x10 + offset);

    window->onMessageHandle(message(op, CH, 0, value));

    // Each frames string holds ten bytes: the first five are the CH1 command, the rest the CH2
    // command.
    QCOMPARE(sent->payloads(), (QList<QByteArray>{frames.left(5), frames.mid(5)}));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(1)), sizeof(ChannelData)).toHex(' '),
             expected.toHex(' '));
    // Replays the sent payloads on the model. Each must be accepted, and CH2 must then match the
    // program's record byte for byte.
    for (const QByteArray &payload : sent->payloads())
        QCOMPARE(int(CommandSet::apply(mixer.tables(), payload)), int(CommandSet::Applied::Taken));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(1)), sizeof(ChannelData)).toHex(' '),
             QByteArray(reinterpret_cast<const char *>(&mixer.rows[1]), sizeof(ChannelData)).toHex(' '));
}

void TestChanges::bassWithoutFieldStillMirrored()
{
    AllData::AllChData[0].bassOn = 0x7F;
    AllData::AllChData[1].bassOn = 0x00;
    // The command is repeated for the partner although its bassOn stays 0x00. The last payload
    // byte is the index, 00 and then 01.
    window->onMessageHandle(message(7, CH, 0, 0));
    QCOMPARE(int(AllData::AllChData[1].bassOn), 0x00);
    QCOMPARE(sent->payloads(), (QList<QByteArray>{hex("30 00 01 00"), hex("30 00 01 01")}));
}

void TestChanges::noMirrorWithoutPartner_data()
{
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("back"); // entry of CH2
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    // Links count only when both entries agree, so the rows break the pair from either side. The
    // last two keep a valid pair but send a type or index it does not apply to.
    QTest::newRow("not linked") << 200 << 0 << int(CH) << 0;
    QTest::newRow("partner beyond the inputs") << 7 << 0 << int(CH) << 0;
    QTest::newRow("linked with itself") << 0 << 0 << int(CH) << 0;
    QTest::newRow("partner does not name it back") << 1 << 200 << int(CH) << 0;
    QTest::newRow("partner names a third input") << 1 << 2 << int(CH) << 0;
    QTest::newRow("a digital input") << 1 << 0 << int(DIG) << 0;
    QTest::newRow("index beyond the inputs") << 1 << 0 << int(CH) << 6;
}

void TestChanges::noMirrorWithoutPartner()
{
    QFETCH(int, partner);
    QFETCH(int, back);
    QFETCH(int, type);
    QFETCH(int, index);
    AllData::LinkPartner[0] = partner;
    AllData::LinkPartner[1] = back;
    // Each level equals its row number, so a level copied to any other row is noticed.
    for (int row = 0; row < AllData::ChannelRows; ++row)
        AllData::AllChData[row].level = static_cast<quint8>(row);
    window->onMessageHandle(message(41, static_cast<quint8>(type), static_cast<quint8>(index)));
    for (int row = 0; row < AllData::ChannelRows; ++row)
        QCOMPARE(int(AllData::AllChData[row].level), row);
    // The input's own command may go out, but a second one would mean a mirror.
    QVERIFY(sent->requests.size() <= 1);
}

void TestChanges::copyInputs()
{
    fillRow(2, 0x10);
    fillRow(3, 0x40);
    fillRow(4, 0x80);
    const quint8 level3 = AllData::AllChData[3].level;
    const quint8 mute3 = AllData::AllChData[3].mute;
    const quint8 level4 = AllData::AllChData[4].level;
    const quint8 mute4 = AllData::AllChData[4].mute;
    AllData::CopyList = {3, 4};

    // The box comes with the mixer's answer to the command.
    int sentAtBox = -1;
    QString boxText;
    // The box is closed from inside the callback so that a modal one cannot hold up the test. The
    // cast relies on the isMessageBox filter.
    const ModalAnswerer closer(ModalAnswerer::Reach::Every, isMessageBox, [&](QWidget *dialog) {
        auto *box = static_cast<QMessageBox *>(dialog);
        sentAtBox = sent->requests.size();
        boxText = box->windowTitle() + QLatin1Char('/') + box->text();
        box->done(QMessageBox::Ok);
    });
    window->onMessageHandle(message(52, CH, 2));
    // Lets queued work run first, so a box that came before the answer would be caught by the next
    // check.
    handlePostedEvents();
    QVERIFY(boxText.isEmpty());
    sent->answer(0);

    QCOMPARE(boxText, QStringLiteral("通道复制/复制成功"));
    QCOMPARE(sentAtBox, 1);
    for (int target : {3, 4}) {
        // Starts at byte 2 because level and mute are not copied; they are compared separately
        // with the saved values below.
        for (int n = 2; n < int(sizeof(ChannelData)); ++n)
            QCOMPARE(int(rowBytes(target)[n]), int(rowBytes(2)[n]));
    }
    QCOMPARE(AllData::AllChData[3].level, level3);
    QCOMPARE(AllData::AllChData[3].mute, mute3);
    QCOMPARE(AllData::AllChData[4].level, level4);
    QCOMPARE(AllData::AllChData[4].mute, mute4);
    // After the type 01 comes the count 03, for the source and two targets, then source 2 and
    // targets 3 and 4.
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F6 01 03 02 03 04")});
    QVERIFY(AllData::CopyList.isEmpty());
}

void TestChanges::copyAuxSendsAuxIndexes()
{
    fillRow(11, 0x20);
    fillRow(13, 0x90);
    fillRow(14, 0xA0);
    const QByteArray aux4(reinterpret_cast<const char *>(rowBytes(14)), sizeof(ChannelData));
    // CopyList holds table rows, but the payload holds indexes within the type. AUX index 0 is row
    // 11, so row 13 is sent as 02.
    AllData::CopyList = {13};
    BoxRecorder boxes;
    window->onMessageHandle(message(52, AUX, 0));
    sent->answer(0);

    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("复制成功")});
    for (int n = 2; n < int(sizeof(ChannelData)); ++n)
        QCOMPARE(int(rowBytes(13)[n]), int(rowBytes(11)[n]));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(14)), sizeof(ChannelData)), aux4);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F6 05 02 00 02")});
    QVERIFY(AllData::CopyList.isEmpty());

    // A second copy names only the targets handed to it: here none.
    sent->requests.clear();
    const QByteArray aux3(reinterpret_cast<const char *>(rowBytes(13)), sizeof(ChannelData));
    // The source changes so that a leftover target from the first copy would alter row 13.
    fillRow(11, 0x30);
    window->onMessageHandle(message(52, AUX, 0));
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F6 05 01 00")});
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(13)), sizeof(ChannelData)), aux3);
    sent->answer(0);
    // Still the one box from the first copy.
    QCOMPARE(boxes.boxes.size(), 1);
}

void TestChanges::copySkipsInvalidTargets()
{
    fillRow(0, 0x10);
    fillRow(4, 0x50);
    fillRow(7, 0x70);
    const QByteArray dig1(reinterpret_cast<const char *>(rowBytes(7)), sizeof(ChannelData));
    const QByteArray ch1(reinterpret_cast<const char *>(rowBytes(0)), sizeof(ChannelData));
    // Only 4 survives: 40, -1 and 16 are refused, 7 is not an input row here, and 0 is the source
    // itself. The count is therefore 02.
    AllData::CopyList = {40, 4, 7, -1, 0, 16};
    BoxRecorder boxes;
    window->onMessageHandle(message(52, CH, 0));
    sent->answer(0);

    for (int n = 2; n < int(sizeof(ChannelData)); ++n)
        QCOMPARE(int(rowBytes(4)[n]), int(rowBytes(0)[n]));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(7)), sizeof(ChannelData)), dig1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rowBytes(0)), sizeof(ChannelData)), ch1);
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F6 01 02 00 04")});
    QVERIFY(AllData::CopyList.isEmpty());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("复制成功")});

    // Nothing left to copy: no success box.
    sent->requests.clear();
    AllData::CopyList = {0, 7};
    window->onMessageHandle(message(52, CH, 0));
    sent->answer(0);
    handlePostedEvents();
    QCOMPARE(boxes.boxes.size(), 1);
    // The command still goes out with the source alone, count 01, and the list is emptied even
    // though nothing was copied.
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F6 01 01 00")});
    QVERIFY(AllData::CopyList.isEmpty());
}

void TestChanges::copyWithoutTargets()
{
    BoxRecorder boxes;
    window->onMessageHandle(message(52, CH, 0));
    sent->answer(0);
    handlePostedEvents();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(sent->payloads(), QList<QByteArray>{hex("F6 01 01 00")});
}

// Without a mixer the copy is made in the tables alone, and its box comes at once.
void TestChanges::copyWithoutMixer()
{
    AllData::DeviceAddress.clear();
    fillRow(2, 0x10);
    fillRow(3, 0x40);
    AllData::CopyList = {3};
    BoxRecorder boxes;
    window->onMessageHandle(message(52, CH, 2));

    // No answer is given here, so the box cannot depend on one.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("复制成功")});
    for (int n = 2; n < int(sizeof(ChannelData)); ++n)
        QCOMPARE(int(rowBytes(3)[n]), int(rowBytes(2)[n]));
    QVERIFY(sent->requests.isEmpty());
    QVERIFY(AllData::CopyList.isEmpty());
}

void TestChanges::opsWithoutCommandSendNothing_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("0 would disconnect") << 0;
    QTest::newRow("5 would change the user mode") << 5;
    QTest::newRow("20 would reset the mixer") << 20;
    QTest::newRow("44 effect parameters received") << 44;
}

void TestChanges::opsWithoutCommandSendNothing()
{
    QFETCH(int, op);
    // Each operation is tried with two types, so neither may lead to a request.
    window->onMessageHandle(message(op, FX, 0, 0));
    window->onMessageHandle(message(op, CH, 0, 0));
    QVERIFY(sent->requests.isEmpty());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestChanges)
#include "tst_changes.moc"
