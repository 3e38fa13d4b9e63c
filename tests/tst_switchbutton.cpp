/*
 * Checks that a SwitchButton given its look by StripDisplay paints the same pixels as a plain
 * QToolButton with the matching style sheet. Two Scenes place one button of each kind on equal
 * grounds, and their grabbed images are compared while idle, hovered and pressed. The data tables
 * carry the show functions as values, so one test body serves all the looks. Further tests cover
 * the button texts, the change from one look to another and clicks, which must leave the look
 * alone.
 */
#include "SHOW/strips/stripdisplay.h"
#include "support/stripstyles.h"
#include "widgets/switchbutton.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace StripTestKit;

namespace {

enum class Hold { None, Hover, Press };

// A button on a ground of its own colour, so that a transparent look and the
// rounded corners show what lies beneath.
template <typename Button>
struct Scene {
    QWidget ground;
    // Owned by ground as its child, so it is not deleted here.
    Button *button;

    Scene()
    {
        ground.setObjectName(QStringLiteral("ground"));
        // The selector names the ground by its object name, which keeps this colour from being
        // applied to the button.
        ground.setStyleSheet(QStringLiteral("QWidget#ground{background-color: rgb(60, 60, 60);}"));
        button = new Button(&ground);
        button->setText(QStringLiteral("静音"));
        button->setGeometry(4, 4, 44, 30);
        // Leaves 4 pixels of ground on every side of the button: 4 + 44 + 4 = 52 and 4 + 30 + 4 =
        // 38.
        ground.resize(52, 38);
    }

    // Sets all three states on each call, so nothing remains from the call before. Hover and press
    // are set directly on the button, which makes the image independent of the real pointer, and
    // grab() paints the ground without its being shown.
    QImage drawn(Hold hold, bool enabled)
    {
        button->setEnabled(enabled);
        button->setAttribute(Qt::WA_UnderMouse, hold == Hold::Hover);
        button->setDown(hold == Hold::Press);
        return ground.grab().toImage();
    }
};

// Each look as the strips show it, and the sheet a plain button draws it by.
using Show = void (*)(SwitchButton *, int);

void showMute(SwitchButton *button, int value)
{
    StripDisplay::showRedSwitch(button, value);
}

void showBlock(SwitchButton *button, int value)
{
    StripDisplay::showGreenSwitch(button, value);
}

// This wrapper and the others give the StripDisplay functions one signature, so that a table can
// hold them; here the number becomes a bool.
void showOnOff(SwitchButton *button, int value)
{
    StripDisplay::showOnOff(button, value != 0);
}

void showPhase(SwitchButton *button, int value)
{
    StripDisplay::showPhase(button, value != 0);
}

void showRoute(SwitchButton *button, int value)
{
    StripDisplay::showRoute(button, value);
}

void showMember(SwitchButton *button, int value)
{
    StripDisplay::showMember(button, value);
}

} // namespace

// Needed for Show to be a test data column. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Show)
Q_DECLARE_METATYPE(Hold)

class TestSwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void looksAsItsSheetDraws_data();
    void looksAsItsSheetDraws();
    void otherLooksForTheSameButton();
    void texts_data();
    void texts();
    void clickLeavesTheLook();
};

void TestSwitchButton::looksAsItsSheetDraws_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("sheet");

    // Mute lights at 127 but not at 1, while block lights at 1. A value of 0 in showMember() gives
    // RouteOff on an enabled button and Off on a disabled one, whereas showRoute() keeps RouteOff
    // when disabled.
    const struct {
        const char *name;
        Show show;
        int value;
        bool enabled;
        QString sheet;
    } rows[] = {
        {"mute on", showMute, 127, true, RedOn},
        {"mute 1 is off", showMute, 1, true, Off},
        {"mute off", showMute, 0, true, Off},
        {"block on", showBlock, 1, true, GreenOn},
        {"block off", showBlock, 0, true, Off},
        {"editor switch on", showOnOff, 1, true, GreenOn},
        {"editor switch off", showOnOff, 0, true, Off},
        {"phase inverted", showPhase, 1, true, YellowOn},
        {"phase normal", showPhase, 0, true, Off},
        {"routed", showRoute, 127, true, RouteOn},
        {"not routed", showRoute, 0, true, RouteOff},
        {"member", showMember, 127, true, RouteOn},
        {"not a member", showMember, 0, true, RouteOff},
        {"member of another group", showMember, 0, false, Off},
        {"disabled mute on", showMute, 127, false, RedOn},
        {"disabled route off", showRoute, 0, false, RouteOff},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.show << row.value << row.enabled << row.sheet;
}

