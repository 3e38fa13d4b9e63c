#include "SHOW/strips/sendbars.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/logging.h"
#include "share/ops.h"

#include <QProgressBar>

#include <cstddef>

namespace {
constexpr int kAuxSends = ChannelTraits::of(AUX)->count;

// The sends of a record: which op changes them, the bar of destination 0,
// how many destinations there are and where their bytes start.
struct SendTable {
    int op;
    int firstBar;
    int destinations;
    std::size_t offset;
    bool mode;         // pre/post colour rather than level
    int dstType;       // destination type the op must carry, 0 for any
};

constexpr SendTable kSendTables[] = {
    {Op::FxSend, SendBars::FirstFxBar, 2, offsetof(ChannelData, fxSend), false, 0},
    {Op::AuxSend, SendBars::FirstAuxBar, kAuxSends, offsetof(ChannelData, auxSend), false, 0},
    {Op::AuxSendMode, SendBars::FirstAuxBar, kAuxSends, offsetof(ChannelData, auxSendMode), true, 0},
    {Op::OtgSend, SendBars::OtgBar, 1, offsetof(ChannelData, otgSend), false, OTG},
};

void showSend(const SendBars &bars, const SendTable &table, int destination, const ChannelData &record)
{
    const int value = reinterpret_cast<const quint8 *>(&record)[table.offset + destination];
    if (table.mode)
        bars.showMode(table.firstBar + destination, value);
    else
        bars.showLevel(table.firstBar + destination, value);
}
}

void SendBars::setBars(int first, std::initializer_list<QProgressBar *> bars)
{
    int number = first;
    for (QProgressBar *bar : bars) {
        if (number < 0 || number >= static_cast<int>(m_bars.size())) {
            qCWarning(lcWindows) << "SendBars::setBars: no send bar number" << number;
            return;
        }
        m_bars[number++] = bar;
    }
}

QProgressBar *SendBars::bar(int number) const
{
    if (number < 0 || number >= static_cast<int>(m_bars.size()))
        return nullptr;
    return m_bars[number];
}

void SendBars::showLevel(int number, int value) const
{
    QProgressBar *b = bar(number);
    if (!b || b->value() == value)
        return;
    // QProgressBar::setValue repaints the bar at once, which in a refresh of
    // the whole console is one flush per bar. With its updates held, the bar
    // asks for a repaint instead and is painted with the rest of its window.
    b->setUpdatesEnabled(false);
    b->setValue(value);
    b->setUpdatesEnabled(true);
}

void SendBars::showMode(int number, int value) const
{
    if (number < FirstAuxBar || number >= FirstAuxBar + kAuxSends)
        return;
    if (QProgressBar *b = bar(number))
        StripDisplay::showSendMode(b, value);
}

void SendBars::showRecord(const ChannelData &record) const
{
    for (const SendTable &table : kSendTables) {
        for (int d = 0; d < table.destinations; ++d)
            showSend(*this, table, d, record);
    }
}

bool SendBars::handleSendOp(const MessageCtl &msg, const ChannelData &record) const
{
    for (const SendTable &table : kSendTables) {
        if (table.op != msg.op)
            continue;
        if (table.dstType != 0 && msg.dstType != table.dstType)
            return true;
        if (msg.dstIndex >= table.destinations) {
            qCWarning(lcWindows) << "send op" << msg.op << "for channel" << msg.type << msg.index
                       << "names destination" << msg.dstIndex << "of" << table.destinations << ": ignored";
            return true;
        }
        showSend(*this, table, msg.dstIndex, record);
        return true;
    }
    return false;
}
