#ifndef VOLUMEFADER_H
#define VOLUMEFADER_H

#include <QString>

class CS_Slider;

// What every 0-250 volume fader and its edit share: the scale beside the
// fader and the reading of a typed volume.
class VolumeFader
{
public:
    VolumeFader() = delete;

    // The text of position 0 in a volume edit.
    static QString offText();
    // Gives the fader the ten marks of the volume scale.
    static void setScale(CS_Slider *fader);
    // The position of a typed volume: offText (blanks ignored, read in the
    // ASCII forms of AllData::asciiNumberForms) is 0, else the text read
    // whole as one number of dB (AllData::numericText) by the fader law.
    // False, and position untouched, when the text is no one number ("abc",
    // "-", "-1,5").
    static bool typedPosition(const QString &text, int *position);
};

#endif
