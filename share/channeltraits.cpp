/*
 * Looks up the fixed properties of a channel type, by type code or by global channel number, and
 * forms the on-screen names from the row found. Both look-ups scan the table and return a pointer
 * into it, or nullptr when no row fits, so callers must test the result before using it.
 */
#include "share/channeltraits.h"

#include "share/alldata.h"

#include <QCoreApplication>

namespace {

// type, base, count, indexIgnored, name, names, firstOnScreen, eqBands,
// eqBlockBands, cutPoints, stereo, eqTypes
constexpr ChannelTraits kTraits[] = {
    {CH, 0, 6, false, QT_TRANSLATE_NOOP("AllData", "通道"), {nullptr, nullptr}, 3, 8, 15, 15, false, 3},
    {ST, 6, 1, false, QT_TRANSLATE_NOOP("AllData", "线路1/2"), {nullptr, nullptr}, 1, 15, 15, 15, true, 3},
    {DIG, 7, 2, false, QT_TRANSLATE_NOOP("AllData", "数字"),
     {QT_TRANSLATE_NOOP("AllData", "声卡"), QT_TRANSLATE_NOOP("AllData", "蓝牙")}, 1, 5, 5, 5, true, 3},
    {FX, 9, 2, false, QT_TRANSLATE_NOOP("AllData", "效果"), {nullptr, nullptr}, 1, 5, 5, 5, true, 0},
    {AUX, 11, 6, false, QT_TRANSLATE_NOOP("AllData", "辅助输出"), {nullptr, nullptr}, 1, 15, 15, 15, false, 5},
    {MAIN, 17, 1, true, QT_TRANSLATE_NOOP("AllData", "主输出"), {nullptr, nullptr}, 1, 15, 15, 15, true, 5},
    {DCA, 18, 4, false, QT_TRANSLATE_NOOP("AllData", "DCA"), {nullptr, nullptr}, 1, 15, 0, 15, false, 0},
    {OTG, 22, 1, true, "", {nullptr, nullptr}, 1, 15, 0, 15, false, 0},
};

} // namespace

const ChannelTraits *ChannelTraits::of(quint8 type)
{
    for (const ChannelTraits &t : kTraits) {
        if (t.type == type)
            return &t;
    }
    return nullptr;
}

const ChannelTraits *ChannelTraits::ofNumber(int number)
{
    if (number < 0)
        return nullptr;
    // The rows cover adjoining ranges from 0 to 22: number 12 falls in AUX (11 to 16), 23 in none.
    for (const ChannelTraits &t : kTraits) {
        if (number >= t.base && number < t.base + t.count)
            return &t;
    }
    return nullptr;
}

QString ChannelTraits::typeName() const
{
    return *name ? QCoreApplication::translate("AllData", name) : QString();
}

QString ChannelTraits::numberedName(quint8 index) const
{
    // Index 2 of CH gives 3 + 2 = 5, while MAIN shows 1 for every index.
    return typeName() + QString::number(firstOnScreen + (indexIgnored ? 0 : index));
}

QString ChannelTraits::channelName(quint8 index) const
{
    // Testing the first entry suffices because a row fills both or neither; any index above 0
    // takes the second name.
    if (names[0])
        return QCoreApplication::translate("AllData", names[index == 0 ? 0 : 1]);
    return numberedName(index);
}
