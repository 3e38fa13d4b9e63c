#ifndef CONSOLEDUMP_H
#define CONSOLEDUMP_H

#include <QByteArray>

// State dumps of a console worth looking at, made in tables of their own (the
// program's tables are not touched). Variants 0 and 1 differ on every strip:
// the fader, the mute, the EQ switch, gain, pan and balance, every send level,
// the routing to the left main bus, the effect preset, and each DCA group's
// level, mute and one member; the other switches, the send colours and the
// input links (the first pair linked) are the same. Variant 2 is variant 0
// with every input pair linked.
namespace ConsoleDump {

QByteArray make(int variant);

// A dump of zero bytes with no input linked (each link entry 200), for a
// test to fill in the few fields it looks at.
QByteArray unlinked();
// The same with CH1 and CH2 linked.
QByteArray firstPairLinked();

} // namespace ConsoleDump

#endif
