#include "support/boxrecorder.h"
#include "support/session.h"
#include "support/timing.h"

#include <QSettings>

// The stored target address written with leading zeros: the program asks
// the mixer at its decimal address, matches the replies that come back under
// it, connects, and keeps the address in its canonical form.
class TestConnectionLeadingZeros : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connects();
    void storedAddressIsCanonical();

private:
    Session session;
};

void TestConnectionLeadingZeros::initTestCase()
{
    QVERIFY(session.start({}, QStringLiteral("127.000.000.001")));
}

void TestConnectionLeadingZeros::connects()
{
    BoxRecorder boxes;
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    QCOMPARE(AllData::DeviceAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(AllData::NetworkAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(session.frames().value(0), hex("AD2156 01 0200 FFF7 F6"));
    QCOMPARE(boxes.texts(), QStringList());
}

void TestConnectionLeadingZeros::storedAddressIsCanonical()
{
    QSettings ini(QStringLiteral("./translations/user.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("config/IP")).toString(), QStringLiteral("127.0.0.1"));
}

QTEST_MAIN(TestConnectionLeadingZeros)
#include "tst_connection_leadingzeros.moc"
