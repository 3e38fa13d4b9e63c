/*
 * Drives the editor widgets with synthesized wheel, mouse and key input, or by calling their slots
 * directly, and checks values, signal counts and rendered pixels. Helpers in the unnamed namespace
 * send events, build a prepared spin box and paint a delegate into an image; the test methods then
 * assert on the outcome. Several tests run a plain Qt widget or delegate through the same steps as
 * a control. No widget is shared between tests, but the logging filter set in initTestCase stays
 * in force, and the tests that expect the delegate's message depend on it.
 */
#include "support/eqeditorkit.h"
#include "support/typinglocale.h"
#include "widgets/ddoublespinbox.h"
#include "widgets/dlistview.h"
#include "widgets/itemdelegate.h"
#include "widgets/numberentry.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Sends one wheel event to the widget's centre; 120 is one notch, positive away from the user. Qt
// passes an ignored wheel event on to the parent, so true may mean that an ancestor took it.
bool wheel(QWidget *widget, int angle)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(pos, widget->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Events are constructed accepted; clearing the flag keeps that default from passing as a
    // receiver's answer.
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// Finds the centre of the up button in the spin box's own coordinates by asking its style. The
// option is filled by hand because initStyleOption is protected, and it must mirror the widget's
// rectangle, symbols and frame or the point may miss the button.
QPoint upArrow(QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin->hasFrame();
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();
}

// A Q box as the EQ editor's form sets it up.
void setUpQ(QDoubleSpinBox &spin)
{
    // Decimals come first because range and value are rounded to them, and the value comes last
    // because it is clamped to the range in force.
    spin.setDecimals(1);
    spin.setRange(0.3, 15);
    spin.setSingleStep(0.1);
    spin.setValue(1.0);
}

// Yields null if the window isn't exposed in time, so callers check the pointer before using it.
std::unique_ptr<DDoubleSpinBox> shownQBox()
{
    auto spin = std::make_unique<DDoubleSpinBox>();
    setUpQ(*spin);
    spin->resize(80, 25);
    spin->show();
    if (!QTest::qWaitForWindowExposed(spin.get()))
        return nullptr;
    return spin;
}

// Paints a one-row model's item into a 120 x 24 image without a view. The white, opaque ground
// makes blended colours predictable.
QImage paintItem(const QAbstractItemDelegate &delegate, QStyle::State state, const QPalette &palette)
{
    QStringListModel model(QStringList{QStringLiteral("Bworth-12dB")});
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Active | state;
    option.palette = palette;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    // QItemDelegate fills the whole item of a selected row only when this is set; the twice-laid
    // shade expected in delegateHighlightWithoutFocusFrame needs it.
    option.showDecorationSelected = true;
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0));
    return image;
}

// Forty rows are far more than the 100 to 120 pixel high views here can show, so they have to
// scroll.
QStringList rowsOf(const QString &text)
{
    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows << text;
    return rows;
}

// The comparison is strict. White has grey 255, so a threshold of 60 counts the near-black core of
// glyphs and leaves out pale antialiased edges.
int darkPixels(const QImage &image, int threshold)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < threshold ? 1 : 0;
    }
    return count;
}

}

// QtTest finds tests through the meta-object, so a new one must be declared under private slots to
// run.
class TestEditorWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The delegate's goodbye is a debug trace of the windows category.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tv64.windows.debug=true")); }
    void wheelChangesNothing();
    void arrowClickIsAFinishedEdit();
    void arrowKeysAreFinishedEdits();
    void enterPressedFollowsTheLastKey();

    void listViewScrollBars();
    void withoutExternalBarSlotsDoNothing();
    void externalBarMirrorsTheView();

    void delegateHighlightWithoutFocusFrame();
    void delegateTextIsBlack();
    void delegateSaysGoodbye();

    // The _data suffix makes this the row supplier for the test of the same name, not a test
    // itself.
    void numberEntryReadsWholeNumbersOnly_data();
    void numberEntryReadsWholeNumbersOnly();
};

void TestEditorWidgets::wheelChangesNothing()
{
    QScrollArea area;
    auto *content = new QWidget;
    content->resize(200, 1000);
    auto *spin = new DDoubleSpinBox(content);
    spin->move(10, 300);
    setUpQ(*spin);
    auto *plain = new QDoubleSpinBox(content);
    plain->move(10, 340);
    setUpQ(*plain);
    area.setWidget(content);
    area.resize(250, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Puts the box at y = 300 about 50 pixels below the viewport's top, with room to scroll either
    // way, so a leaked wheel event would show.
    area.verticalScrollBar()->setValue(250);

    // The two turns are unequal so that they can't cancel out: if applied, they would give 1.0 +
    // 0.1 - 0.2 = 0.9.
    QVERIFY(wheel(spin, 120));
    QVERIFY(wheel(spin, -240));
    QCOMPARE(spin->value(), 1.0);
    QCOMPARE(area.verticalScrollBar()->value(), 250);
    // The same wheel turns a plain spin box.
    wheel(plain, 120);
    QCOMPARE(plain->value(), 1.1);
}

// A plain spin box reports editingFinished on Enter or focus loss; here the click itself must do
// so, and once only, not for press and release separately.
void TestEditorWidgets::arrowClickIsAFinishedEdit()
{
    const auto box = shownQBox();
    QVERIFY(box);
    DDoubleSpinBox &spin = *box;
    QSignalSpy finished(&spin, &QAbstractSpinBox::editingFinished);
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, upArrow(&spin));
    QCOMPARE(spin.value(), 1.1);
    QCOMPARE(finished.count(), 1);
}

