/*
 * Runs a simulated mixer with a ready-made console state and a printed log. The constructor writes
 * that state into the SimMixer and connects its signals, before listen opens the UDP port.
 * onRequest then prints what arrives and watches for the connection notice, which starts or stops
 * the level timer. Each timeout makes sendLevels send an invented level report over UDP, while
 * onRefused prints and counts the requests that were not applied.
 */
#include "demomixer.h"

#include "share/alldata.h"
#include "share/commandset.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kLevelIntervalMs = 100;
constexpr int kLevelTop = 11;
constexpr quint8 kConnected = 0x7F;

// Fader positions of rows 0-17 (190 is 0 dB).
constexpr quint8 kFaders[AllData::ChannelRows] = {
    190, 176, 200, 200, 184, 150, 180, 170, 166, 140, 146, 190, 186, 182, 178, 174, 170, 190,
};

// The state the demo mixer starts with: every channel routed to the main
// output, CH6 muted, the inputs numbered 5 and 6 on screen linked, user mode 1.
void setDemoState(MixerState &state)
{
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        ChannelData &ch = state.rows[row];
        // Resets the fields not set below, so nothing of an earlier state remains.
        ch = ChannelData();
        ch.level = kFaders[row];
        // Switches hold 127 for on and 0 for off. Rows count from 0, so row 5 is CH6.
        ch.mute = row == 5 ? 127 : 0;
        // Runs from 10 in row 0 to 61 in row 17.
        ch.gain = static_cast<quint8>(10 + 3 * row);
        ch.feedback = static_cast<quint8>(row % 6);
        ch.balance = 100;
        ch.pan = 100;
        ch.toMainLeft = 127;
        ch.toMainRight = 127;
        ch.lowCutFreq = 20;
        ch.highCutFreq = 20000;
        ch.eqOn = row % 2 ? 127 : 0;
        ch.gateOn = row == 1 ? 127 : 0;
        ch.compOn = row == 2 ? 127 : 0;
        ch.phantom = row == 0 ? 127 : 0;
        for (int b = 0; b < ChannelTraits::MaxEqBands; ++b) {
            ch.bandGain[b] = 180;
            ch.bandQ[b] = 3;
            ch.bandFreq[b] = AllData::StartBandFreq[b];
        }
        for (int aux = 0; aux < 6; ++aux)
            ch.auxSend[aux] = 100;
    }
    state.rows[9].fxPreset = 1;
    state.rows[10].fxPreset = 2;
    for (DcaData &dca : state.dca) {
        dca = DcaData();
        dca.level = 190;
    }
    // A link is stored on both sides: entries 2 and 3 name each other.
    const int links[6] = {AllData::NotLinked, AllData::NotLinked, 3, 2, AllData::NotLinked, AllData::NotLinked};
    std::copy(std::begin(links), std::end(links), state.linkPartner);
    std::fill(std::begin(state.maxVolume), std::end(state.maxVolume), AllData::MaxFader);
    state.currentMode = 1;
}

QString payloadText(const QByteArray &payload)
{
    // Shows at most 16 bytes; a longer payload ends in dots.
    return QString::fromLatin1(payload.left(16).toHex(' ').toUpper()) + (payload.size() > 16 ? " ..." : "");
}

} // namespace

DemoMixer::DemoMixer(QObject *parent)
    : QObject(parent)
{
    setDemoState(mixer.state());
    connect(&mixer, &SimMixer::requestReceived, this, &DemoMixer::onRequest);
    connect(&mixer, &SimMixer::requestRefused, this, &DemoMixer::onRefused);
    connect(&levelTimer, &QTimer::timeout, this, &DemoMixer::sendLevels);
}

bool DemoMixer::listen(quint16 port)
{
    return mixer.listenUdp(port);
}

quint16 DemoMixer::port() const
{
    return mixer.udpPort();
}

void DemoMixer::onRequest(SimMixer::Link, quint8 seq, const QByteArray &payload)
{
    // The command code is the first byte, so an empty payload has none to read.
    if (payload.isEmpty())
        return;
    const quint8 code = static_cast<quint8>(payload.at(0));
    QTextStream(stdout) << QStringLiteral("<- %1  %2  (%3)")
                               .arg(seq, 3)
                               .arg(payloadText(payload), QLatin1String(CommandSet::name(code)))
                        << Qt::endl;
    mixer.clearRecords();
    // Only the notice controls the timer, and it needs its second byte: 7F starts the levels,
    // another value stops them.
    if (code != CommandSet::code(CmdNotice) || payload.size() < 2)
        return;
    // Starting a running timer just restarts its interval, so a repeated notice does not double
    // the reports.
    if (static_cast<quint8>(payload.at(1)) == kConnected)
        levelTimer.start(kLevelIntervalMs);
    else
        levelTimer.stop();
}

void DemoMixer::onRefused(SimMixer::Link, quint8 seq, const QByteArray &payload, CommandSet::Applied applied)
{
    ++refused;
    QTextStream(stdout) << QStringLiteral("!! %1  %2  %3 REQUEST, NOT APPLIED (%4 refused so far)")
                               .arg(seq, 3)
                               .arg(payloadText(payload),
                                    applied == CommandSet::Applied::Unknown ? QStringLiteral("UNKNOWN")
                                                                            : QStringLiteral("MALFORMED"))
                               .arg(refused)
                        << Qt::endl;
}

// Levels on a slow wave, each channel a little behind the one before; the
// muted channel stays still.
void DemoMixer::sendLevels()
{
    ++tick;
    QByteArray levels(AllData::levelReportSize(), '\0');
    for (int n = 0; n < levels.size(); ++n) {
        // The sine is moved into 0 to 1 and then scaled to 0 to 11. For tick 1 and n 0, sin(0.25)
        // is about 0.247, wave about 0.624 and the level 7.
        const double wave = 0.5 + 0.5 * std::sin(0.25 * tick + 0.6 * n);
        levels[n] = static_cast<char>(std::lround(kLevelTop * wave));
    }
    // Matches the row that setDemoState mutes.
    levels[5] = 0;
    // The payload is the block code, the kind byte and then one byte per level.
    QByteArray report(1, static_cast<char>(CommandSet::code(CmdBlock)));
    report += static_cast<char>(BlockKind::Levels);
    mixer.sendFrame(SimMixer::Udp, 0, report + levels);
}
