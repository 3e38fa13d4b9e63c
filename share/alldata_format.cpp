/*
 * Converts stored control values to the text shown for them and, for faders and gains, back from
 * text or decibels. Fader positions go through a piecewise linear law that faderToText and
 * textToFader each write out in their own form, so a change to one needs the matching change in
 * the other. Typed numbers can be brought to plain ASCII by asciiNumberForms, which numericText
 * uses before it strips the unit and checks the digits. The remaining functions each map one
 * stored step to a label by formula or table, and share no changing state.
 */
#include "share/alldata.h"

#include "share/channeltraits.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <cmath>

// Indexed by gain step 0 to 63. The spacing is uneven, so the values can't be replaced by a
// formula; gainDb clamps the step before it looks here.
const float AllData::GainTable[64] = {
    -2, -1, 0, 1, 2, 3, 4, 4.8f,
    5.8f, 6.2f, 7.2f, 7.6f, 8.6f, 9.8f, 10.8f, 11.6f,
    12.6f, 13.6f, 14.5f, 15.5f, 16.5f, 17, 18, 19,
    19.5f, 20.5f, 21.5f, 22.2f, 23.2f, 24.2f, 24.9f, 25.9f,
    26.9f, 27.9f, 28.9f, 29.9f, 30.8f, 31.8f, 32.8f, 33.5f,
    33.9f, 34.5f, 35, 35.5f, 35.8f, 36.5f, 36.8f, 37.5f,
    38, 38.4f, 38.8f, 39.4f, 39.8f, 40.4f, 41, 41.4f,
    41.8f, 42.3f, 42.7f, 43.3f, 43.9f, 44.3f, 44.7f, 45.3f,
};

// Rises by about 0.014 a step up to entry 64, then by about 0.078 a step up to 5.8 at entry 127.
const float AllData::RateTable[128] = {
    0.02f, 0.03f, 0.05f, 0.06f, 0.07f, 0.09f, 0.1f, 0.12f, 0.13f, 0.14f, 0.16f, 0.17f, 0.18f, 0.2f, 0.21f, 0.22f,
    0.24f, 0.25f, 0.26f, 0.28f, 0.29f, 0.31f, 0.32f, 0.33f, 0.35f, 0.36f, 0.37f, 0.39f, 0.4f, 0.41f, 0.43f, 0.44f,
    0.46f, 0.47f, 0.48f, 0.5f, 0.51f, 0.52f, 0.54f, 0.55f, 0.56f, 0.58f, 0.59f, 0.6f, 0.62f, 0.63f, 0.65f, 0.66f,
    0.67f, 0.69f, 0.7f, 0.71f, 0.73f, 0.74f, 0.75f, 0.77f, 0.78f, 0.79f, 0.81f, 0.82f, 0.84f, 0.85f, 0.86f, 0.88f,
    0.89f, 0.96f, 1.04f, 1.11f, 1.19f, 1.27f, 1.35f, 1.43f, 1.5f, 1.58f, 1.66f, 1.74f, 1.82f, 1.9f, 1.97f, 2.05f,
    2.13f, 2.21f, 2.29f, 2.36f, 2.44f, 2.52f, 2.6f, 2.68f, 2.75f, 2.83f, 2.91f, 2.99f, 3.07f, 3.14f, 3.22f, 3.3f,
    3.38f, 3.46f, 3.54f, 3.61f, 3.69f, 3.77f, 3.85f, 3.93f, 4, 4.08f, 4.16f, 4.24f, 4.32f, 4.39f, 4.47f, 4.55f,
    4.63f, 4.71f, 4.78f, 4.86f, 4.94f, 5.02f, 5.1f, 5.18f, 5.25f, 5.33f, 5.41f, 5.49f, 5.57f, 5.64f, 5.72f, 5.8f,
};

