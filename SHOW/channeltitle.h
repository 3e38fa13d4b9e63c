#ifndef CHANNELTITLE_H
#define CHANNELTITLE_H

#include <QString>

// How a tool window names the channel it shows in its title. The inputs are
// numbered from 3 on screen, every other type from 1.
struct ChannelTitleRule {
    const char *context;       // translation context of the window
    const char *prefix;        // text before the channel name
    const char *suffix;        // text after it
    const char *digital[2];    // names of the two digital inputs, or nullptr
    const char *stereo;        // whole title of the stereo line input, or nullptr
    bool mainNumbered;         // whether the main output carries a number
};

QString channelTitle(const ChannelTitleRule &rule, quint8 type, quint8 index);

#endif
