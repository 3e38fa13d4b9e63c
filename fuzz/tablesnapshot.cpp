/*
 * Keeps a copy of a set of tables and later tells which parts of them have changed, as a mask with
 * one bit per part. The constructor takes the copy, changedParts compares it with the tables as
 * they are now, and partNames turns a mask into text. expectOnly joins the two: it drops the
 * allowed bits and fails with the names of those that remain.
 */
#include "fuzz/tablesnapshot.h"

#include "fuzz/fuzzcheck.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace Fuzz {

namespace {

template <class T, std::size_t N>
void copyOf(const T *from, std::array<T, N> &to)
{
    std::copy(from, from + N, to.begin());
}

// Compares the raw bytes of the N elements, so T needs no operator== of its own.
template <class T, std::size_t N>
bool differs(const std::array<T, N> &kept, const T *now)
{
    return std::memcmp(kept.data(), now, sizeof(T) * N) != 0;
}

// The index of a name is the bit number of its part: "mode" stands at index 4 and Mode is 1u << 4.
const char *const PartNames[] = {"channel rows", "DCA groups", "link entries", "maximum volumes", "mode",
                                 "charging", "effect slot", "copy targets", "network settings"};

} // namespace

TableSnapshot::TableSnapshot(const Tables &tables)
    : mode(*tables.currentMode)
    , charge(*tables.chargeState)
    , effectSlot(*tables.effectSaveMode)
    , copyTargets(*tables.copyList)
    , address(*tables.ipAddress)
    , mask(*tables.subnetMask)
    , gateway(*tables.gateway)
{
    copyOf(tables.rows, rows);
    copyOf(tables.dca, dca);
    copyOf(tables.linkPartner, links);
    copyOf(tables.maxVolume, maxVolumes);
}

unsigned TableSnapshot::changedParts(const Tables &tables) const
{
    const bool changed[] = {differs(rows, tables.rows), differs(dca, tables.dca), differs(links, tables.linkPartner),
                            differs(maxVolumes, tables.maxVolume), mode != *tables.currentMode,
                            charge != *tables.chargeState, effectSlot != *tables.effectSaveMode,
                            copyTargets != *tables.copyList,
                            address != *tables.ipAddress || mask != *tables.subnetMask || gateway != *tables.gateway};
    // This compares the counts only. The order of changed, PartNames and Part must be kept the
    // same by hand, or a change is reported under another part's name.
    static_assert(std::size(changed) == std::size(PartNames), "one name per part");
    unsigned parts = 0;
    for (std::size_t n = 0; n < std::size(changed); ++n) {
        if (changed[n])
            parts |= 1u << n;
    }
    return parts;
}

QString TableSnapshot::partNames(unsigned parts)
{
    QStringList names;
    for (std::size_t n = 0; n < std::size(PartNames); ++n) {
        if (parts & (1u << n))
            names.append(QLatin1String(PartNames[n]));
    }
    return names.join(QStringLiteral(", "));
}

void expectOnly(const TableSnapshot &before, const Tables &tables, unsigned allowed, const QString &what)
{
    // With rows and mode changed the mask is 1 + 16 = 17; if Rows is allowed, 16 remains and the
    // failure names "mode".
    const unsigned changed = before.changedParts(tables) & ~allowed;
    if (changed != 0)
        fail(QStringLiteral("%1 changed %2").arg(what, TableSnapshot::partNames(changed)));
}

} // namespace Fuzz
