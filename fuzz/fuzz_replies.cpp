// The reply dispatch, MainWindow::onReadyRead, on payloads one after another
// from the mixer the program is connected to or from another sender, with
// every editor open.
//
// Input: the replies in turn. Each begins with a byte whose bit 0 makes
// another sender its source; with bit 1 the payload's length follows in two
// bytes, low first, and another reply comes after the payload; without it
// the payload is the rest of the input. A payload comes in a reply frame:
// a dump, the network settings or an effect's parameters as the answer to
// the request the program makes for it right before (for the dump on
// F1 00 7F, the DSP updated), or with bit 2 as the answer to the one asked
// for before that, a late copy; any other payload as the answer to none.
//
// A reply changes only what it carries: the charging state (D0 s), the
// network settings (D1 and 12 bytes), the whole state (F2 00 and the
// 2168-byte dump), one effect return (F2 BF 04 fx and 47 bytes, fx 0 or 1)
// or the levels (F2 F5 and the report); any other payload, and every payload
// of another sender, changes nothing. The connection stays. What the replies
// leave to run later (the end of a state transfer, half a second after a
// dump) runs after the last of them and changes nothing.
//
// Every input starts from the same state: the tables and levels set
// directly, the program connected to Key and not busy, every window showing
// the start tables, nothing left to run or to draw (the screen may keep what
// an input before drew; no input reads it). Within an input the windows keep
// what each reply showed, and what a reply posted (its repaint among it)
// runs before the next one, as between two replies of a mixer; the timers
// the replies started run after the last, so that an input does not hang on
// how long its replies took.

#include "MAIN/mainwindow.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/networkset.h"
#include "SHOW/strips/effectitem.h"
#include "fuzz/drawinghold.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzprogram.h"
#include "fuzz/inputclock.h"
#include "fuzz/tablesnapshot.h"
#include "share/channeltraits.h"
#include "share/commandset.h"
#include "share/frameformat.h"
#include "share/ops.h"
#include "widgets/dlevelbar.h"

#include <QApplication>
#include <QHash>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

const QString OtherSender = QStringLiteral("127.0.0.2");
// F1 F2 7F: the state transfer is done, the program is no longer busy.
const QByteArray TransferDone = QByteArray::fromHex("f1f27f");

// Where the program shows what a reply changed.
enum Shown : unsigned {
    ChargeText = 1u << 0,
    Addresses = 1u << 1,    // the network window
    Everything = 1u << 2,   // the console and every editor, as after a dump
    Meters = 1u << 3,
    EffectReturn = 1u << 4, // shifted by the return: its strip, and the effects editor if it shows it
};

// F1 00 7F: the mixer's DSP was updated; the program asks for the dump.
const QByteArray DspUpdated = QByteArray::fromHex("f1007f");

// How the program is made to ask for a reply.
void askForDump(MainWindow *window)
{
    window->onReadyRead(FuzzProgram::Key, DspUpdated);
}
void askForNetwork(MainWindow *window)
{
    window->onNetworkRefresh();
}
template <int fx>
void askForEffect(MainWindow *window)
{
    window->sendToDevice(CmdEffect, EffectSub::UserMode, EffectUserSelector::Load, FX, fx);
}

struct ReplyShape {
    QByteArray start;
    int minimumSize; // of the whole payload
    unsigned parts;  // Fuzz::Part bits it may change
    bool levels;     // it may change the levels
    unsigned shown;  // Shown bits: where a change shows
    // A reply to a request: the start of its payload, and how it is asked for.
    QByteArray request = QByteArray();
    void (*ask)(MainWindow *) = nullptr;
};

const ReplyShape Shapes[] = {
    {QByteArray::fromHex("d0"), 2, Fuzz::Charge, false, ChargeText},
    {QByteArray::fromHex("d1"), 13, Fuzz::Network, false, Addresses, QByteArray::fromHex("fff2d1"), askForNetwork},
    {QByteArray::fromHex("f200"), 2 + AllData::DumpSize,
     Fuzz::Rows | Fuzz::Dca | Fuzz::Links | Fuzz::MaxVolumes | Fuzz::Mode, false, Everything,
     QByteArray::fromHex("fff200"), askForDump},
    {QByteArray::fromHex("f2bf0400"), 4 + 47, Fuzz::Rows, false, EffectReturn << 0, QByteArray::fromHex("bf01010400"),
     askForEffect<0>},
    {QByteArray::fromHex("f2bf0401"), 4 + 47, Fuzz::Rows, false, EffectReturn << 1, QByteArray::fromHex("bf01010401"),
     askForEffect<1>},
    {QByteArray::fromHex("f2f5"), 2, 0, true, Meters}, // a short report changes nothing either
};
const ReplyShape &DumpShape = Shapes[2];

