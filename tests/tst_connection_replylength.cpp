#include "support/boxrecorder.h"
#include "support/consoledump.h"
#include "support/session.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"

// Replies of a length other than the usual one, in one network session: a
// mixer whose dump holds 40 bytes more connects and the tables hold the
// first 2168; a false length in front of the reply to a change costs the
// change no time-out.
class TestConnectionReplyLength : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void longerDumpConnects();
    void falseLengthBeforeTheReply_data();
    void falseLengthBeforeTheReply();

private:
    Session session;
    QByteArray dump;
};

void TestConnectionReplyLength::initTestCase()
{
    dump = ConsoleDump::unlinked();
    dump[0] = char(190);   // CH1 fader, 0 dB
    dump[139] = char(0x20); // CH2 gain
    dump[2160] = 3;        // user mode 3
    dump[2167] = char(180); // maximum volume of the main output
    session.mixer.setDump(dump + QByteArray(40, '\x7f'));
    session.mixer.setWriteSize(1000);
    QVERIFY(session.start());
}

void TestConnectionReplyLength::longerDumpConnects()
{
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(boxes.texts(), QStringList());

    QCOMPARE(int(AllData::AllChData[0].level), 190);
    QCOMPARE(int(AllData::AllChData[1].gain), 0x20);
    QCOMPARE(AllData::CurrentMode, 3);
    QCOMPARE(AllData::MaxVolume[17], 180);
    QCOMPARE(AllData::buildDump(), dump);
}

void TestConnectionReplyLength::falseLengthBeforeTheReply_data()
{
    QTest::addColumn<QString>("misbehaviour");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("frameAfterSequence"); // the change's frame from its length on
    QTest::addColumn<int>("sends");                       // at least

    QTest::newRow("the empty reply's length claims 200")
        << "false length" << 200 << hex("0400 010100C8 CA") << 2;
    QTest::newRow("a stale header claiming 2048 bytes first")
        << "stale header" << 150 << hex("0400 01010096 98") << 1;
}

// The mixer answers every send; the change completes at the first answer
// that follows the false length: that to the resend when its own reply
// carried it.
void TestConnectionReplyLength::falseLengthBeforeTheReply()
{
    QFETCH(QString, misbehaviour);
    QFETCH(int, level);
    QFETCH(QByteArray, frameAfterSequence);
    QFETCH(int, sends);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);
    BoxRecorder boxes;
    session.mixer.clearRecords();
    if (misbehaviour == QLatin1String("false length"))
        session.mixer.falseLengthNextReply(200);
    else
        session.mixer.sendRaw(SimMixer::Udp, hex("FD32E200 0008"));

    auto *fader = session.strip(0)->findChild<CS_Slider *>(QStringLiteral("horizontalSlider_Vol"));
    fader->setSliderDown(true);
    fader->setSliderPosition(level);
    fader->setSliderDown(false);
    QTRY_VERIFY_WITH_TIMEOUT(linkSettled(), WaitMs);

    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    const QList<QByteArray> frames = session.frames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).left(3), hex("AD2156"));
    QCOMPARE(frames.at(0).mid(4), frameAfterSequence);
    QVERIFY(session.mixer.requests().size() >= sends);
}

QTEST_MAIN(TestConnectionReplyLength)
#include "tst_connection_replylength.moc"
