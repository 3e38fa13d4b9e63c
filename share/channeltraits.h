#ifndef CHANNELTRAITS_H
#define CHANNELTRAITS_H

#include <QString>
#include <QtGlobal>

// What each channel type is: its numbers, its screen names, its EQ sizes
// and its meters. One row per ChannelType.
struct ChannelTraits {
    static constexpr int MaxEqBands = 15;

    quint8 type;
    int base;             // ChannelNumber of index 0
    int count;            // channels of the type
    bool indexIgnored;    // one channel: every index names it
    const char *name;     // type name text (context "AllData")
    const char *names[2]; // texts naming the channels one by one, or nullptr
    int firstOnScreen;    // number of index 0 on screen
    int eqBands;          // bands the EQ editor shows
    int eqBlockBands;     // bands of the EQ block command; 0: none
    int cutPoints;        // points of the high/low-cut editor
    bool stereo;          // two level values, left and right
    int eqTypes;          // band filter types the EQ editor offers; 0: no type box

    // The row of a type; nullptr for a code that names no type.
    static const ChannelTraits *of(quint8 type);
    // The type of a ChannelNumber's row; nullptr above 22.
    static const ChannelTraits *ofNumber(int number);

    bool hasIndex(quint8 index) const { return indexIgnored || index < count; }
    // Translated type name.
    QString typeName() const;
    // The type name and the channel's number on screen ("通道3").
    QString numberedName(quint8 index) const;
    // The channel's own name on screen: "声卡" where the channels have
    // names, else its numbered name.
    QString channelName(quint8 index) const;
};

#endif
