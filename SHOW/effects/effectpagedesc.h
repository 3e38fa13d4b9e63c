#ifndef EFFECTPAGEDESC_H
#define EFFECTPAGEDESC_H

#include <QString>

#include <cstddef>

// What one effect parameter page of the effects editor is, as data: the
// record group it edits, its boxes, sliders, choice buttons and algorithm
// list. EffectPage builds and runs every page from its row.

// A run of table rows.
template <class T>
struct Rows {
    const T *first;
    int count;
    const T *begin() const { return first; }
    const T *end() const { return first + count; }
    const T &operator[](int n) const { return first[n]; }
};

template <class T, std::size_t N>
constexpr Rows<T> rows(const T (&table)[N])
{
    return {table, static_cast<int>(N)};
}

// Makes the text of a record byte; nullptr shows the byte as a number.
using ValueText = QString (*)(int);

// A group box: on the page at its place, or in the grid of an earlier box.
struct EffectBoxDesc {
    static constexpr int OnPage = -1;
    const char *name;
    const char *title;
    int parent;           // OnPage or the index of an earlier box
    int x, y, width, height; // on the page; height 0 and only height for a nested box
    int row, column, rowSpan; // in the parent's grid
    int margins[4];       // left, top, right, bottom; -1: the style's
};

// A slider with its title and value labels.
struct EffectParamDesc {
    const char *slider;   // object name of the slider
    const char *label;    // label_<label>_T and label_<label>_V
    const char *title;
    int byte;             // record byte of the value
    ValueText text;
    int minimum, maximum;
    int box, row, column;
};

// One button of a choice group; id and stored value are the same.
struct EffectChoiceDesc {
    const char *name;
    const char *text;
    int value;
    int row, column;
};

struct EffectChoiceGroupDesc {
    int byte;
    int box;
    Rows<EffectChoiceDesc> buttons;
};

// One entry of an algorithm list: its name, the values it writes into the
// page's sliders and which sliders it uses ('1'), both in slider order.
struct EffectAlgorithmDesc {
    static constexpr int MaxParams = 11;
    const char *name;
    unsigned char defaults[MaxParams];
    const char *enabled;
};

struct EffectSelectorDesc {
    const char *name;     // object name of the combo box
    int mode;             // FxParam.Mode entry of the choice, record byte 362 + mode
    int x, y;
    Rows<EffectAlgorithmDesc> algorithms;
};

struct EffectPageDesc {
    enum SliderKind { Tick, Fader }; // DSlider, CS_Slider
    const char *name;     // object name of the tab page
    const char *tabText;
    int group;            // sub-command of the group, the value of its change message
    SliderKind sliders;
    bool inTabBar;
    Rows<EffectBoxDesc> boxes;
    Rows<EffectParamDesc> params;
    const EffectChoiceGroupDesc *choices; // nullptr: none
    const EffectSelectorDesc *selector;   // nullptr: none
};

namespace EffectPages {
// Wah-wah, distortion, pitch shift, reverb/echo, modulation, in tab order.
Rows<EffectPageDesc> all();
// The translation context of the page texts.
constexpr const char *Context = "EffParam";
QString text(const char *source);
}

#endif
