/*
 * Gives volume faders their dB marks and turns typed volumes into positions. Both tie a dB figure
 * to a place on the fader's travel.
 */
#include "SHOW/volumefader.h"

#include "share/alldata.h"
#include "widgets/cs_slider.h"

namespace {
struct ScaleMark {
    int position;
    const char *text;
};

// The spacing is uneven: 25 positions span 10 dB from 110 to 135, but 5 dB from 135 to 160.
constexpr ScaleMark kScale[] = {
    {160, "-5"}, {135, "-10"}, {110, "-20"}, {85, "-30"}, {60, "-40"},
    {35, "-50"}, {0, "-120"}, {190, "0"}, {215, "5"}, {250, "10"},
};
}

QString VolumeFader::offText()
{
    return QStringLiteral("-∞");
}

void VolumeFader::setScale(CS_Slider *fader)
{
    QList<int> positions;
    QStringList texts;
    for (const ScaleMark &mark : kScale) {
        positions << mark.position;
        texts << QLatin1String(mark.text);
    }
    fader->setScale(positions, texts);
}

bool VolumeFader::typedPosition(const QString &text, int *position)
{
    // Checked before the number reading, since the infinity sign is no digit.
    if (AllData::asciiNumberForms(text).remove(QLatin1Char(' ')) == offText()) {
        *position = 0;
        return true;
    }
    const QString number = AllData::numericText(text, QStringLiteral("dB"));
    if (number.isEmpty())
        return false;
    *position = AllData::textToFader(number);
    return true;
}
