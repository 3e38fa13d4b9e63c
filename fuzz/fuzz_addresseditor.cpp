// The typed target address: the target-address dialog (NetWorkDialog) opened
// with an address of any text, keys pressed in its IPv4 editor
// (QLineEditIP), then OK.
//
// Input: a piece (Fuzz::Pieces), as UTF-8 the address the dialog opens with
// (empty without one); then one byte per key pressed, named as in Keys
// ("0"-"9" the digits, "<" and ">" the cursor keys, "\b" Backspace, ...).
//
// OK must hand back the canonical form (AllData::canonicalAddress) of what
// the editor gives (QLineEditIP::ip), or, when that is refused, keep the
// caller's address, say so in the box "目标IP地址无效，请输入四段0-255的数字！"
// and leave the dialog open. A dialog opened with the address handed back
// must show it as itself: its editor gives it, in the 21 characters of four
// fields.

#include "MAIN/networkdialog.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/inputclock.h"
#include "fuzz/pieces.h"
#include "share/alldata.h"
#include "support/boxrecorder.h"
#include "widgets/qlineeditip.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

const QString Refusal = QStringLiteral("目标IP地址无效，请输入四段0-255的数字！");
constexpr int ShownLength = 21;

struct Key {
    char name; // the input byte that presses it
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
};

// The editor's own keys, with and without modifiers, and keys that a plain
// line edit handles (selecting, cutting, undoing, typing a letter) or that
// it drops (a paste among them).
const Key Keys[] = {
    {'0', Qt::Key_0, Qt::NoModifier, "0"},
    {'1', Qt::Key_1, Qt::NoModifier, "1"},
    {'2', Qt::Key_2, Qt::NoModifier, "2"},
    {'3', Qt::Key_3, Qt::NoModifier, "3"},
    {'4', Qt::Key_4, Qt::NoModifier, "4"},
    {'5', Qt::Key_5, Qt::NoModifier, "5"},
    {'6', Qt::Key_6, Qt::NoModifier, "6"},
    {'7', Qt::Key_7, Qt::NoModifier, "7"},
    {'8', Qt::Key_8, Qt::NoModifier, "8"},
    {'9', Qt::Key_9, Qt::NoModifier, "9"},
    {'k', Qt::Key_5, Qt::KeypadModifier, "5"},
    {'@', Qt::Key_2, Qt::ShiftModifier, "2"},
    {'<', Qt::Key_Left, Qt::NoModifier, ""},
    {'>', Qt::Key_Right, Qt::NoModifier, ""},
    {'{', Qt::Key_Left, Qt::ShiftModifier, ""},
    {' ', Qt::Key_Space, Qt::NoModifier, " "},
    {'.', Qt::Key_Period, Qt::NoModifier, "."},
    {',', Qt::Key_Period, Qt::KeypadModifier, "."},
    {'\b', Qt::Key_Backspace, Qt::NoModifier, ""},
    {'\x7f', Qt::Key_Delete, Qt::NoModifier, ""},
    {'H', Qt::Key_Home, Qt::ShiftModifier, ""},
    {'E', Qt::Key_End, Qt::ShiftModifier, ""},
    {'h', Qt::Key_Home, Qt::NoModifier, ""},
    {'a', Qt::Key_A, Qt::ControlModifier, ""},
    {'x', Qt::Key_X, Qt::ControlModifier, ""},
    {'z', Qt::Key_Z, Qt::ControlModifier, ""},
    {'v', Qt::Key_V, Qt::ControlModifier, ""},
    {'A', Qt::Key_A, Qt::ShiftModifier, "A"},
    {'b', Qt::Key_B, Qt::NoModifier, "b"},
    {'\r', Qt::Key_Return, Qt::NoModifier, "\r"},
};

// The key a byte names; any other byte picks one by its value.
const Key &keyOf(quint8 byte)
{
    for (const Key &key : Keys) {
        if (static_cast<quint8>(key.name) == byte)
            return key;
    }
    return Keys[byte % std::size(Keys)];
}

int argumentCount = 1;
char programName[] = "tv64fuzz";
char *arguments[] = {programName, nullptr};

QLineEditIP *editorOf(NetWorkDialog &dialog)
{
    return dialog.findChild<QLineEditIP *>(QStringLiteral("lineEdit_net"));
}

void press(QLineEditIP *editor, const Key &key)
{
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, QString::fromLatin1(key.text));
    QApplication::sendEvent(editor, &event);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Every message box, answered once it runs.
BoxRecorder &boxes()
{
    static BoxRecorder *const recorder = new BoxRecorder;
    return *recorder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argumentCount, arguments);
    boxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const Fuzz::InputClock clock;
    Fuzz::Pieces input(data, size);
    QByteArray opening;
    bool flag = false;
    input.next(&opening, &flag);

    QString address = QString::fromUtf8(opening);
    const QString given = address;
    NetWorkDialog dialog(nullptr, &address);
    QLineEditIP *editor = editorOf(dialog);
    while (!input.atEnd()) {
        const Key &key = keyOf(input.takeByte());
        Fuzz::underTest([&] { press(editor, key); });
    }
    const QString entered = editor->ip();
    boxes().boxes.clear();
    Fuzz::underTest([&] { dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click(); });

    // A refused address keeps the caller's, with the box.
    const QString canonical = AllData::canonicalAddress(entered);
    const bool refused = canonical.isEmpty();
    const bool accepted = dialog.result() == QDialog::Accepted;
    const QStringList said = boxes().texts();
    const QStringList expectedBoxes = refused ? QStringList{Refusal} : QStringList();
    if (accepted == refused || address != (refused ? given : canonical) || said != expectedBoxes)
        Fuzz::fail(QStringLiteral("OK on %1 (canonical: %2) gave %3, the dialog %4, boxes: %5")
                       .arg(quoted(entered), quoted(canonical), quoted(address),
                            accepted ? QStringLiteral("closed") : QStringLiteral("open"), said.join(QLatin1Char('|'))));
    if (refused)
        return 0;

    QString again = address;
    NetWorkDialog reopened(nullptr, &again);
    QLineEditIP *shown = editorOf(reopened);
    if (shown->ip() != address || shown->text().size() != ShownLength)
        Fuzz::fail(
            QStringLiteral("the address %1 handed back shows as %2").arg(quoted(address), quoted(shown->text())));
    return 0;
}
