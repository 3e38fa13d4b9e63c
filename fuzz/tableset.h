#ifndef TABLESET_H
#define TABLESET_H

#include "share/alldata.h"

#include <QList>
#include <QString>

namespace Fuzz {

// A set of parameter tables of its own, as the mixer keeps them.
class TableSet
{
public:
    TableSet();
    TableSet(const TableSet &) = delete;
    TableSet &operator=(const TableSet &) = delete;

    const Tables &tables() const { return view; }

private:
    ChannelData rows[AllData::ChannelRows] = {};
    DcaData dca[AllData::DcaGroups] = {};
    int linkPartner[16] = {};
    int maxVolume[AllData::ChannelNumbers] = {};
    int currentMode = 0;
    int chargeState = 0;
    int effectSaveMode = 0;
    QList<int> copyList;
    QString ipAddress;
    QString subnetMask;
    QString gateway;
    Tables view;
};

// The same start for every input: the start values, no DCA member, mode 0,
// charging off, effect slot 0, no copy targets and the addresses below.
void resetTables(const Tables &tables);

} // namespace Fuzz

#endif
