/*
 * Puts the tables back to a fixed start by writing through the pointers in the const argument:
 * zeros first, then the start values, then the single settings.
 */
#include "fuzz/resettables.h"

#include <algorithm>
#include <cstring>

namespace Fuzz {

void resetTables(const Tables &tables)
{
    std::memset(static_cast<void *>(tables.rows), 0, sizeof(ChannelData) * AllData::ChannelRows);
    std::memset(static_cast<void *>(tables.dca), 0, sizeof(DcaData) * AllData::DcaGroups);
    std::fill(tables.linkPartner, tables.linkPartner + 16, AllData::NotLinked);
    std::fill(tables.maxVolume, tables.maxVolume + AllData::ChannelNumbers, 0);
    // Has to follow the clearing above, which would wipe any start value set in those arrays.
    AllData::setStartValues(tables);
    *tables.currentMode = 0;
    *tables.chargeState = 0;
    *tables.effectSaveMode = 0;
    tables.copyList->clear();
    *tables.ipAddress = QStringLiteral("127.0.0.1");
    *tables.subnetMask = QStringLiteral("255.0.0.0");
    *tables.gateway = QStringLiteral("127.0.0.1");
}

} // namespace Fuzz
