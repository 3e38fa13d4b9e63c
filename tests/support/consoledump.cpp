/*
 * Builds console state dumps for tests in two ways. make() fills tables of its own and has
 * AllData::buildDump() turn them into bytes, while unlinked() and firstPairLinked() patch the link
 * entries of a zeroed dump directly.
 */
#include "consoledump.h"

#include "share/alldata.h"

namespace ConsoleDump {

namespace {
constexpr int kLinkEntries = 2152; // six entries, one per input: its partner
}

QByteArray unlinked()
{
    QByteArray dump(AllData::DumpSize, '\0');
    // Six bytes replace six, so the dump keeps its size and later offsets stay valid.
    dump.replace(kLinkEntries, 6, QByteArray(6, char(AllData::NotLinked)));
    return dump;
}

QByteArray firstPairLinked()
{
    QByteArray dump = unlinked();
    // A link is stored from both sides: entry 0 names input 1 and entry 1 names input 0.
    dump[kLinkEntries] = 1;
    dump[kLinkEntries + 1] = 0;
    return dump;
}

QByteArray make(int variant)
{
    static ChannelData rows[AllData::TableRows];
    static DcaData dca[AllData::DcaGroups];
    static int linkPartner[16];
    static int maxVolume[AllData::ChannelNumbers];
    static int currentMode = 0;
    static int chargeState = 0;
    static int effectSaveMode = 0;
    static QList<int> copyList;
    static QString ipAddress, subnetMask, gateway;
    const Tables tables{rows, dca, linkPartner, maxVolume, &currentMode, &chargeState, &effectSaveMode,
                        &copyList, &ipAddress, &subnetMask, &gateway};
    // The tables are static and still hold the previous call's values, so they are reset to make
    // the result depend on variant alone.
    for (ChannelData &row : rows)
        row = ChannelData();
    for (DcaData &group : dca)
        group = DcaData();
    AllData::setStartValues(tables);

    // Only variant 1 takes the odd values; variant 2 shares those of variant 0 and differs in the
    // links below.
    const bool odd = variant == 1;
    const quint8 on = odd ? 127 : 0;
    // The pair swaps with the variant: row 0 is muted (127) in variant 1 and not in variant 0, row
    // 1 the other way round.
    const quint8 off = odd ? 0 : 127;
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        ChannelData &ch = rows[row];
        ch.level = static_cast<quint8>((odd ? 120 : 190) + row);
        ch.mute = row % 3 == 0 ? on : off;
        ch.eqOn = on;
        ch.gain = static_cast<quint8>(odd ? 40 - row : 10 + row);
        ch.pan = static_cast<quint8>(odd ? 40 : 160);
        ch.balance = static_cast<quint8>(odd ? 60 : 140);
        ch.toMainLeft = on;
        ch.toMainRight = 127;
        ch.phase = row % 4 == 0 ? 2 : 0;
        ch.phantom = row % 5 == 0 ? 127 : 0;
        ch.gateOn = row % 2 == 0 ? 127 : 0;
        ch.compOn = row % 3 == 1 ? 127 : 0;
        ch.feedback = 2;
        ch.delayLeft = 480;
        for (int n = 0; n < 4; ++n)
            ch.fxSend[n] = static_cast<quint8>(odd ? 50 + 10 * n : 200 - 10 * n);
        for (int n = 0; n < 12; ++n) {
            // Variant 1 rises from 30 to 195, the others fall from 230 to 65. The two cross
            // between n 6 (120 and 140) and n 7 (135 and 125), so no send is equal in both.
            ch.auxSend[n] = static_cast<quint8>(odd ? 30 + 15 * n : 230 - 15 * n);
            ch.auxSendMode[n] = n % 2 == 0 ? 127 : 0;
        }
        ch.otgSend = static_cast<quint8>(odd ? 25 : 225);
    }
    rows[9].fxPreset = static_cast<quint8>(odd ? 3 : 1);
    rows[10].fxPreset = static_cast<quint8>(odd ? 7 : 2);
    for (int g = 0; g < AllData::DcaGroups; ++g) {
        dca[g].level = static_cast<quint8>(odd ? 150 + g : 190 - g);
        dca[g].mute = g % 2 == 0 ? on : off;
        // Channel n in group n % 4, but the main output moves from group 1 to 2.
        for (int n = 0; n < AllData::ChannelRows; ++n) {
            // 17 % 4 is 1, so only variant 1 needs the exception for row 17.
            const int group = n == 17 && odd ? 2 : n % AllData::DcaGroups;
            dca[g].member[n] = group == g ? 127 : 0;
        }
    }
    for (int pair = 0; pair < 3; ++pair) {
        const bool linked = pair == 0 || variant == 2;
        // Partners point at each other: pair 1 covers inputs 2 and 3, so entry 2 holds 3 and entry
        // 3 holds 2 when linked.
        linkPartner[2 * pair] = linked ? 2 * pair + 1 : AllData::NotLinked;
        linkPartner[2 * pair + 1] = linked ? 2 * pair : AllData::NotLinked;
    }
    currentMode = odd ? 3 : 1;
    return AllData::buildDump(tables);
}

} // namespace ConsoleDump
