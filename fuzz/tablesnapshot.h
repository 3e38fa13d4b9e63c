#ifndef TABLESNAPSHOT_H
#define TABLESNAPSHOT_H

#include "share/alldata.h"

#include <QList>
#include <QString>

#include <array>

namespace Fuzz {

// The parts of a set of tables that a change can touch.
enum Part : unsigned {
    Rows = 1u << 0,       // channel rows 0-17
    Dca = 1u << 1,
    Links = 1u << 2,
    MaxVolumes = 1u << 3,
    Mode = 1u << 4,
    Charge = 1u << 5,
    EffectSlot = 1u << 6,
    CopyTargets = 1u << 7,
    Network = 1u << 8,    // address, mask and gateway
};

// A copy of every part of a set of tables.
class TableSnapshot
{
public:
    explicit TableSnapshot(const Tables &tables);

    // The parts in which the tables differ from this snapshot, compared in
    // place.
    unsigned changedParts(const Tables &tables) const;
    // Their names, for a failure.
    static QString partNames(unsigned parts);

    // Channel row n (0-17) as it was.
    const ChannelData &row(int n) const { return rows[n]; }

private:
    std::array<ChannelData, AllData::ChannelRows> rows;
    std::array<DcaData, AllData::DcaGroups> dca;
    std::array<int, 16> links;
    std::array<int, AllData::ChannelNumbers> maxVolumes;
    int mode;
    int charge;
    int effectSlot;
    QList<int> copyTargets;
    QString address;
    QString mask;
    QString gateway;
};

// Fails unless the tables now differ from before only in the parts allowed.
void expectOnly(const TableSnapshot &before, const Tables &tables, unsigned allowed, const QString &what);

} // namespace Fuzz

#endif