// Step 64 is 0 dB. Below it a step is worth 12/64 dB, above it 6/63 dB, rounded to one decimal,
// which is why neighbours can be equal: steps 74 and 75 both show 1.
const float AllData::DbTable[128] = {
    -12, -11.8f, -11.6f, -11.4f, -11.3f, -11.1f, -10.9f, -10.7f, -10.5f, -10.3f, -10.1f, -9.9f, -9.8f, -9.6f, -9.4f, -9.2f,
    -9, -8.8f, -8.6f, -8.4f, -8.3f, -8.1f, -7.9f, -7.7f, -7.5f, -7.3f, -7.1f, -6.9f, -6.8f, -6.6f, -6.4f, -6.2f,
    -6, -5.8f, -5.6f, -5.4f, -5.3f, -5.1f, -4.9f, -4.7f, -4.5f, -4.3f, -4.1f, -3.9f, -3.8f, -3.6f, -3.4f, -3.2f,
    -3, -2.8f, -2.6f, -2.4f, -2.3f, -2.1f, -1.9f, -1.7f, -1.5f, -1.3f, -1.1f, -0.9f, -0.8f, -0.6f, -0.4f, -0.2f,
    0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1, 1.1f, 1.2f, 1.3f, 1.4f,
    1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f, 2.2f, 2.3f, 2.4f, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 3,
    3, 3.1f, 3.2f, 3.3f, 3.4f, 3.5f, 3.6f, 3.7f, 3.8f, 3.9f, 4, 4.1f, 4.2f, 4.3f, 4.4f, 4.5f,
    4.6f, 4.7f, 4.8f, 4.9f, 5, 5, 5.1f, 5.2f, 5.3f, 5.4f, 5.5f, 5.6f, 5.7f, 5.8f, 5.9f, 6,
};

const char *const AllData::GreenOnStyle =
    "QToolButton{    border-radius: 3px;    color:rgb(255,255,255);    border: 1px solid rgb(50,50,50);"
    "    background-color: rgb(41, 83, 41);}QToolButton:hover{    background-color: rgb(49, 100, 49);}"
    "QToolButton:pressed{    background-color: rgb(49, 100, 49);}QLabel{color:rgb(0,0,0);}";

const char *const AllData::OffStyle =
    "QToolButton{    border: 1px solid rgb(40,40,40);    border-radius: 3px;    color: rgb(150,150,150);"
    "    background-color: rgba(83, 26, 26,0);}QToolButton:hover{    border: 1px solid rgb(150,150,150);}"
    "QToolButton:pressed{    border: 1px solid rgb(150,150,150);} QToolButton::menu-indicator{image:none;}"
    " QLabel{color:rgb(0,0,0);}";