// Goes 1.0, 1.1, 1.2, 1.1, with a signal for each key, downward included.
void TestEditorWidgets::arrowKeysAreFinishedEdits()
{
    const auto box = shownQBox();
    QVERIFY(box);
    DDoubleSpinBox &spin = *box;
    QSignalSpy finished(&spin, &QAbstractSpinBox::editingFinished);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(spin.value(), 1.1);
    QCOMPARE(finished.count(), 3);
    // Signals count calls, not steps: five steps in one call move 1.1 to 1.6 and add a single
    // signal.
    spin.stepBy(5);
    QCOMPARE(spin.value(), 1.6);
    QCOMPARE(finished.count(), 4);
}

// Both Return and the keypad's Enter set the flag; a digit or an arrow key clears it again.
void TestEditorWidgets::enterPressedFollowsTheLastKey()
{
    const auto box = shownQBox();
    QVERIFY(box);
    DDoubleSpinBox &spin = *box;
    QVERIFY(!spin.isEnterPressed());
    QTest::keyClick(&spin, Qt::Key_Return);
    QVERIFY(spin.isEnterPressed());
    QTest::keyClick(&spin, Qt::Key_2);
    QVERIFY(!spin.isEnterPressed());
    QTest::keyClick(&spin, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(spin.isEnterPressed());
    QTest::keyClick(&spin, Qt::Key_Up);
    QVERIFY(!spin.isEnterPressed());
}

void TestEditorWidgets::listViewScrollBars()
{
    DListView view;
    QStringListModel model(rowsOf(QStringLiteral("a rather long filter type name, wider than the view")));
    view.setModel(&model);
    view.resize(150, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Item layout may finish only after further events, hence the retrying check. The text is
    // wider than the view, so only the policy keeps the horizontal bar away.
    QTRY_VERIFY(view.verticalScrollBar()->isVisible());
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    // The styled bar is 14 pixels wide.
    QCOMPARE(view.verticalScrollBar()->width(), 14);
    QVERIFY(view.verticalScrollBar()->styleSheet().contains(QLatin1String("QScrollBar::handle:vertical")));

    model.setStringList({QStringLiteral("Bypass")});
    QTRY_VERIFY(!view.verticalScrollBar()->isVisible());
}

void TestEditorWidgets::withoutExternalBarSlotsDoNothing()
{
    DListView view;
    QStringListModel model(rowsOf(QStringLiteral("Bessel-24dB")));
    view.setModel(&model);
    view.resize(150, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar *own = view.verticalScrollBar();
    own->setValue(3);
    const int minimum = own->minimum();
    const int maximum = own->maximum();
    // Both arguments differ from the view's state: a maximum of 5 or a value of 7 reaching its own
    // bar would fail the comparisons below.
    view.rangeChanged(0, 5);
    view.ScrollBarValueChanged(7);
    QCOMPARE(own->value(), 3);
    QCOMPARE(own->minimum(), minimum);
    QCOMPARE(own->maximum(), maximum);
}

void TestEditorWidgets::externalBarMirrorsTheView()
{
    DListView view;
    QStringListModel model(rowsOf(QStringLiteral("Lnkwtz-24dB")));
    view.setModel(&model);
    view.resize(150, 100);
    QScrollBar external(Qt::Vertical);
    external.show();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setExternalBar(&external);
    QScrollBar *own = view.verticalScrollBar();
    // Waits for the layout to give the view's bar a range; before that, matching limits would
    // prove little.
    QTRY_VERIFY(own->maximum() > 0);
    QCOMPARE(external.minimum(), own->minimum());
    QCOMPARE(external.maximum(), own->maximum());
    QCOMPARE(external.pageStep(), own->pageStep());
    QVERIFY(external.isVisible());

    // Only a drag on the external bar's slider scrolls the view.
    external.setValue(4);
    QCOMPARE(own->value(), 0);
    // Marks the slider as held, as a mouse drag would. The value then goes from 4 to 6, a real
    // change that is signalled.
    external.setSliderDown(true);
    external.setValue(6);
    QCOMPARE(own->value(), 6);
    external.setSliderDown(false);

    // A single row fits, so the range shrinks to 0..0 and the external bar hides; the direct call
    // with maximum 9 brings it back.
    model.setStringList({QStringLiteral("Bypass")});
    QTRY_COMPARE(external.maximum(), 0);
    QVERIFY(!external.isVisible());
    view.rangeChanged(0, 9);
    QCOMPARE(external.maximum(), 9);
    QVERIFY(external.isVisible());
}

void TestEditorWidgets::delegateHighlightWithoutFocusFrame()
{
    const ItemDelegate delegate;
    // Registered ahead of time because the message comes when the delegate is destroyed at the end
    // of the test. QtTest fails the test if it never arrives.
    QTest::ignoreMessage(QtDebugMsg, "delegate is not existed");
    const QImage image = paintItem(delegate, QStyle::State_Selected | QStyle::State_HasFocus, QPalette());
    // The item delegate lays the highlight under the item and again under its
    // text, which here fills the item: black at alpha 90 twice over white,
    // 255 x (165 / 255)^2 = 107, edge to edge, no frame.
    const QColor shade(107, 107, 107);
    // Corners, edge middles and points one pixel in would reveal a frame on or just inside the
    // border.
    for (const QPoint &p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 23), QPoint(119, 23), QPoint(60, 0),
                            QPoint(60, 23), QPoint(0, 12), QPoint(119, 12), QPoint(1, 1), QPoint(118, 22)})
        QCOMPARE(image.pixelColor(p), shade);

    // A plain delegate in the same style does draw a focus frame.
    const QItemDelegate plain;
    const QImage framed = paintItem(plain, QStyle::State_Selected | QStyle::State_HasFocus, QPalette());
    const QImage unframed = paintItem(plain, QStyle::State_Selected, QPalette());
    QVERIFY(framed != unframed);
}

// White palette text on white would be invisible, so dark pixels prove that the delegate overrides
// the palette. The plain delegate, which obeys it, leaves none.
void TestEditorWidgets::delegateTextIsBlack()
{
    const ItemDelegate delegate;
    QTest::ignoreMessage(QtDebugMsg, "delegate is not existed");
    QPalette white;
    white.setColor(QPalette::Text, Qt::white);
    const QImage image = paintItem(delegate, QStyle::State_None, white);
    QVERIFY(darkPixels(image, 60) > 10);
    QVERIFY(darkPixels(paintItem(QItemDelegate(), QStyle::State_None, white), 60) == 0);
}

void TestEditorWidgets::delegateSaysGoodbye()
{
    auto delegate = std::make_unique<ItemDelegate>();
    QVERIFY(!delegate->parent());
    QTest::ignoreMessage(QtDebugMsg, "delegate is not existed");
    delegate.reset();
}

void TestEditorWidgets::numberEntryReadsWholeNumbersOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("hz");
    QTest::addColumn<QString>("locale");
    // Each text runs under every locale, since a comma may group digits in one and mark decimals
    // in another. The locale in the row name keeps names unique.
    for (const QString &locale : TypingLocale::names()) {
        const QByteArray in = " in " + locale.toLatin1();
        QTest::newRow("12,000" + in) << "12,000" << false << 0 << locale;
        QTest::newRow("1,000" + in) << "1,000" << false << 0 << locale;
        QTest::newRow("1,234" + in) << "1,234" << false << 0 << locale;
        QTest::newRow("1,000 with a full-width comma" + in) << QString::fromUtf8("1\uFF0C000") << false << 0 << locale;
        QTest::newRow("12a" + in) << "12a" << false << 0 << locale;
        QTest::newRow("12000" + in) << "12000" << true << 12000 << locale;
        // Full-width digits and point are read as 1234.6, then rounded to 1235.
        QTest::newRow("full-width 1234.6" + in) << QString::fromUtf8("\uFF11\uFF12\uFF13\uFF14\uFF0E\uFF16") << true
                                               << 1235 << locale;
        // Read as -80, then raised to the lower limit of 20. In the refused rows above, the 0 is a
        // filler that is never compared.
        QTest::newRow("minus sign -80" + in) << QString::fromUtf8("\u221280") << true << 20 << locale;
    }
}

