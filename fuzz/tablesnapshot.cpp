#include "fuzz/tablesnapshot.h"

#include "fuzz/fuzzcheck.h"

#include <cstddef>
#include <iterator>

namespace Fuzz {

namespace {

template <class T>
QList<int> listOf(const T *values, int count)
{
    QList<int> list;
    list.reserve(count);
    for (int n = 0; n < count; ++n)
        list.append(values[n]);
    return list;
}

const char *const PartNames[] = {"channel rows", "DCA groups", "link entries", "maximum volumes", "mode",
                                 "charging", "effect slot", "copy targets", "network settings"};

} // namespace

TableSnapshot::TableSnapshot(const Tables &tables)
    : rows(reinterpret_cast<const char *>(tables.rows), int(sizeof(ChannelData)) * AllData::ChannelRows)
    , dca(reinterpret_cast<const char *>(tables.dca), int(sizeof(DcaData)) * AllData::DcaGroups)
    , links(listOf(tables.linkPartner, 16))
    , maxVolumes(listOf(tables.maxVolume, AllData::ChannelNumbers))
    , mode(*tables.currentMode)
    , charge(*tables.chargeState)
    , effectSlot(*tables.effectSaveMode)
    , copyTargets(*tables.copyList)
    , network({*tables.ipAddress, *tables.subnetMask, *tables.gateway})
{
}

unsigned TableSnapshot::changedParts(const TableSnapshot &other) const
{
    const bool changed[] = {rows != other.rows, dca != other.dca, links != other.links,
                            maxVolumes != other.maxVolumes, mode != other.mode, charge != other.charge,
                            effectSlot != other.effectSlot, copyTargets != other.copyTargets,
                            network != other.network};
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
    const unsigned changed = before.changedParts(TableSnapshot(tables)) & ~allowed;
    if (changed != 0)
        fail(QStringLiteral("%1 changed %2").arg(what, TableSnapshot::partNames(changed)));
}

} // namespace Fuzz