const ReplyShape *shapeOf(const QByteArray &payload)
{
    for (const ReplyShape &shape : Shapes) {
        if (payload.size() >= shape.minimumSize && payload.startsWith(shape.start))
            return &shape;
    }
    return nullptr;
}

// The replies of an input, as above.
class Replies
{
public:
    Replies(const uint8_t *data, std::size_t size)
        : data(data)
        , size(size)
    {
    }

    // The next reply; false at the end of the input.
    bool next(QByteArray *payload, bool *fromOther, bool *late)
    {
        if (pos >= size)
            return false;
        const quint8 head = data[pos++];
        *fromOther = (head & 1) != 0;
        *late = (head & 4) != 0;
        std::size_t length = size - pos;
        if (head & 2) {
            std::size_t stated = 0;
            for (int n = 0; n < 2 && pos < size; ++n)
                stated |= std::size_t(data[pos++]) << (8 * n);
            length = std::min(stated, size - pos);
        }
        *payload = QByteArray(reinterpret_cast<const char *>(data + pos), int(length));
        pos += length;
        return true;
    }

private:
    const uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
};

using Levels = std::array<LevelPair, AllData::ChannelRows>;

bool levelsAre(const Levels &levels)
{
    return std::memcmp(levels.data(), AllData::LevelData, sizeof AllData::LevelData) == 0;
}

// The numbers of the program's requests for each reply shape, the latest last.
QList<quint64> &askedFor(const ReplyShape &shape)
{
    static QHash<const ReplyShape *, QList<quint64>> numbers;
    return numbers[&shape];
}

// The request that a reply of shape answers: one the program makes for it,
// or the one before that; 0 for a reply to no request.
quint64 answering(const FuzzProgram &program, const ReplyShape *shape, bool late)
{
    if (!shape || !shape->ask)
        return 0;
    if (!late)
        shape->ask(program.window());
    const QList<quint64> &numbers = askedFor(*shape);
    const int at = numbers.size() - (late ? 2 : 1);
    return at >= 0 ? numbers.at(at) : 0;
}

QString named(int turn, const QByteArray &payload)
{
    return QStringLiteral("reply %1 (%2)").arg(turn).arg(QString::fromLatin1(payload.left(8).toHex(' ')));
}

// Fails unless the tables changed only in the parts allowed, the levels
// changed only if allowed and the connection stayed.
void expectOnly(unsigned changed, bool levelsChanged, unsigned allowed, bool levelsAllowed, const QString &what)
{
    if (changed & ~allowed)
        Fuzz::fail(QStringLiteral("%1 changed %2").arg(what, Fuzz::TableSnapshot::partNames(changed & ~allowed)));
    if (levelsChanged && !levelsAllowed)
        Fuzz::fail(QStringLiteral("%1 changed the levels").arg(what));
    if (AllData::DeviceAddress != FuzzProgram::Key)
        Fuzz::fail(QStringLiteral("%1 changed the connection to \"%2\"").arg(what, AllData::DeviceAddress));
}

template <class Window>
Window *windowOf(const FuzzProgram &program)
{
    static Window *const window = program.window()->findChild<Window *>();
    return window;
}

// The effect returns whose change shows (Shown bits).
QVector<int> effectReturnsIn(unsigned shown)
{
    QVector<int> returns;
    for (int fx = 0; fx < ChannelTraits::of(FX)->count; ++fx) {
        if (shown & (EffectReturn << fx))
            returns.append(fx);
    }
    return returns;
}

// Whether the effects editor shows effect return fx: every effect reply
// loads the editor again, but only one of its own return changes what it
// shows.
bool editorShows(const FuzzProgram &program, int fx)
{
    return windowOf<EffParam>(program)->channel() == makeChannelId(FX, static_cast<quint8>(fx));
}

// The widgets that show what a reply changed (Shown bits), and so may ask to
// be drawn when they show the start again. One left out is drawn.
QVector<QWidget *> widgetsShowing(const FuzzProgram &program, unsigned shown)
{
    if (shown & Everything)
        return {program.window()};
    QVector<QWidget *> widgets;
    if (shown & ChargeText)
        widgets.append(program.window()->menuBar());
    if (shown & Addresses)
        widgets.append(windowOf<NetworkSet>(program));
    static const QList<EffectItem *> returnStrips = program.console()->findChildren<EffectItem *>();
    for (int fx : effectReturnsIn(shown)) {
        if (editorShows(program, fx))
            widgets.append(windowOf<EffParam>(program));
        for (EffectItem *strip : returnStrips) {
            if (strip->channelId() == makeChannelId(FX, static_cast<quint8>(fx)))
                widgets.append(strip);
        }
    }
    if (shown & Meters) {
        static const QList<DLevelBar *> meters = program.console()->findChildren<DLevelBar *>();
        for (DLevelBar *meter : meters)
            widgets.append(meter);
    }
    return widgets;
}