namespace {
const QString kMinusInfinity = QStringLiteral("- ∞");

// The cast turns negative numbers into very large ones, so a single comparison rejects both ends:
// -1 becomes far more than 127.
bool isStep(int a)
{
    return static_cast<unsigned>(a) <= 127;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

struct NamedNumber {
    int number;
    const char *name;
};

// Numbers jump from 20 to 41, so entries are found by number and not by position. The macro only
// marks the names for translation; lookupName translates them at each call, using the translator
// installed at that time.
constexpr NamedNumber kPresetNames[] = {
    {1, QT_TRANSLATE_NOOP("QLabel", "房间 1")},
    {2, QT_TRANSLATE_NOOP("QLabel", "房间 2")},
    {3, QT_TRANSLATE_NOOP("QLabel", "小房间 1")},
    {4, QT_TRANSLATE_NOOP("QLabel", "小房间 2")},
    {5, QT_TRANSLATE_NOOP("QLabel", "大房间")},
    {6, QT_TRANSLATE_NOOP("QLabel", "厅堂 1")},
    {7, QT_TRANSLATE_NOOP("QLabel", "厅堂 2")},
    {8, QT_TRANSLATE_NOOP("QLabel", "厅堂 3")},
    {9, QT_TRANSLATE_NOOP("QLabel", "混响+延时 1")},
    {10, QT_TRANSLATE_NOOP("QLabel", "混响+延时 2")},
    {11, QT_TRANSLATE_NOOP("QLabel", "混响+延时 3")},
    {12, QT_TRANSLATE_NOOP("QLabel", "混响 + 延时 4")},
    {13, QT_TRANSLATE_NOOP("QLabel", "混响+延时 5")},
    {14, QT_TRANSLATE_NOOP("QLabel", "混响+延时 6")},
    {15, QT_TRANSLATE_NOOP("QLabel", "双延时+混响 1")},
    {16, QT_TRANSLATE_NOOP("QLabel", "双延时+混响 2")},
    {17, QT_TRANSLATE_NOOP("QLabel", "双延时+混响 3")},
    {18, QT_TRANSLATE_NOOP("QLabel", "专业")},
    {19, QT_TRANSLATE_NOOP("QLabel", "实力")},
    {20, QT_TRANSLATE_NOOP("QLabel", "会议")},
    {41, QT_TRANSLATE_NOOP("QLabel", "PARTY HOUSE1")},
    {42, QT_TRANSLATE_NOOP("QLabel", "PARTY HOUSE2")},
};

template <std::size_t N>
QString lookupName(const NamedNumber (&table)[N], int number, const char *context)
{
    for (const NamedNumber &entry : table) {
        if (entry.number == number)
            return QCoreApplication::translate(context, entry.name);
    }
    // An unknown number gives a null string, not a placeholder.
    return QString();
}

// One segment of the fader law: positions first..last, shown as
// sign * (offset + (position - origin) * slope).
struct FaderSegment {
    int first;
    int last;
    const char *sign;
    double origin;
    double slope;
    double offset;
};

// Position 190 is left out because faderToText answers it first. At the joins, 34 gives -52.0 and
// 35 gives -50.0, 134 gives -10.4 and 135 gives -10.0, 159 gives -5.2 and 160 gives -5.0. At the
// upper end 214 gives +4.8, 215 gives +5.0 and 250 gives +10.0.
constexpr FaderSegment kFaderSegments[] = {
    {0, 34, "-", 60, -2.0, 0},
    {35, 134, "-", 160, -0.4, 0},
    {135, 159, "-", 135, -5.0 / 25, 10},
    {160, 189, "-", 160, -5.0 / 30, 5},
    {191, 214, "+", 190, 5.0 / 25, 0},
    {215, 1 << 30, "+", 215, 5.0 / 35, 5},
};
}

float AllData::gainDb(int gainStep)
{
    return GainTable[qBound(0, gainStep, 63)];
}

QString AllData::faderToText(int position)
{
    if (position == 190)
        return QStringLiteral("0");
    // The first segment is also the fallback, so a negative position continues its slope instead
    // of leaving the pointer unset.
    const FaderSegment *segment = &kFaderSegments[0];
    for (const FaderSegment &s : kFaderSegments) {
        if (position >= s.first && position <= s.last)
            segment = &s;
    }
    const double magnitude = segment->offset + (position - segment->origin) * segment->slope;
    return QLatin1String(segment->sign) + fixed(magnitude, 1);
}

int AllData::textToFader(const QString &text)
{
    // Must come before the number parsing: this text is not a number and would otherwise be taken
    // as 0 dB, which is position 190.
    if (text == kMinusInfinity)
        return 0;
    bool ok = false;
    float v = text.toFloat(&ok);
    if (!ok)
        v = 0;
    // The limits are the values of positions 0 and 250, so text outside the scale ends up at the
    // nearer end.
    v = qBound(-120.0f, v, 10.0f);
    if (std::fabs(v + 120.0f) <= 120.0f * 1e-5f)
        return 0;

    // Each branch inverts one segment, and its limit is the text value at a segment's edge: -10.4
    // gives 160 - 26 = 134, while -10 gives 185 - 50 = 135. Values in the gaps between segments
    // are rounded to a position: -51 gives 34.5 and ends at 34, and 0.5 gives 192.5 and ends at
    // 193.
    double q;
    if (v < -50.0f)
        q = 60.0 + v / 2.0;
    else if (v <= -10.4f)
        q = 160.0 + static_cast<float>(v / 0.4);
    else if (v <= -5.2f)
        q = 185.0 + 5.0 * v;
    else if (v <= -0.2f)
        q = 190.0 + 6.0 * v;
    else if (v <= 0.0f)
        return 190;
    else if (v <= 4.8f)
        q = 190.0 + 5.0 * v;
    else
        q = 215.0 + 7.0 * (v - 5.0);

    // A half goes toward 0 dB's side: down below 0 dB, up above it.
    const int position = v < 0 ? static_cast<int>(std::ceil(q - 0.5)) : static_cast<int>(std::floor(q + 0.5));
    return qBound(0, position, 250);
}

// Position 0 is shown as minus infinity here, whereas faderToText alone would give -120.0.
// textToFader turns either text back into 0.
void AllData::setFaderText(QLineEdit *edit, int position)
{
    edit->setText(position == 0 ? kMinusInfinity : faderToText(position));
}

// Ten steps per decibel with 0 dB at 180: step 60 is -12 dB and step 240 is 6 dB.
float AllData::gainToDb(int step)
{
    return static_cast<float>(step - 180) / 10.0f;
}

int AllData::dbToGain(float db)
{
    // The cast cuts off the fraction, so the factor is a little above 10 to keep a tenth that is
    // stored slightly too small from dropping a step: 2.3 dB gives 23.115 and so step 203.
    if (db >= 0) {
        const float product = static_cast<float>(db * 10.05);
        return static_cast<int>(180.0f + product);
    }
    return static_cast<int>(180.0f + db * 10.0f);
}

// The centre is 100 and the distance from it is the percentage: 70 gives "L 30%" and 130 gives "R
// 30%".
QString AllData::balanceText(int value)
{
    if (value < 100)
        return QStringLiteral("L ") + QString::number(100 - value) + QStringLiteral("%");
    if (value == 100)
        return QStringLiteral("L = R ");
    return QStringLiteral("R ") + QString::number(value - 100) + QStringLiteral("%");
}

// Negative values have no label and give a null string.
QString AllData::feedbackText(int value)
{
    if (value > 0)
        return QStringLiteral("FB") + QString::number(value);
    if (value == 0)
        return QStringLiteral("OFF");
    return QString();
}

// 48 samples count as one unit, so 480 samples give "10.00".
QString AllData::delayText(int samples)
{
    return fixed(samples * 100.0 / 4800.0, 2);
}

namespace {
struct NumberForm {
    char16_t form;
    char ascii;
};
constexpr NumberForm kNumberForms[] = {
    {u'\u2212', '-'}, // minus sign
    {u'\uFF0D', '-'}, // full-width hyphen-minus
    {u'\uFF0E', '.'}, // full-width full stop
    {u'\u3002', '.'}, // ideographic full stop
    {u'\uFF61', '.'}, // halfwidth ideographic full stop
};
constexpr char16_t kFullWidthZero = u'\uFF10';
} // namespace

// Replaces characters one for one, so the length and the cursor positions in the text stay the
// same. Characters outside the two sets pass through unchanged.
QString AllData::asciiNumberForms(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // The ten full-width digits are contiguous, so the distance from the full-width zero is
        // the digit itself.
        if (c.unicode() >= kFullWidthZero && c.unicode() <= kFullWidthZero + 9) {
            c = QLatin1Char(static_cast<char>('0' + (c.unicode() - kFullWidthZero)));
            continue;
        }
        for (const NumberForm &form : kNumberForms) {
            if (c.unicode() == form.form)
                c = QLatin1Char(form.ascii);
        }
    }
    return result;
}

