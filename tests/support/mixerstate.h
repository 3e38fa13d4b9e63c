#ifndef MIXERSTATE_H
#define MIXERSTATE_H

#include "share/alldata.h"

#include <QList>
#include <QString>

// A set of parameter tables of its own, apart from the program's: the state
// of a simulated mixer. It starts zero-filled and set to the start values,
// its network settings 127.0.0.1, 255.0.0.0, 127.0.0.1.
struct MixerState {
    MixerState();

    // The view that the dump, the payload forms and the start values work on.
    Tables tables();
    // What a user mode of the mixer holds is taken over from another state:
    // the channel rows, the DCA groups, the links and the maximum volumes.
    void takeSettings(const MixerState &from);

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
};

#endif
