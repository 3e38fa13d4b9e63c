#include "SHOW/console/homewindow.h"
#include "SHOW/routing/copywindows.h"
#include "support/boxrecorder.h"
#include "support/channelblob.h"
#include "support/consoledump.h"
#include "support/messageboxanswer.h"
#include "support/rowimage.h"
#include "support/session.h"
#include "support/timing.h"

#include <QPushButton>
#include <QToolButton>

// Link mode and the input copy as the user does them, against the simulated
// mixer: link CH1 with CH2 from the console, then copy CH1 onto CH4, and
// read the commands off the wire.
class TestConnectionLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linkSendsTableAndBlock();
    void unlinkSendsTable();
    void copySendsItsTargets();

private:
    QToolButton *button(QWidget *parent, const QString &name) const
    {
        return parent->findChild<QToolButton *>(name);
    }
    // The payloads the mixer received since the last clear, each resend once.
    QList<QByteArray> payloads() const { return distinctPayloads(session.mixer); }

    Session session;
};

void TestConnectionLink::initTestCase()
{
    QByteArray dump = ConsoleDump::unlinked();
    dump[0] = char(190);        // CH1 fader
    dump[2] = char(0x21);       // CH1 gain
    dump[100] = char(0x7F);     // CH1 EQ on
    dump[116] = char(0x40);     // CH1 send to FX1
    dump[134] = char(0x7F);     // CH1 dynamic bass on, threshold 6, rate 2
    dump[135] = char(0x06);
    dump[136] = char(0x02);
    dump[137] = char(100);      // CH2 fader
    dump[137 + 2] = char(0x05); // CH2 gain
    dump[137 + 116] = char(0x11); // CH2 send to FX1
    session.mixer.setDump(dump);
    LinkSettings::setResendInterval(2000);
    QVERIFY(session.start());
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!AllData::DeviceAddress.isEmpty() && session.connectAction()->isEnabled(), WaitMs);
    QTRY_COMPARE(session.frames(hex("F57F")).size(), 1);
    QCOMPARE(int(AllData::AllChData[0].level), 190);
}

void TestConnectionLink::linkSendsTableAndBlock()
{
    session.mixer.clearRecords();
    auto *page = session.window->findChild<HomeWindow *>();
    BoxAnswer question(QMessageBox::Yes);
    button(page, QStringLiteral("toolButton_Link1"))->click();

    QCOMPARE(question.text, QStringLiteral("是否开始联调？"));
    QCOMPARE(AllData::LinkPartner[0], 1);
    QCOMPARE(AllData::LinkPartner[1], 0);
    QCOMPARE(int(AllData::AllChData[1].level), 190);
    QCOMPARE(int(AllData::AllChData[1].gain), 0x05);
    QCOMPARE(int(AllData::AllChData[1].eqOn), 0x7F);
    QCOMPARE(int(AllData::AllChData[1].fxSend[0]), 0x11);
    QCOMPARE(int(AllData::AllChData[1].bassOn), 0x7F);

    QTRY_COMPARE(payloads().size(), 8);
    const int u = AllData::NotLinked;
    QCOMPARE(payloads().at(0), linkTablePayload({1, 0, u, u, u, u}));
    QCOMPARE(payloads().at(1), hex("F2FB 01 01") + channelBlob(rowImage(1)));
    QCOMPARE(payloads().at(1).size(), 4 + 134);
    // The blob carries the partner's own gain and send, the source's fader and EQ switch.
    QCOMPARE(payloads().at(1).mid(4, 3), hex("BE 00 05"));
    QCOMPARE(payloads().at(1).at(4 + 116), char(0x11));
    // Then the dynamic bass that the blob does not carry: switch, threshold
    // and rate of CH2, each mirrored to CH1.
    QCOMPARE(payloads().mid(2), (QList<QByteArray>{hex("30 01 01 01 7F"), hex("30 01 01 00 7F"), hex("30 02 01 01 06"),
                                                   hex("30 02 01 00 06"), hex("30 03 01 01 02"), hex("30 03 01 00 02")}));
    for (const SimMixer::Request &request : session.mixer.requests())
        QCOMPARE(request.link, SimMixer::Udp);
}

void TestConnectionLink::unlinkSendsTable()
{
    session.mixer.clearRecords();
    auto *page = session.window->findChild<HomeWindow *>();
    BoxAnswer question(QMessageBox::Yes);
    button(page, QStringLiteral("toolButton_Link2"))->click();

    QCOMPARE(question.text, QStringLiteral("是否关闭联调？"));
    const int u = AllData::NotLinked;
    QTRY_COMPARE(payloads().size(), 1);
    QCOMPARE(payloads().at(0), linkTablePayload({u, u, u, u, u, u}));
}

void TestConnectionLink::copySendsItsTargets()
{
    session.mixer.clearRecords();
    button(session.strip(0), QStringLiteral("toolButton_Copy"))->click();
    auto *copy = session.window->findChild<CopyWindows *>();
    QVERIFY(copy->isVisible());
    QCOMPARE(copy->windowTitle(), QStringLiteral("复制 通道3"));
    button(copy, QStringLiteral("toolButton_4"))->click();
    BoxRecorder boxes;
    copy->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();

    QCOMPARE(int(AllData::AllChData[3].gain), 0x21);
    QTRY_COMPARE(payloads().size(), 1);
    QCOMPARE(payloads().at(0), hex("F6 01 02 00 03"));
    QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("复制成功")});
}

QTEST_MAIN(TestConnectionLink)
#include "tst_connection_link.moc"
