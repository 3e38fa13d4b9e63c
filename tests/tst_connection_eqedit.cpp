#include "SHOW/editors/lhpassview.h"
#include "SHOW/editors/peqview.h"
#include "support/boxrecorder.h"
#include "support/consoledump.h"
#include "support/session.h"
#include "support/timing.h"
#include "widgets/cs_slider.h"

#include <QLineEdit>
#include <QToolButton>

// The EQ editors against the simulated mixer: connect, open an input's EQ
// and cut editor from its strip, change one value in each and read the
// request off the wire.
class TestConnectionEqEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bandGainGoesOnTheWire();
    void cutSliderGoesOnTheWire();
    void noBoxWasShown();

private:
    template <class Window>
    Window *openFromStrip(const char *button);

    Session session;
    std::unique_ptr<BoxRecorder> boxes;
};

void TestConnectionEqEdit::initTestCase()
{
    // CH1 (the strip "通道3"): band 1 at 1 kHz, 0 dB, Q 1.0; cuts 20 Hz and
    // 20 kHz; EQ on; no links.
    QByteArray dump = ConsoleDump::unlinked();
    dump[4] = char(0x14);
    dump[6] = char(0x20);
    dump[7] = char(0x4E);
    dump[10] = char(0xB4);
    dump[40] = char(0x0A);
    dump[55] = char(0xE8);
    dump[56] = char(0x03);
    dump[100] = char(0x7F);
    session.mixer.setDump(dump);
    LinkSettings::setResendInterval(2000);
    QVERIFY(session.start());
    boxes = std::make_unique<BoxRecorder>();

    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QTRY_COMPARE(session.frames().size(), 6);   // model, notice, charge, dump, network, end of transfer
}

template <class Window>
Window *TestConnectionEqEdit::openFromStrip(const char *button)
{
    QTest::mouseClick(session.strip(0)->findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
    return session.window->findChild<Window *>();
}

// Typing +6 dB into band 1: one request 04 07, band 0 of CH1, gain 240
// (180 + 6 x 10.05), Q 10, 1000 Hz.
void TestConnectionEqEdit::bandGainGoesOnTheWire()
{
    auto *peq = openFromStrip<PeqView>("toolButton_peq");
    QVERIFY(peq);
    QTRY_VERIFY(peq->isVisible());
    QCOMPARE(peq->windowTitle(), QString::fromUtf8("均衡器  通道3"));
    auto *gain = peq->findChild<QLineEdit *>(QStringLiteral("lineEdit_Gain1"));
    QCOMPARE(gain->text(), QStringLiteral("0.0"));
    QCOMPARE(peq->findChild<QLineEdit *>(QStringLiteral("lineEdit_F1"))->text(), QStringLiteral("1000"));

    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("6"));
    QTest::keyClick(gain, Qt::Key_Return);

    QTRY_COMPARE(session.frames(hex("04")).size(), 1);
    QCOMPARE(session.frames(hex("04")).first(), hex("AD2156 07 0A00 0407000100F0000AE803 F1"));
    QCOMPARE(int(AllData::AllChData[0].bandGain[0]), 240);
}

// The high cut slider to 500: 632 Hz, one request 04 05 for CH1.
void TestConnectionEqEdit::cutSliderGoesOnTheWire()
{
    auto *cut = openFromStrip<LHPassView>("toolButton_LHM");
    QVERIFY(cut);
    QTRY_VERIFY(cut->isVisible());
    QCOMPARE(cut->windowTitle(), QString::fromUtf8("均衡器高低通  通道3"));
    auto *slider = cut->findChild<CS_Slider *>(QStringLiteral("slider_H_F"));
    slider->setSliderDown(true);
    slider->setSliderPosition(500);
    slider->setSliderDown(false);

    QTRY_COMPARE(session.frames(hex("0405")).size(), 1);
    QCOMPARE(session.frames(hex("0405")).first(), hex("AD2156 08 0600 040501007802 84"));
    // Nothing else went out for the cut editor.
    QCOMPARE(session.frames(hex("04")).size(), 2);
}

void TestConnectionEqEdit::noBoxWasShown()
{
    QCOMPARE(boxes->texts(), QStringList());
}

QTEST_MAIN(TestConnectionEqEdit)
#include "tst_connection_eqedit.moc"
