#ifndef CHANNELTRAITS_H
#define CHANNELTRAITS_H

#include <QString>
#include <QtGlobal>

// Channel type codes of the device protocol.
enum ChannelType : quint8 {
    CH = 1,
    DIG = 2,
    FX = 4,
    AUX = 5,
    ST = 6,
    MAIN = 10,
    DCA = 11,
    OTG = 15
};

// What each channel type is: its numbers, its screen names, its EQ sizes,
// its meters and its dynamics processors. One row per ChannelType.
struct ChannelTraits {
    static constexpr int MaxEqBands = 15;

    // Dynamics processors whose fields a type's rows carry.
    enum Processor : quint8 { Gate = 1, Comp = 2, Bass = 4 };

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
    quint8 processors;    // Processor flags

    // The row of a type; nullptr for a code that names no type.
    static constexpr const ChannelTraits *of(quint8 type);
    // The type of a ChannelNumber's row; nullptr above 22.
    static constexpr const ChannelTraits *ofNumber(int number);

    constexpr bool hasIndex(quint8 index) const { return indexIgnored || index < count; }
    constexpr bool has(Processor processor) const { return (processors & processor) != 0; }
    // Translated type name.
    QString typeName() const;
    // The type name and the channel's number on screen ("通道3").
    QString numberedName(quint8 index) const;
    // The channel's own name on screen: "声卡" where the channels have
    // names, else its numbered name.
    QString channelName(quint8 index) const;
};

// type, base, count, indexIgnored, name, names, firstOnScreen, eqBands,
// eqBlockBands, cutPoints, stereo, eqTypes, processors
inline constexpr ChannelTraits kChannelTraits[] = {
    {CH, 0, 6, false, QT_TRANSLATE_NOOP("AllData", "通道"), {nullptr, nullptr}, 3, 8, 15, 15, false, 3,
     ChannelTraits::Gate | ChannelTraits::Comp | ChannelTraits::Bass},
    {ST, 6, 1, false, QT_TRANSLATE_NOOP("AllData", "线路1/2"), {nullptr, nullptr}, 1, 15, 15, 15, true, 3,
     ChannelTraits::Gate | ChannelTraits::Comp | ChannelTraits::Bass},
    {DIG, 7, 2, false, QT_TRANSLATE_NOOP("AllData", "数字"),
     {QT_TRANSLATE_NOOP("AllData", "声卡"), QT_TRANSLATE_NOOP("AllData", "蓝牙")}, 1, 5, 5, 5, true, 3,
     ChannelTraits::Gate | ChannelTraits::Comp},
    {FX, 9, 2, false, QT_TRANSLATE_NOOP("AllData", "效果"), {nullptr, nullptr}, 1, 5, 5, 5, true, 0, 0},
    {AUX, 11, 6, false, QT_TRANSLATE_NOOP("AllData", "辅助输出"), {nullptr, nullptr}, 1, 15, 15, 15, false, 5,
     ChannelTraits::Comp | ChannelTraits::Bass},
    {MAIN, 17, 1, true, QT_TRANSLATE_NOOP("AllData", "主输出"), {nullptr, nullptr}, 1, 15, 15, 15, true, 5,
     ChannelTraits::Comp | ChannelTraits::Bass},
    {DCA, 18, 4, false, QT_TRANSLATE_NOOP("AllData", "DCA"), {nullptr, nullptr}, 1, 15, 0, 15, false, 0, 0},
    {OTG, 22, 1, true, "", {nullptr, nullptr}, 1, 15, 0, 15, false, 0, 0},
};

constexpr const ChannelTraits *ChannelTraits::of(quint8 type)
{
    for (const ChannelTraits &t : kChannelTraits) {
        if (t.type == type)
            return &t;
    }
    return nullptr;
}

constexpr const ChannelTraits *ChannelTraits::ofNumber(int number)
{
    if (number < 0)
        return nullptr;
    for (const ChannelTraits &t : kChannelTraits) {
        if (number >= t.base && number < t.base + t.count)
            return &t;
    }
    return nullptr;
}

#endif