// Whatever an entry's rule lets through, its text is read whole as one
// number or not at all: text that is none shows the stored value again,
// unmodified, and is never read as 0.
void TestEditorWidgets::numberEntryReadsWholeNumbersOnly()
{
    QFETCH(QString, typed);
    QFETCH(bool, read);
    QFETCH(int, hz);
    QFETCH(QString, locale);
    const TypingLocale::Default typing(locale);
    QLineEdit edit(QStringLiteral("440"));
    // This pattern admits any of the typed texts, so refusal has to come from wholeNumber and not
    // from the validator.
    new NumberEntry(&edit, new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".*"))));
    EqEditorKit::typeInto(&edit, typed);
    // Confirms that typing set the modified flag, so finding it cleared after a refusal means
    // something.
    QVERIFY(edit.isModified());

    int number = 0;
    QCOMPARE(NumberEntry::wholeNumber(&edit, 20, 20000, &number), read);
    if (read) {
        QCOMPARE(number, hz);
    } else {
        QCOMPARE(edit.text(), QStringLiteral("440"));
        QVERIFY(!edit.isModified());
    }
}

// Supplies main with a QApplication, which widgets need. The moc include below is required because
// the Q_OBJECT class lives in a source file.
QTEST_MAIN(TestEditorWidgets)
#include "tst_editorwidgets.moc"
