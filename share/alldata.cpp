#include "share/alldata.h"

ChannelData AllData::AllChData[AllData::TableRows] = {};
DcaData AllData::AllDcaData[AllData::DcaGroups] = {};
int AllData::LinkPartner[16] = {};
int AllData::MaxVolume[AllData::ChannelNumbers] = {};
LevelPair AllData::LevelData[AllData::ChannelRows] = {};
QList<int> AllData::CopyList;
int AllData::CurrentMode = 0;
int AllData::ChargeState = 0;
quint8 AllData::FrameSequence = 0;
int AllData::EffectSaveMode = 0;
QString AllData::DeviceAddress;
QString AllData::NetworkAddress;
QString AllData::IpAddress = QStringLiteral("192.168.1.88");
QString AllData::SubnetMask = QStringLiteral("255.255.255.0");
QString AllData::Gateway = QStringLiteral("192.168.1.1");
QStringList AllData::IpParts;
QString AllData::Version;
QString AllData::Model;
QString AllData::ReleaseDate;

namespace {
struct TypeBase {
    quint8 type;
    int base;
    int count;     // channels of the type; 0: the index is ignored
};

// ChannelNumber = base + index (just base where the index is ignored).
constexpr TypeBase kTypeBases[] = {
    {CH, 0, 6}, {ST, 6, 1}, {DIG, 7, 2}, {FX, 9, 2},
    {AUX, 11, 6}, {MAIN, 17, 0}, {DCA, 18, 4}, {OTG, 22, 0},
};

const TypeBase *typeBase(quint8 type)
{
    for (const TypeBase &t : kTypeBases) {
        if (t.type == type)
            return &t;
    }
    return nullptr;
}

struct NumberRange {
    int first;
    int last;
    quint8 type;
};

constexpr NumberRange kNumberRanges[] = {
    {6, 6, ST}, {7, 8, DIG}, {9, 10, FX}, {11, 16, AUX},
    {17, 17, MAIN}, {18, 21, DCA}, {22, 22, OTG},
};
}

int getChannelNumber(quint8 type, quint8 index)
{
    const TypeBase *t = typeBase(type);
    if (!t)
        return -1;
    return t->count ? t->base + index : t->base;
}

void getChannelAddress(int number, quint8 *type, quint8 *index)
{
    if (number <= 5) {
        *type = CH;
        *index = static_cast<quint8>(number);
        return;
    }
    for (const NumberRange &r : kNumberRanges) {
        if (number >= r.first && number <= r.last) {
            *type = r.type;
            *index = static_cast<quint8>(number - r.first);
            return;
        }
    }
    *type = 0;
    *index = 0;
}

ChannelData *AllData::channelRecord(quint8 type, quint8 index)
{
    const TypeBase *t = typeBase(type);
    if (!t || (t->count && index >= t->count))
        return nullptr;
    const int row = getChannelNumber(type, index);
    if (row >= ChannelRows)
        return nullptr;
    return &AllChData[row];
}

int AllData::maxVolume(int number)
{
    if (number < 0 || number >= ChannelNumbers)
        return 0;
    return MaxVolume[number];
}