// Every look, held in any state, is the drawing of a plain tool button with
// that look's sheet; the button names that sheet.
void TestSwitchButton::looksAsItsSheetDraws()
{
    QFETCH(Show, show);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(QString, sheet);

    Scene<SwitchButton> switched;
    Scene<QToolButton> plain;
    show(switched.button, value);
    // Copied after show(), because the on/off and phase looks also change the text and the images
    // would differ by it.
    plain.button->setText(switched.button->text());
    plain.button->setStyleSheet(sheet);
    // Disabled only after the look was set, so the "member of another group" row also shows that
    // the look follows a later change of the enabled state.
    switched.button->setEnabled(enabled);
    QCOMPARE(switched.button->property("look").toString(), sheet);

    for (Hold hold : {Hold::None, Hold::Hover, Hold::Press}) {
        const QImage expected = plain.drawn(hold, enabled);
        QVERIFY(switched.drawn(hold, enabled) == expected);
    }
}

// A button that shows one kind of look after another draws the new one.
void TestSwitchButton::otherLooksForTheSameButton()
{
    Scene<SwitchButton> switched;
    Scene<QToolButton> plain;
    // Goes from a route look to a red one, then from red on to off, so a drawing kept from the
    // earlier look would show as a difference.
    StripDisplay::showRoute(switched.button, 127);
    StripDisplay::showRedSwitch(switched.button, 127);
    plain.button->setText(switched.button->text());
    plain.button->setStyleSheet(RedOn);
    QVERIFY(switched.drawn(Hold::None, true) == plain.drawn(Hold::None, true));
    StripDisplay::showRedSwitch(switched.button, 0);
    plain.button->setStyleSheet(Off);
    QVERIFY(switched.drawn(Hold::None, true) == plain.drawn(Hold::None, true));
}

void TestSwitchButton::texts_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // The conversion to Show makes the stored type match the column; a bare function name would
    // not.
    QTest::newRow("editor switch on") << Show(showOnOff) << 1 << QStringLiteral("开");
    QTest::newRow("editor switch off") << Show(showOnOff) << 0 << QStringLiteral("关");
    QTest::newRow("phase inverted") << Show(showPhase) << 1 << QStringLiteral(" 180°");
    QTest::newRow("phase normal") << Show(showPhase) << 0 << QStringLiteral(" 0°");
    QTest::newRow("mute keeps its text") << Show(showMute) << 127 << QStringLiteral("静音");
}

void TestSwitchButton::texts()
{
    QFETCH(Show, show);
    QFETCH(int, value);
    QFETCH(QString, text);

    SwitchButton button;
    // Given before the look, so the mute row can show that a look without a text of its own leaves
    // it.
    button.setText(QStringLiteral("静音"));
    show(&button, value);
    QCOMPARE(button.text(), text);
}

// The program shows what the mixer holds: a click or a key reports itself
// and changes no look.
void TestSwitchButton::clickLeavesTheLook()
{
    Scene<SwitchButton> scene;
    scene.ground.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.ground));
    StripDisplay::showRedSwitch(scene.button, 0);
    QSignalSpy clicks(scene.button, &QAbstractButton::clicked);
    QSignalSpy toggles(scene.button, &QAbstractButton::toggled);

    // Mouse, space key and click() make one clicked signal each, hence the count of 3. No toggled
    // signal may come, since the button holds no state of its own.
    QTest::mouseClick(scene.button, Qt::LeftButton);
    scene.button->setFocus();
    QTest::keyClick(scene.button, Qt::Key_Space);
    scene.button->click();
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(toggles.count(), 0);
    QCOMPARE(scene.button->property("look").toString(), Off);

    // Repeats the click with the look lit, because the dark case could not reveal a click that
    // switches the look off.
    StripDisplay::showRedSwitch(scene.button, 127);
    QTest::mouseClick(scene.button, Qt::LeftButton);
    QCOMPARE(scene.button->property("look").toString(), RedOn);
}

QTEST_MAIN(TestSwitchButton)
#include "tst_switchbutton.moc"