// Returns the bare number, or a null string if anything but one optional sign, digits and one
// point is left after the unit is removed. "- 3.5 dB" with unit "dB" gives "-3.5", while "1.2.3",
// "1e3" and the minus infinity text are refused.
QString AllData::numericText(const QString &text, const QString &unit)
{
    QString rest = asciiNumberForms(text).trimmed();
    if (rest.endsWith(unit, Qt::CaseInsensitive))
        rest = rest.left(rest.size() - unit.size()).trimmed();
    QString number;
    int at = 0;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        number = rest.at(at++);
        // Spaces after the sign are dropped, because a number parser would not accept them between
        // sign and digits.
        while (at < rest.size() && rest.at(at).isSpace())
            ++at;
    }
    bool digits = false;
    bool point = false;
    for (; at < rest.size(); ++at) {
        const QChar c = rest.at(at);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return QString();
        number.append(c);
    }
    // Without this test a lone sign or point would pass as a number.
    return digits ? number : QString();
}

QString AllData::channelTypeName(int type)
{
    // The range is checked before the cast to one byte, since 256 would otherwise wrap to type 0.
    const ChannelTraits *traits = type >= 0 && type <= 0xFF ? ChannelTraits::of(quint8(type)) : nullptr;
    return traits ? traits->typeName() : QString();
}

QString AllData::presetName(int preset)
{
    return lookupName(kPresetNames, preset, "QLabel");
}

