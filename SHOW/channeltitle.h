#ifndef CHANNELTITLE_H
#define CHANNELTITLE_H

#include <QString>

// How a tool window names the channel it shows in its title. The channel
// names and numbers on screen are the channel types' (ChannelTraits).
struct ChannelTitleRule {
    const char *context;   // translation context of the window
    const char *prefix;    // text before the channel name
    const char *suffix;    // text after it
    bool namedDigital;     // digital inputs by name ("声卡"), else numbered
    const char *stereo;    // whole title of the stereo line input, or nullptr
    bool mainNumbered;     // whether the main output carries a number
};

QString channelTitle(const ChannelTitleRule &rule, quint8 type, quint8 index);

#endif
