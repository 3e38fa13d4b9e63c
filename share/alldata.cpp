/*
 * Holds the process-wide parameter tables and turns channel addresses into rows of them.
 * ChannelTraits supplies the base and count of each channel type, on which the number, row and
 * link look-ups rest. Start values go through a Tables view, so the same code can fill another
 * set, while level reports go straight into LevelData. Nothing here takes a lock.
 */
#include "share/alldata.h"

#include "share/channeltraits.h"

ChannelData AllData::AllChData[AllData::TableRows] = {};
DcaData AllData::AllDcaData[AllData::DcaGroups] = {};
int AllData::LinkPartner[16] = {};
int AllData::MaxVolume[AllData::ChannelNumbers] = {};
LevelPair AllData::LevelData[AllData::ChannelRows] = {};
QList<int> AllData::CopyList;
int AllData::CurrentMode = 0;
int AllData::ChargeState = 0;
quint8 AllData::FrameSequence = 0;
quint64 AllData::RequestCount = 0;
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

// Gives -1 for an unknown type. The index is not checked against the type's count; channelRecord
// does that before it calls here.
int getChannelNumber(quint8 type, quint8 index)
{
    const ChannelTraits *t = ChannelTraits::of(type);
    if (!t)
        return -1;
    return t->indexIgnored ? t->base : t->base + index;
}

// The reverse of getChannelNumber. When no traits are found, type and index both become 0.
void getChannelAddress(int number, quint8 *type, quint8 *index)
{
    // Numbers below the table, negative ones too, count as inputs.
    const ChannelTraits *t = number < 0 ? ChannelTraits::of(CH) : ChannelTraits::ofNumber(number);
    *type = t ? t->type : 0;
    *index = t ? static_cast<quint8>(number - t->base) : 0;
}

ChannelData *AllData::channelRecord(quint8 type, quint8 index)
{
    const ChannelTraits *t = ChannelTraits::of(type);
    if (!t || !t->hasIndex(index))
        return nullptr;
    const int row = getChannelNumber(type, index);
    // Channel numbers run to 22 but channel rows end at 17, so a valid address may still have no
    // row.
    if (row >= ChannelRows)
        return nullptr;
    return &AllChData[row];
}

int AllData::linkedPartner(int number)
{
    const int inputs = ChannelTraits::of(CH)->count;
    if (number < 0 || number >= inputs)
        return -1;
    const int partner = LinkPartner[number];
    // The range tests come before LinkPartner[partner] is read, so NotLinked (200) never becomes
    // an index. Entries 0 to 1 and 1 to 0 make a pair; 0 to 1 with 1 to 200 gives -1.
    if (partner < 0 || partner >= inputs || partner == number || LinkPartner[partner] != number)
        return -1;
    return partner;
}

int AllData::maxVolume(int number)
{
    if (number < 0 || number >= ChannelNumbers)
        return 0;
    return MaxVolume[number];
}

const int AllData::StartBandFreq[ChannelTraits::MaxEqBands] = {50, 130, 210, 290, 370, 450, 530, 630,
                                                                730, 830, 930, 1030, 1130, 1230, 1330};

// The view holds pointers, not copies: writing through it changes the program's own tables.
Tables AllData::tables()
{
    return {AllChData, AllDcaData, LinkPartner, MaxVolume, &CurrentMode, &ChargeState, &EffectSaveMode,
            &CopyList, &IpAddress, &SubnetMask, &Gateway};
}

void AllData::setStartValues()
{
    setStartValues(tables());
}

void AllData::setStartValues(const Tables &tables)
{
    for (int n = 0; n < ChannelTraits::of(CH)->count; ++n)
        tables.linkPartner[n] = NotLinked;

    // Fields not set in this loop, such as gain and the sends, keep their earlier values.
    for (int row = 0; row < ChannelRows; ++row) {
        ChannelData &ch = tables.rows[row];
        ch.level = 0;
        ch.mute = 127;
        ch.reserved2 = 127;
        ch.phase = 0;
        ch.balance = 100;
        ch.compOn = 0;
        ch.compGain = 0;
        ch.compKnee = 0;
        ch.toMainLeft = 0;
        ch.toMainRight = 0;
        ch.pan = 100;
        ch.lowCutFreq = 20;
        ch.highCutFreq = 20000;
        ch.eqOn = 0;
        for (int b = 0; b < ChannelTraits::MaxEqBands; ++b) {
            ch.bandGain[b] = 180;
            ch.bandQ[b] = 3;
            ch.bandType[b] = 0;
            ch.bandFreq[b] = StartBandFreq[b];
        }
    }
    const ChannelTraits *returns = ChannelTraits::of(FX);
    for (int n = 0; n < returns->count; ++n)
        tables.rows[returns->base + n].fxPreset = 1;

    // Only the entries of channel rows are set; 18 to 22 stay as they were.
    for (int n = 0; n < ChannelRows; ++n)
        tables.maxVolume[n] = MaxFader;
}

void AllData::copyRecord(const ChannelData &source, ChannelData *target)
{
    // Kept aside first, because the assignment below overwrites the whole record.
    const quint8 level = target->level;
    const quint8 mute = target->mute;
    *target = source;
    target->level = level;
    target->mute = mute;
}

void AllData::deleteDcaMembers(DcaData *group)
{
    for (int n = 0; n < ChannelTraits::of(MAIN)->base; ++n)
        group->member[n] = 0;
}

int AllData::levelReportSize()
{
    int size = 0;
    // Relies on ofNumber finding traits for every number below ChannelRows.
    for (int n = 0; n < ChannelRows; ++n)
        size += ChannelTraits::ofNumber(n)->stereo ? 2 : 1;
    return size;
}

bool AllData::readLevelReport(const QByteArray &levels)
{
    // Checked before the first write, so no report is half applied. Bytes beyond the expected size
    // are ignored.
    if (levels.size() < levelReportSize())
        return false;
    int at = 0;
    for (int n = 0; n < ChannelRows; ++n) {
        LevelPair &level = LevelData[n];
        // The cast keeps the sign: byte 0xF6 is stored as -10.
        level.left = qint8(levels.at(at++));
        // A mono row takes one byte, and its right value is left untouched.
        if (ChannelTraits::ofNumber(n)->stereo)
            level.right = qint8(levels.at(at++));
    }
    return true;
}

QString AllData::canonicalAddress(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QString();
    QStringList numbers;
    for (const QString &part : parts) {
        // split keeps empty parts, so "1..2.3" has four parts and is refused here. The three-digit
        // limit also bounds value to 999, so it cannot overflow.
        if (part.isEmpty() || part.size() > 3)
            return QString();
        int value = 0;
        for (const QChar c : part) {
            // Only ASCII digits pass, which shuts out signs, blanks and the digits of other
            // scripts.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QString();
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255)
            return QString();
        numbers.append(QString::number(value));
    }
    return numbers.join(QLatin1Char('.'));
}