QString AllData::presetText(int preset)
{
    // User slots are numbered from 1 in the text, whatever number the first slot has.
    if (preset >= FirstUserEffectSlot && preset <= LastUserEffectSlot)
        return QCoreApplication::translate("QLabel", "用户 - %1").arg(preset - FirstUserEffectSlot + 1);
    return presetName(preset);
}

QString AllData::thresholdText(int step)
{
    return QString::number(step - 50);
}

QString AllData::ratioText(int step)
{
    // Steps from 100 up would divide by zero or turn the ratio negative. Below that, step 0 gives
    // 1.00, step 50 gives 2.00 and step 75 gives 4.00.
    if (step < 0 || step >= 100)
        return QStringLiteral("INF");
    return fixed(100.0f / static_cast<float>(100 - step), 2);
}

QString AllData::attackText(int step)
{
    // The formula would give 102 here; this step shows the round value instead.
    if (step == 26)
        return QStringLiteral("100");
    return QString::number(static_cast<int>(step / 127.0 * 500));
}

QString AllData::releaseText(int step)
{
    // The formula would give 503 here.
    if (step == 32)
        return QStringLiteral("500");
    return QString::number(static_cast<int>(step / 127.0 * 2000));
}

QString AllData::compGainText(int step)
{
    return fixed(step * 0.5, 1);
}

// Whole part of the half-unit steps that compGainText shows: step 7 reads "3.5" there and gives 3
// here.
int AllData::compGainValue(int step)
{
    return step / 2;
}

int AllData::kneeWidth(int knee)
{
    if (knee == 1)
        return 20;
    if (knee == 2)
        return 50;
    return 0;
}

QString AllData::gateThresholdText(int step)
{
    return QString::number(2 * step - 100);
}

// Rounds to the nearest whole number where releaseText cuts off: step 1 gives 16 here and 15
// there.
QString AllData::gateReleaseText(int step)
{
    return fixed(step * 2000.0 / 127.0, 0);
}

QString AllData::msText(int step)
{
    return isStep(step) ? QString::number(step) + QStringLiteral(" ms") : QStringLiteral("0 ms");
}

// Runs from 0.66 at step 0 to 20.00 at step 127.
QString AllData::ms20Text(int step)
{
    if (!isStep(step))
        return QStringLiteral("0 ms");
    const float quotient = static_cast<float>(step * 19.34 / 127);
    return fixed(0.66 + quotient, 2) + QStringLiteral(" ms");
}

QString AllData::ms1200Text(int step)
{
    // Multiplying before the integer division keeps the precision: step 64 gives 18 + 595 = 613,
    // and step 127 reaches 1200 exactly.
    return isStep(step) ? QString::number(18 + step * 1182 / 127) + QStringLiteral(" ms") : QStringLiteral("18 ms");
}

QString AllData::hz1200Text(int step)
{
    return isStep(step) ? fixed(step * 1200 / 127, 2) + QStringLiteral(" Hz") : QStringLiteral("0 Hz");
}

QString AllData::hz8000Text(int step)
{
    return isStep(step) ? QString::number(step * 8000 / 127) + QStringLiteral(" Hz") : QStringLiteral("0 Hz");
}

QString AllData::hz1500To8000Text(int step)
{
    return isStep(step) ? QString::number(1500 + step * 6500 / 127) + QStringLiteral(" Hz")
                        : QStringLiteral("1500 Hz");
}

QString AllData::percentText(int step)
{
    return isStep(step) ? fixed(step * 100 / 127, 2) + QStringLiteral(" %") : QStringLiteral("0 %");
}

QString AllData::percent200Text(int step)
{
    return isStep(step) ? QString::number(step * 200 / 127) + QStringLiteral(" %") : QStringLiteral("0 %");
}

// Step 64 is no shift, and the valid range of 52 to 76 gives -12 to 12.
QString AllData::pitchText(int step)
{
    return (step >= 52 && step <= 76) ? QString::number(step - 64) : QStringLiteral("0");
}

QString AllData::rateTableText(int step)
{
    // isStep also guards the table access, as its limit of 127 is the last index.
    return isStep(step) ? fixed(RateTable[step], 2) + QStringLiteral(" Hz") : QStringLiteral("0 Hz");
}

QString AllData::dbTableText(int step)
{
    return isStep(step) ? fixed(DbTable[step], 2) + QStringLiteral(" dB") : QStringLiteral("-12 dB");
}
