/*
 * Defines the effect pages as constant tables, which kPages joins into one row per page. The
 * tables refer to each other by number: a slider or choice group names its box by position in the
 * page's box table, and its value by byte number in ChannelData. An algorithm's defaults and
 * enable string follow the order of the page's sliders. Reordering one table therefore means
 * adapting those that count on it.
 */
#include "SHOW/effects/effectpagedesc.h"

#include "share/alldata.h"

#include <QCoreApplication>

// Marks the literal for translation and leaves it a plain constant, so it can stand in constexpr
// tables; text() translates it later. The lookup succeeds only if Context names this same context.
#define TEXT(source) QT_TRANSLATE_NOOP("EffParam", source)

namespace {
// A negative first value makes the page keep the layout's default margins.
constexpr int kNoMargins[4] = {-1, -1, -1, -1};

// Places a box at fixed page coordinates; the grid values 0, 0, 1 are fillers that such a box does
// not use. The margins are copied singly because an array member cannot be initialised from
// another array.
constexpr EffectBoxDesc box(const char *name, const char *title, int x, int y, int width, int height,
                            const int (&margins)[4] = kNoMargins)
{
    return {name, title, EffectBoxDesc::OnPage, x, y, width, height, 0, 0, 1,
            {margins[0], margins[1], margins[2], margins[3]}};
}

// parent is the index of an earlier box in the same table. Position and width come from the
// parent's grid, and a height of 0 leaves that to the layout too.
constexpr EffectBoxDesc innerBox(const char *name, const char *title, int parent, int height, int row, int column,
                                 int rowSpan)
{
    return {name, title, parent, 0, 0, 0, height, row, column, rowSpan, {-1, -1, -1, -1}};
}

// In the order left, top, right, bottom, as setContentsMargins() takes them.
constexpr int kGridMargins[4] = {3, 3, 3, 3};
constexpr int kLevelMargins[4] = {3, 8, 3, 3};

// Wah-wah: group 367-371, filter type in 371.
constexpr EffectBoxDesc kWahBoxes[] = {
    box("groupBox_19", TEXT("参数"), 10, 30, 251, 230),
    innerBox("groupBox_20", TEXT("类型"), 0, 50, 0, 0, 1),
};
// After the text function come minimum, maximum, box, row and column. Row 0 is taken by the type
// box, so the sliders start at row 1. Their place depends on row and column, not on table order:
// 369 is listed second but stands lowest, in row 3.
constexpr EffectParamDesc kWahParams[] = {
    {"horizontalSlider_WahWah_Filter", "WahWah_Filter", TEXT("滤波频率："), 368, AllData::hz8000Text, 0, 127, 0, 1, 0},
    {"horizontalSlider_WahWah_AutoWah", "WahWah_AutoWah", TEXT("哇音灵敏度："), 369, AllData::percentText, 0, 127, 0, 3, 0},
    {"horizontalSlider_WahWah_Resonance", "WahWah_Resonance", TEXT("滤波共振："), 370, AllData::percentText, 0, 127,
     0, 2, 0},
};
// The three numbers are the stored value, the row and the column; the second button stores 1 and
// stands in row 0, column 1.
constexpr EffectChoiceDesc kWahTypes[] = {
    {"radioButton_LPF", TEXT("低通滤波器"), 0, 0, 0},
    {"radioButton_BPF", TEXT("带通滤波器"), 1, 0, 1},
};
// Byte 371 holds the choice, and the buttons go into box 1, the inner box.
constexpr EffectChoiceGroupDesc kWahChoices = {371, 1, rows(kWahTypes)};

// Distortion: group 372-380, curve in 378; 379 and 380 go out as they stand.
constexpr EffectBoxDesc kDistortionBoxes[] = {
    box("groupBox_21", TEXT("参数"), 10, 30, 401, 230),
    innerBox("groupBox_22", TEXT("类型"), 0, 0, 0, 1, 3),
};
// The type box covers rows 0 to 2 of column 1, which leaves row 3 there for the slider of byte
// 377.
constexpr EffectParamDesc kDistortionParams[] = {
    {"horizontalSlider_Distortion_PreGain", "Distortion_PreGain", TEXT("预增益："), 373, AllData::percentText, 0, 127,
     0, 0, 0},
    {"horizontalSlider_Distortion_Filter", "Distortion_Filter", TEXT("滤波频率："), 374, AllData::hz8000Text, 0, 127,
     0, 1, 0},
    {"horizontalSlider_Distortion_Resonance", "Distortion_Resonance", TEXT("滤波共振："), 375, AllData::percentText,
     0, 127, 0, 2, 0},
    {"horizontalSlider_Distortion_RC_LPF", "Distortion_RC_LPF", TEXT("高切："), 376, AllData::hz1500To8000Text, 0,
     127, 0, 3, 0},
    {"horizontalSlider_Distortion_PostGain", "Distortion_PostGain", TEXT("后增益："), 377, AllData::percentText, 0,
     127, 0, 3, 1},
};
// Listed by stored value, not by place: "Raw" stores 0 but stands in row 3, below the three tube
// curves.
constexpr EffectChoiceDesc kDistortionCurves[] = {
    {"radioButton_Raw", "Raw", 0, 3, 0},
    {"radioButton_Hyperbolic", "Hyperbolic", 1, 0, 1},
    {"radioButton_Tubel1", "Tube1", 2, 0, 0},
    {"radioButton_Tubel2", "Tube2", 3, 1, 0},
    {"radioButton_Tubel3", "Tube3", 4, 2, 0},
    {"radioButton_Parabolic1", "Parabolic1", 5, 1, 1},
    {"radioButton_Parabolic2", "Parabolic2", 6, 2, 1},
};
constexpr EffectChoiceGroupDesc kDistortionChoices = {378, 1, rows(kDistortionCurves)};

// Pitch shift: group 381-386.
constexpr EffectBoxDesc kPitchBoxes[] = {
    box("groupBox_23", TEXT("参数"), 10, 30, 461, 230),
};
// Byte 382 is limited to 52 to 76. A stored 40 would put the slider at 52 while its text is still
// made from 40, and the byte stays until the user moves the slider. Byte 383 has no text function
// and shows its plain number.
constexpr EffectParamDesc kPitchParams[] = {
    {"horizontalSlider_Pitch_Tone", "Pitch_Tone", TEXT("音调调节："), 382, AllData::pitchText, 52, 76, 0, 0, 0},
    {"horizontalSlider_Pitch_FineOne", "Pitch_FineOne", TEXT("微调："), 383, nullptr, 0, 127, 0, 1, 0},
    {"horizontalSlider_Pitch_Filter", "Pitch_Filter", TEXT("滤波频率："), 384, AllData::hz8000Text, 0, 127, 0, 2, 0},
    {"horizontalSlider_Pitch_Resonance", "Pitch_Resonance", TEXT("滤波共振："), 385, AllData::percentText, 0, 127,
     0, 3, 0},
    {"horizontalSlider_Pitch_Dry_Wat_Mix", "Pitch_Dry", TEXT("干/湿混合比："), 386, AllData::percentText, 0, 127,
     0, 3, 1},
};

// Reverb/echo: group 387-398, algorithm in 365. Sliders 1-7 are the
// reverb, 8-11 the echo.
constexpr EffectBoxDesc kReverbBoxes[] = {
    box("groupBox_24", TEXT("混响"), 10, 40, 421, 230, kGridMargins),
    box("groupBox_25", TEXT("回声"), 440, 40, 221, 230, kGridMargins),
};
// The position in this table links a slider to its default and its enable character, so a new
// entry needs a matching value in every algorithm and a character in each of the three strings
// below.
constexpr EffectParamDesc kReverbParams[] = {
    {"horizontalSlider_Reverb_LevelRev", "Reverb_LevelRev", TEXT("混响音量："), 388, AllData::percentText, 0, 127,
     0, 0, 0},
    {"horizontalSlider_Reverb_PreHP", "Reverb_PreHP", TEXT("混响低切："), 389, AllData::hz1200Text, 0, 127, 0, 1, 0},
    {"horizontalSlider_Reverb_PreDelay", "Reverb_PreDelay", TEXT("混响预延时："), 390, AllData::msText, 0, 127,
     0, 2, 0},
    {"horizontalSlider_Reverb_TimeRev", "Reverb_TimeRev", TEXT("混响时间："), 391, AllData::percent200Text, 0, 127,
     0, 3, 0},
    {"horizontalSlider_Reverb_HDamp", "Reverb_HDamp", TEXT("放大比例："), 392, AllData::percentText, 0, 127, 0, 1, 1},
    {"horizontalSlider_Reverb_Tone", "Reverb_Tone", TEXT("音调调节："), 393, AllData::dbTableText, 0, 127, 0, 2, 1},
    {"horizontalSlider_Reverb_ToneFreq", "Reverb_ToneFreq", TEXT("频率调节："), 394, nullptr, 0, 127, 0, 3, 1},
    {"horizontalSlider_Reverb_LevelDel", "Reverb_LevelDel", TEXT("回声音量："), 395, AllData::percentText, 0, 127,
     1, 0, 0},
    {"horizontalSlider_Reverb_PreLP", "Reverb_PreLP", TEXT("回声高切："), 396, AllData::hz1500To8000Text, 0, 127,
     1, 1, 0},
    {"horizontalSlider_Reverb_TimeDel", "Reverb_TimeDel", TEXT("延时时间："), 397, AllData::ms1200Text, 0, 127,
     1, 2, 0},
    {"horizontalSlider_Reverb_Feedback", "Reverb_Feedback", TEXT("反馈比例："), 398, AllData::percentText, 0, 127,
     1, 3, 0},
};
// One character per entry of kReverbParams: seven for the reverb box, then four for the echo box.
constexpr const char *kReverbOnly = "11111110000";
constexpr const char *kEchoOnly = "00000001111";
constexpr const char *kReverbAndEcho = "11111111111";
// The position is the number stored as the algorithm, so inserting or moving an entry changes the
// meaning of stored records. The seventh entry is stored as 6; it writes 64, 88, 30 and 65 to
// bytes 395 to 398 and enables just those four sliders, though the reverb bytes get their values
// as well.
constexpr EffectAlgorithmDesc kReverbAlgorithms[] = {
    {TEXT("小厅堂"), {64, 0, 60, 65, 64, 100, 64, 64, 0, 64, 0}, kReverbOnly},
    {TEXT("大厅堂"), {64, 0, 39, 65, 64, 113, 83, 64, 0, 64, 0}, kReverbOnly},
    {TEXT("小房间"), {64, 1, 68, 78, 64, 113, 83, 64, 0, 64, 0}, kReverbOnly},
    {TEXT("大房间"), {64, 1, 68, 89, 64, 113, 83, 64, 0, 64, 0}, kReverbOnly},
    {TEXT("板式混响"), {81, 1, 68, 68, 64, 113, 83, 64, 0, 64, 0}, kReverbOnly},
    {TEXT("弹簧混响"), {61, 1, 59, 68, 64, 113, 83, 64, 0, 64, 0}, kReverbOnly},
    {TEXT("乒乓延时"), {61, 1, 59, 68, 64, 113, 83, 64, 88, 30, 65}, kEchoOnly},
    {TEXT("节拍延时"), {61, 1, 59, 68, 64, 113, 83, 25, 88, 15, 65}, kEchoOnly},
    {TEXT("延时+混响"), {61, 1, 59, 68, 64, 113, 83, 25, 88, 23, 65}, kReverbAndEcho},
    {TEXT("双延时+混响"), {61, 1, 59, 68, 64, 113, 83, 25, 88, 37, 74}, kReverbAndEcho},
    {TEXT("长延时"), {61, 1, 59, 68, 64, 113, 83, 64, 88, 68, 65}, kEchoOnly},
    {TEXT("短延时"), {61, 1, 59, 68, 64, 113, 83, 64, 88, 6, 82}, kEchoOnly},
};
// The 3 selects FxParam.Mode[3], the algorithm byte; the two tens are the list's position on the
// page.
constexpr EffectSelectorDesc kReverbSelector = {"comboBox_Reverb", 3, 10, 10, rows(kReverbAlgorithms)};

// Modulation: group 399-407, algorithm in 366.
constexpr EffectBoxDesc kModulationBoxes[] = {
    box("groupBox_26", TEXT("参数"), 10, 40, 421, 230, kGridMargins),
    box("groupBox_27", TEXT("电平"), 440, 190, 221, 80, kLevelMargins),
};
// The level comes first because it has the lowest byte, 400, yet it is the only slider in box 1;
// the other seven share box 0.
constexpr EffectParamDesc kModulationParams[] = {
    {"horizontalSlider_Mod_Level", "Mode_Level", TEXT("电平："), 400, AllData::percentText, 0, 127, 1, 0, 0},
    {"horizontalSlider_Mod_DelTime", "Mode_DelTime", TEXT("延时时间："), 401, AllData::ms20Text, 0, 127, 0, 0, 0},
    {"horizontalSlider_Mod_Feedback", "Mode_Feedback", TEXT("反馈比例："), 402, AllData::percentText, 0, 127, 0, 1, 0},
    {"horizontalSlider_Mod_PreHP", "Mode_PreHP", TEXT("预低切："), 403, AllData::hz1200Text, 0, 127, 0, 2, 0},
    {"horizontalSlider_Mod_HDamp", "Mode_HDamp", TEXT("放大比例："), 404, AllData::percentText, 0, 127, 0, 3, 0},
    {"horizontalSlider_Mod_Rate", "Mode_Rate", TEXT("速度调节："), 405, AllData::rateTableText, 0, 127, 0, 1, 1},
    {"horizontalSlider_Mod_Depth", "Mode_Depth", TEXT("深度调节："), 406, AllData::percentText, 0, 127, 0, 2, 1},
    {"horizontalSlider_Mod_TremShape", "Mode_TremShape", TEXT("震颤状："), 407, AllData::percentText, 0, 127,
     0, 3, 1},
};
// Each entry needs eight defaults and eight characters, in the order of kModulationParams.
// "00000111" leaves the sliders of bytes 405, 406 and 407 usable; the other five are disabled but
// still receive their defaults.
constexpr EffectAlgorithmDesc kModulationAlgorithms[] = {
    {TEXT("合唱"), {70, 41, 18, 45, 44, 65, 64, 0}, "11111110"},
    {TEXT("镶边效果"), {104, 20, 64, 0, 0, 14, 63, 0}, "11111110"},
    {TEXT("声相效果"), {127, 20, 69, 0, 0, 76, 127, 64}, "00000111"},
    {TEXT("相移效果"), {127, 20, 64, 0, 0, 111, 64, 0}, "00100110"},
    {TEXT("正弦合唱"), {70, 127, 39, 11, 0, 39, 26, 0}, "11111110"},
    {TEXT("震音效果"), {127, 20, 69, 0, 0, 60, 90, 64}, "00000111"},
    {TEXT("步进移相器"), {127, 20, 117, 0, 0, 28, 113, 0}, "00100110"},
    {TEXT("颤音效果"), {71, 20, 42, 1, 0, 17, 39, 0}, "00000110"},
};
constexpr EffectSelectorDesc kModulationSelector = {"comboBox_Mode", 4, 10, 10, rows(kModulationAlgorithms)};

// The number after the title is the group that the page reports with each change. A null pointer
// at the end means that the page has no choice buttons or no algorithm list, and the page then
// skips building that part.
constexpr EffectPageDesc kPages[] = {
    {"tab_1", TEXT("哇哇声"), 3, EffectPageDesc::Tick, false, rows(kWahBoxes), rows(kWahParams), &kWahChoices,
     nullptr},
    {"tab_2", TEXT("失真效果"), 4, EffectPageDesc::Fader, false, rows(kDistortionBoxes), rows(kDistortionParams),
     &kDistortionChoices, nullptr},
    {"tab_3", TEXT("变调效果"), 5, EffectPageDesc::Fader, false, rows(kPitchBoxes), rows(kPitchParams), nullptr,
     nullptr},
    {"tab_4", TEXT("混响/回声"), 6, EffectPageDesc::Fader, true, rows(kReverbBoxes), rows(kReverbParams), nullptr,
     &kReverbSelector},
    {"tab_5", TEXT("调制效果"), 7, EffectPageDesc::Fader, false, rows(kModulationBoxes),
     rows(kModulationParams), nullptr, &kModulationSelector},
};
}

// kPages lasts for the whole run of the program, which matters because EffectPage keeps its
// description by reference.
Rows<EffectPageDesc> EffectPages::all()
{
    return rows(kPages);
}

// Translates at the time of the call, so a page gets the language installed when it is built. A
// text without a translation comes back as its source.
QString EffectPages::text(const char *source)
{
    return QCoreApplication::translate(Context, source);
}
