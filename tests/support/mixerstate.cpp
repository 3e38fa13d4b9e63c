/*
 * Lends a MixerState's own arrays and values to AllData's functions through a Tables view, which
 * the constructor uses to set the start values.
 */
#include "mixerstate.h"

#include <algorithm>
#include <iterator>

MixerState::MixerState()
    : ipAddress(QStringLiteral("127.0.0.1"))
    , subnetMask(QStringLiteral("255.0.0.0"))
    , gateway(QStringLiteral("127.0.0.1"))
{
    AllData::setStartValues(tables());
}

Tables MixerState::tables()
{
    // Pointers into this object: the view must not outlive it.
    return {rows, dca, linkPartner, maxVolume, &currentMode, &chargeState, &effectSaveMode,
            &copyList, &ipAddress, &subnetMask, &gateway};
}

// The current mode, copy list and network settings stay as they are.
void MixerState::takeSettings(const MixerState &from)
{
    std::copy(std::begin(from.rows), std::end(from.rows), rows);
    std::copy(std::begin(from.dca), std::end(from.dca), dca);
    std::copy(std::begin(from.linkPartner), std::end(from.linkPartner), linkPartner);
    std::copy(std::begin(from.maxVolume), std::end(from.maxVolume), maxVolume);
}