// After the replies of an input: the program is no longer busy, and where
// it showed a change (Shown bits) it shows the start tables again, as the
// replies that made the change show them. Where no reply changed anything,
// the windows showed the start tables all along. The widgets that showed a
// change do not draw the start again: that would test nothing new, and no
// input reads the screen, which keeps what the replies drew.
void putBack(const FuzzProgram &program, unsigned shown)
{
    MainWindow *window = program.window();
    const Fuzz::DrawingHold hold(widgetsShowing(program, shown));
    window->onReadyRead(FuzzProgram::Key, TransferDone);
    program.restore();
    if (shown & Everything) {
        program.console()->refreshAll();
        window->setCurrentMode(AllData::CurrentMode);
        window->refreshShownWindows();
    } else {
        if (shown & ChargeText)
            window->updateChargeText();
        for (int fx : effectReturnsIn(shown)) {
            if (editorShows(program, fx))
                windowOf<EffParam>(program)->refresh();
            MessageCtl reported;
            reported.op = Op::FxReported;
            reported.type = FX;
            reported.index = static_cast<quint8>(fx);
            window->onMessageHandle(reported);
        }
    }
    if (shown & Addresses)
        windowOf<NetworkSet>(program)->setAddresses(AllData::IpAddress, AllData::SubnetMask, AllData::Gateway);
    if (shown & Meters)
        program.console()->updateLevels();
    // Showing may store what it showed; the start again.
    program.restore();
    program.settle();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    const FuzzProgram &program = FuzzProgram::instance();
    QObject::connect(program.window(), &MainWindow::sigDisposeData, program.window(), [](QString, ComData &request) {
        for (const ReplyShape &shape : Shapes) {
            if (shape.request.isEmpty() || !request.frame.mid(FrameFormat::HeaderSize).startsWith(shape.request))
                continue;
            QList<quint64> &numbers = askedFor(shape);
            numbers.append(request.number);
            if (numbers.size() > 2)
                numbers.removeFirst();
        }
    });
    // Connected, the program has read and shown the mixer's state once.
    program.restore();
    program.window()->onReadyRead(FuzzProgram::Key, DumpShape.start + AllData::buildDump(AllData::tables()),
                                  answering(program, &DumpShape, false));
    program.settle();
    putBack(program, Everything | Addresses | Meters);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputClock input("other replies");
    const FuzzProgram &program = FuzzProgram::instance();
    program.restore();
    static const Tables tables = AllData::tables();
    static const Fuzz::TableSnapshot start(tables);
    Fuzz::TableSnapshot before = start;
    Levels levelsBefore{};

    unsigned shown = 0;
    Replies replies(data, size);
    QByteArray payload;
    bool fromOther = false;
    bool late = false;
    for (int turn = 1; replies.next(&payload, &fromOther, &late); ++turn) {
        const ReplyShape *shape = fromOther ? nullptr : shapeOf(payload);
        if (shape == &DumpShape)
            input.setKind("dumps");
        const quint64 answers = answering(program, shape, late);
        {
            const Fuzz::CallClock call;
            program.window()->onReadyRead(fromOther ? OtherSender : FuzzProgram::Key, payload, answers);
        }
        {
            // What the reply posted (the repaint among it); the timers it
            // started run after the last reply.
            const Fuzz::RepaintClock repaint;
            QApplication::sendPostedEvents();
        }

        const unsigned changed = before.changedParts(tables);
        const bool levelsChanged = !levelsAre(levelsBefore);
        expectOnly(changed, levelsChanged, shape ? shape->parts : 0, shape && shape->levels, named(turn, payload));
        if (changed != 0)
            before = Fuzz::TableSnapshot(tables);
        if (levelsChanged)
            std::copy(std::begin(AllData::LevelData), std::end(AllData::LevelData), levelsBefore.begin());
        if (changed != 0 || levelsChanged)
            shown |= shape->shown;
    }

    program.settle();
    expectOnly(before.changedParts(tables), !levelsAre(levelsBefore), 0, false,
               QStringLiteral("what the replies left to run later"));
    putBack(program, shown);
    return 0;
}
