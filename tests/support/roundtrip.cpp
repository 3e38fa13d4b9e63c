/*
 * Drives the main window with mouse and key events, records the messages it emits, and checks that
 * the simulated mixer and the program hold the same tables, before and after a reconnect. script()
 * supplies named steps; run() plays them in order, looks for the messages a step promises and
 * waits for the link to go idle. TableImage freezes the channel, DCA, link and maximum-volume
 * tables so that differences() can compare two moments or two sides. The steps share one window
 * and one mixer, so later steps build on what earlier ones left.
 */
#include "roundtrip.h"

#include "SHOW/console/homewindow.h"
#include "SHOW/editors/compview.h"
#include "SHOW/editors/dynamicbasswindows.h"
#include "SHOW/editors/gateview.h"
#include "SHOW/editors/lhpassview.h"
#include "SHOW/editors/peqview.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/effects/effusermode.h"
#include "SHOW/routing/copyoutview.h"
#include "SHOW/routing/copywindows.h"
#include "SHOW/routing/maxvolview.h"
#include "SHOW/routing/sendwindows.h"
#include "SHOW/strips/dcaitem.h"
#include "SHOW/strips/digitalitem.h"
#include "SHOW/strips/effectitem.h"
#include "SHOW/strips/mainputitem.h"
#include "SHOW/strips/outputitem.h"
#include "SHOW/strips/stereoitem.h"
#include "share/ops.h"
#include "support/menus.h"
#include "support/settled.h"
#include "support/timing.h"
#include "widgets/chartview.h"
#include "widgets/cs_slider.h"
#include "widgets/ddoublespinbox.h"
#include "widgets/eqplotgeometry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// Names of the ChannelData fields, for the report of a differing byte.
struct FieldName {
    // Offset and size are in bytes from the start of ChannelData; an array member is one entry
    // that spans its elements.
    std::size_t offset;
    std::size_t size;
    const char *name;
};

// Offset, size and text come from the member itself, so the table follows a change of the struct's
// layout. A new member still has to be added to the list, or its bytes are reported as "?".
#define NAMED(member) {offsetof(ChannelData, member), sizeof(ChannelData::member), #member}
constexpr FieldName kFieldNames[] = {
    NAMED(level), NAMED(mute), NAMED(reserved2), NAMED(gain), NAMED(feedback), NAMED(phantom), NAMED(phase),
    NAMED(reserved7), NAMED(balance), NAMED(delayLeft), NAMED(delayRight), NAMED(gateThreshold),
    NAMED(gateAttack), NAMED(gateHold), NAMED(gateRelease), NAMED(gateOn), NAMED(compThreshold),
    NAMED(compRatio), NAMED(compAttack), NAMED(compRelease), NAMED(compOn), NAMED(compGain), NAMED(compKnee),
    NAMED(reserved25), NAMED(bassOn), NAMED(bassThreshold), NAMED(bassRate), NAMED(fxSend), NAMED(auxSend),
    NAMED(auxSendMode), NAMED(toMainLeft), NAMED(toMainRight), NAMED(pan), NAMED(otgSend), NAMED(reserved61),
    NAMED(lowCutFreq), NAMED(lowCutType), NAMED(reserved98), NAMED(highCutFreq), NAMED(highCutType),
    NAMED(eqOn), NAMED(bandGain), NAMED(bandQ), NAMED(bandFreq), NAMED(bandType), NAMED(fxPreset),
    NAMED(FxParam),
};
#undef NAMED

// Names the field that a byte offset of ChannelData falls in. A one-byte field gives its bare
// name; a wider one gets the distance in bytes, not in elements: in a field of two-byte values at
// offset 10, offset 13 is reported as "+3", the second byte of the second value. An offset outside
// the listed fields gives "?".
QString fieldAt(std::size_t offset)
{
    for (const FieldName &f : kFieldNames) {
        if (offset >= f.offset && offset < f.offset + f.size)
            return offset == f.offset && f.size == 1
                ? QLatin1String(f.name)
                : QStringLiteral("%1+%2").arg(QLatin1String(f.name)).arg(offset - f.offset);
    }
    return QStringLiteral("?");
}

QString hexByte(quint8 value)
{
    // Two upper-case digits, padded with a zero: 10 becomes "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The row number of the channel table is taken as the channel number and split into type and
// index. A type without traits falls back to the plain number, so a report still tells which row
// it means.
QString channelName(int number)
{
    quint8 type = 0;
    quint8 index = 0;
    getChannelAddress(number, &type, &index);
    const ChannelTraits *traits = ChannelTraits::of(type);
    return traits ? traits->channelName(index) : QString::number(number);
}

// The step that is running, for the box and failure reports.
QString stepText(const QString &step, const QString &text)
{
    // The step is empty outside run(), and the text then stands without a prefix.
    // changesComeBackAfterReconnect() relies on the ": " when it matches box texts.
    return step.isEmpty() ? text : step + QStringLiteral(": ") + text;
}

// A message of the kind a window opener takes, for the channel of a strip.
MessageCtl openerMessage(quint8 type, quint8 index)
{
    // The index counts from 0 within the type, so CH with index 2 is CH3.
    MessageCtl msg;
    msg.type = type;
    msg.index = index;
    return msg;
}

// Strips and their controls, by the object names of the console page.
template <class Strip>
QWidget *control(RoundTrip &t, const char *strip, const char *name)
{
    // The control is looked up inside its own strip, because strips share control names:
    // toolButton_mute exists on the inputs, the outputs and the DCA groups alike.
    return t.find<QWidget>(t.strip<Strip>(strip), name);
}

template <class Strip>
void clickOn(RoundTrip &t, const char *strip, const char *name)
{
    t.click(control<Strip>(t, strip, name));
}

template <class Strip>
void keysOn(RoundTrip &t, const char *strip, const char *name, Qt::Key key, int times)
{
    t.keys(control<Strip>(t, strip, name), key, times);
}

// This needs the QLineEdit type and not just a widget, because type() selects the old text before
// it enters the new one.
template <class Strip>
void typeOn(RoundTrip &t, const char *strip, const char *name, const QString &text)
{
    t.type(t.find<QLineEdit>(t.strip<Strip>(strip), name), text);
}

// The window is asked for anew on each call, so a step holds no pointer to it across the event
// handling in between. A step therefore has to open the window before its first keysIn(),
// clickIn() or typeIn().
template <class Window>
void keysIn(RoundTrip &t, const char *name, Qt::Key key, int times)
{
    t.keys(t.find<QWidget>(t.tool<Window>(), name), key, times);
}

template <class Window>
void clickIn(RoundTrip &t, const char *name)
{
    t.click(t.find<QWidget>(t.tool<Window>(), name));
}

template <class Window>
void typeIn(RoundTrip &t, const char *name, const QString &text)
{
    t.type(t.find<QLineEdit>(t.tool<Window>(), name), text);
}

// Steps close their window when done, since an open one could cover the console controls that the
// next step clicks or drags. A window that is not there is skipped.
template <class Window>
void closeTool(RoundTrip &t)
{
    if (Window *w = t.tool<Window>())
        w->close();
}

// The centre of a band handle or a cut handle on a response chart.
QPoint bandHandle(const Chartview *chart, const ChannelData &r, int band)
{
    // The position is worked out from the stored band values and the chart's present size. It
    // holds until the band or the size changes, so take it right before the drag. The stored gain
    // is not in dB and goes through gainToDb() first.
    const EqPlotGeometry plot(chart->width(), chart->height());
    return QPointF(plot.x(float(r.bandFreq[band])), plot.y(AllData::gainToDb(quint16(r.bandGain[band])))).toPoint();
}

QPoint cutHandle(const Chartview *chart, int hz)
{
    // Cut handles sit on the 0 dB line, so the frequency alone decides where they are.
    const EqPlotGeometry plot(chart->width(), chart->height());
    return QPointF(plot.x(float(hz)), plot.zeroDbY).toPoint();
}

// The second point is an offset and not a target: by = (40, -30) moves the handle 40 pixels right
// and 30 up.
void dragOnChart(RoundTrip &t, Chartview *chart, QPoint from, QPoint by)
{
    if (chart)
        t.drag(chart, from, from + by);
}

} // namespace

// Copies the program's global tables by value. The image keeps its contents while the program goes
// on changing the tables, which is what lets a reconnect be compared with the state before it.
TableImage TableImage::ofProgram()
{
    TableImage image;
    std::memcpy(image.rows, AllData::AllChData, sizeof image.rows);
    std::memcpy(image.dca, AllData::AllDcaData, sizeof image.dca);
    std::copy(std::begin(AllData::LinkPartner), std::end(AllData::LinkPartner), image.linkPartner);
    std::copy(std::begin(AllData::MaxVolume), std::end(AllData::MaxVolume), image.maxVolume);
    return image;
}

// Takes the same four tables from the mixer's side, in the same layout, so that the two images can
// be compared directly.
TableImage TableImage::of(const MixerState &state)
{
    TableImage image;
    std::memcpy(image.rows, state.rows, sizeof image.rows);
    std::memcpy(image.dca, state.dca, sizeof image.dca);
    std::copy(std::begin(state.linkPartner), std::end(state.linkPartner), image.linkPartner);
    std::copy(std::begin(state.maxVolume), std::end(state.maxVolume), image.maxVolume);
    return image;
}

// An empty list means that the images agree. Channel and DCA records are compared as raw bytes,
// reserved fields included, so a change shows up even in a byte that has no name. The texts read
// from the first argument to the second: if byte 0 of the third group goes from 0 to 1, the line
// is "DCA3 byte 0: 00 -> 01".
QStringList differences(const TableImage &before, const TableImage &after)
{
    QStringList result;
    for (int row = 0; row < AllData::ChannelRows; ++row) {
        const auto *a = reinterpret_cast<const quint8 *>(&before.rows[row]);
        const auto *b = reinterpret_cast<const quint8 *>(&after.rows[row]);
        for (std::size_t n = 0; n < sizeof(ChannelData); ++n) {
            if (a[n] != b[n])
                result << QStringLiteral("row %1 (%2) byte %3 %4: %5 -> %6")
                              .arg(row).arg(channelName(row)).arg(n).arg(fieldAt(n), hexByte(a[n]), hexByte(b[n]));
        }
    }
    // Groups are stored from 0 but reported from 1, as the console names them.
    for (int g = 0; g < AllData::DcaGroups; ++g) {
        const auto *a = reinterpret_cast<const quint8 *>(&before.dca[g]);
        const auto *b = reinterpret_cast<const quint8 *>(&after.dca[g]);
        for (std::size_t n = 0; n < sizeof(DcaData); ++n) {
            if (a[n] != b[n])
                result << QStringLiteral("DCA%1 byte %2: %3 -> %4").arg(g + 1).arg(n).arg(hexByte(a[n]), hexByte(b[n]));
        }
    }
    for (int n = 0; n < 16; ++n) {
        if (before.linkPartner[n] != after.linkPartner[n])
            result << QStringLiteral("link entry %1: %2 -> %3").arg(n).arg(before.linkPartner[n]).arg(after.linkPartner[n]);
    }
    for (int n = 0; n < AllData::ChannelNumbers; ++n) {
        if (before.maxVolume[n] != after.maxVolume[n])
            result << QStringLiteral("maximum volume %1: %2 -> %3").arg(n).arg(before.maxVolume[n]).arg(after.maxVolume[n]);
    }
    return result;
}

// The answerer has to exist before the steps run: a modal message box would otherwise hold up the
// step that raised it. The filter lets only QMessageBox through, which is what makes the
// static_cast in the callback valid.
RoundTrip::RoundTrip(Session &session)
    : session(session)
    , m_boxAnswerer(
          ModalAnswerer::Reach::Every, [](QWidget *dialog) { return qobject_cast<QMessageBox *>(dialog) != nullptr; },
          [this](QWidget *dialog) { answerBox(static_cast<QMessageBox *>(dialog)); })
{
}

// The op and value pairs that a full run has to produce. AnyValue is used where the op alone
// identifies the change; a concrete value separates parameters that share one op, such as the
// gate's threshold and hold. scriptCoversEveryOp() holds this list against the script, and
// uncovered() against the messages that were really sent.
QList<OpValue> RoundTrip::requiredOps()
{
    const int any = OpValue::AnyValue;
    return {
        {Op::Block, BlockSub::Eq}, {Op::Block, BlockSub::ChannelRecord},
        {Op::Bass, DynamicsSub::Switch}, {Op::Bass, BassSub::Threshold}, {Op::Bass, BassSub::Rate},
        {Op::Mute, any}, {Op::Gain, any}, {Op::OtgSend, any}, {Op::EqBand, any}, {Op::EqSwitch, any},
        {Op::GateParam, GateSub::Threshold}, {Op::GateParam, GateSub::Attack}, {Op::GateParam, GateSub::Hold},
        {Op::GateParam, GateSub::Release}, {Op::GateSwitch, any},
        {Op::CompParam, CompSub::Threshold}, {Op::CompParam, CompSub::Ratio}, {Op::CompParam, CompSub::Attack},
        {Op::CompParam, CompSub::Release}, {Op::CompParam, CompSub::Gain}, {Op::CompParam, CompSub::Knee},
        {Op::CompSwitch, any},
        {Op::LowCutFreq, -1}, {Op::LowCutFreq, EqSub::LowCutFreq}, {Op::HighCutFreq, -1},
        {Op::HighCutFreq, EqSub::HighCutFreq}, {Op::LowCutType, any}, {Op::HighCutType, any},
        {Op::FxBlock, 3}, {Op::FxBlock, 4}, {Op::FxBlock, 5}, {Op::FxBlock, 6}, {Op::FxBlock, 7},
        {Op::Phase, any}, {Op::Pan, any}, {Op::Phantom, any}, {Op::EqBandType, any}, {Op::AuxSendMode, any},
        {Op::AuxSend, any}, {Op::FxSend, any}, {Op::ToMain, any}, {Op::Feedback, any}, {Op::Level, any},
        {Op::Balance, any}, {Op::Delay, 0}, {Op::Delay, 1},
        {Op::FxGroup, 6}, {Op::FxMode, 3}, {Op::FxMode, 4}, {Op::FxUserLoad, any}, {Op::FxUserSave, any},
        {Op::DcaMember, any}, {Op::DcaDelete, any}, {Op::LinkTable, any}, {Op::CopyDone, any},
        {Op::MaxVolume, any},
    };
}

// A step is its name for reports, the messages it must cause, and the action. The order matters:
// copies, links and groups work on values set by earlier steps, and some steps use a window that
// the step before left open. Check what follows before moving or removing one.
QList<RoundTrip::Step> RoundTrip::script()
{
    using T = RoundTrip;
    const int any = OpValue::AnyValue;
    return {
        // CH1 (the strip "通道3"), before any tool window covers the console.
        {"CH1 fader dragged", {{Op::Level, any}}, [](T &t) {
             auto *fader = t.find<CS_Slider>(t.strip<InputItem>("widget_1"), "horizontalSlider_Vol");
             // drag() sends its events to the window at a position, so the fader has to be in the
             // visible part of the scroll area. Steps that use keys address the widget directly
             // and do without this.
             t.scrollIntoView(fader);
             const QPoint middle(fader->width() / 2, fader->height() / 2);
             // Widget coordinates grow downwards, so subtracting 40 drags the fader up.
             t.drag(fader, middle, middle - QPoint(0, 40));
         }},
        {"CH2 level typed", {{Op::Level, any}}, [](T &t) { typeOn<InputItem>(t, "widget_2", "lineEdit", "-6"); }},
        {"CH1 mute", {{Op::Mute, any}}, [](T &t) { clickOn<InputItem>(t, "widget_1", "toolButton_mute"); }},
        {"CH1 phase", {{Op::Phase, any}}, [](T &t) { clickOn<InputItem>(t, "widget_1", "toolButton_phaser"); }},
        {"CH1 48 V", {{Op::Phantom, any}}, [](T &t) { clickOn<InputItem>(t, "widget_1", "toolButton_48V"); }},
        {"CH1 pan", {{Op::Pan, any}}, [](T &t) {
             keysOn<InputItem>(t, "widget_1", "horizontalSlider_Pan", Qt::Key_Down, 6);
         }},
        {"CH1 MF", {{Op::Feedback, any}}, [](T &t) {
             keysOn<InputItem>(t, "widget_1", "horizontalSlider_MF", Qt::Key_Up, 2);
         }},
        {"CH1 gain", {{Op::Gain, any}}, [](T &t) {
             keysOn<InputItem>(t, "widget_1", "horizontalSlider_GAIN", Qt::Key_Up, 4);
         }},
        {"CH1 to main left and right", {{Op::ToMain, any}}, [](T &t) {
             clickOn<InputItem>(t, "widget_1", "toolButton_ToL");
             clickOn<InputItem>(t, "widget_1", "toolButton_ToR");
         }},
        {"CH1 sends", {{Op::AuxSend, any}, {Op::AuxSendMode, any}, {Op::FxSend, any}, {Op::OtgSend, any}}, [](T &t) {
             // The send button opens the window that the following calls look up. The four kinds
             // of message expected here come from the A1 slider, the A2 button, the F1 slider and
             // the OTG slider.
             clickOn<InputItem>(t, "widget_1", "widget_send");
             keysIn<SendWindows>(t, "horizontalSlider_A1", Qt::Key_Up, 8);
             clickIn<SendWindows>(t, "toolButton_A2");
             keysIn<SendWindows>(t, "horizontalSlider_F1", Qt::Key_Up, 3);
             keysIn<SendWindows>(t, "horizontalSlider_OTG", Qt::Key_Up, 5);
             closeTool<SendWindows>(t);
         }},
        {"CH1 gate",
         {{Op::GateSwitch, any}, {Op::GateParam, GateSub::Threshold}, {Op::GateParam, GateSub::Attack},
          {Op::GateParam, GateSub::Hold}, {Op::GateParam, GateSub::Release}},
         [](T &t) {
             clickOn<InputItem>(t, "widget_1", "toolButton_gate");
             clickIn<GateView>(t, "gateSwitchButton");
             keysIn<GateView>(t, "thresholdPassSlider", Qt::Key_Up, 3);
             keysIn<GateView>(t, "startPassSlider", Qt::Key_Up, 2);
             keysIn<GateView>(t, "holdPassSlider", Qt::Key_Up, 4);
             keysIn<GateView>(t, "releasePassSlider", Qt::Key_Up, 5);
             closeTool<GateView>(t);
         }},
        {"CH1 compressor",
         {{Op::CompSwitch, any}, {Op::CompParam, CompSub::Threshold}, {Op::CompParam, CompSub::Ratio},
          {Op::CompParam, CompSub::Attack}, {Op::CompParam, CompSub::Release}, {Op::CompParam, CompSub::Gain},
          {Op::CompParam, CompSub::Knee}},
         [](T &t) {
             clickOn<InputItem>(t, "widget_1", "toolButton_comp");
             clickIn<CompView>(t, "compSwitchButton");
             keysIn<CompView>(t, "thresholdPassSlider", Qt::Key_Up, 3);
             keysIn<CompView>(t, "ratioPassSlider", Qt::Key_Up, 2);
             keysIn<CompView>(t, "startPassSlider", Qt::Key_Up, 6);
             keysIn<CompView>(t, "releasePassSlider", Qt::Key_Up, 7);
             keysIn<CompView>(t, "gainPassSlider", Qt::Key_Up, 4);
             keysIn<CompView>(t, "comboBox", Qt::Key_Down, 1);
             closeTool<CompView>(t);
         }},
        {"CH1 EQ", {{Op::EqSwitch, any}, {Op::EqBand, any}, {Op::EqBandType, any}}, [](T &t) {
             clickOn<InputItem>(t, "widget_1", "toolButton_peq");
             clickIn<PeqView>(t, "toolButton_EQ_SW");
             keysIn<PeqView>(t, "verticalSlider_G1", Qt::Key_Up, 10);
             typeIn<PeqView>(t, "lineEdit_F2", QStringLiteral("2000"));
             typeIn<PeqView>(t, "lineEdit_Gain3", QStringLiteral("4.5"));
             keysIn<PeqView>(t, "doubleSpinBox_Q4", Qt::Key_Up, 3);
             // Return ends the edit after the three key steps, as it does in a spin box when a
             // user confirms a value.
             keysIn<PeqView>(t, "doubleSpinBox_Q4", Qt::Key_Return, 1);
             auto *chart = t.find<Chartview>(t.tool<PeqView>(), "chartView");
             // The check has to stand here although dragOnChart() makes one too: bandHandle() is
             // evaluated first and reads the chart's size. Band index 4 is the fifth band, which
             // the edits above leave alone.
             if (chart)
                 dragOnChart(t, chart, bandHandle(chart, AllData::AllChData[0], 4), QPoint(40, -30));
             keysIn<PeqView>(t, "comboBox_PEQ_TYPE6", Qt::Key_Down, 1);
             closeTool<PeqView>(t);
         }},
        {"CH1 cut filters",
         {{Op::LowCutType, any}, {Op::HighCutType, any}, {Op::LowCutFreq, -1}, {Op::HighCutFreq, -1},
          {Op::LowCutFreq, EqSub::LowCutFreq}, {Op::HighCutFreq, EqSub::HighCutFreq}},
         [](T &t) {
             clickOn<InputItem>(t, "widget_1", "toolButton_LHM");
             keysIn<LHPassView>(t, "comboBox_L_T", Qt::Key_Down, 1);
             keysIn<LHPassView>(t, "comboBox_H_T", Qt::Key_Down, 2);
             keysIn<LHPassView>(t, "slider_L_F", Qt::Key_Up, 30);
             typeIn<LHPassView>(t, "lineEdit_HF", QStringLiteral("12000"));
             auto *chart = t.find<Chartview>(t.tool<LHPassView>(), "chartWidget");
             if (chart) {
                 // Each handle is located just before its own drag, from the table as it is then.
                 // The slider and the typed 12000 have already moved both cuts, so positions taken
                 // at the start of the step would miss the handles.
                 dragOnChart(t, chart, cutHandle(chart, AllData::AllChData[0].lowCutFreq), QPoint(30, 0));
                 dragOnChart(t, chart, cutHandle(chart, AllData::AllChData[0].highCutFreq), QPoint(-30, 0));
             }
             closeTool<LHPassView>(t);
         }},
        {"CH1 copied onto CH5 and CH6", {{Op::CopyDone, any}}, [](T &t) {
             // The copy comes after the CH1 edits, so that it has a channel full of changed values
             // to carry over to CH5 and CH6.
             clickOn<InputItem>(t, "widget_1", "toolButton_Copy");
             clickIn<CopyWindows>(t, "toolButton_5");
             clickIn<CopyWindows>(t, "toolButton_6");
             clickIn<CopyWindows>(t, "pushButton_OK");
         }},

        // Links and DCA groups.
        {"CH1 and CH2 linked", {{Op::LinkTable, any}, {Op::Block, BlockSub::ChannelRecord}}, [](T &t) {
             // The link buttons belong to the console page and not to a strip, hence the lookup
             // from home().
             t.click(t.find<QWidget>(t.home(), "toolButton_Link1"));
         }},
        {"CH1 fader, mirrored to CH2", {{Op::Level, any}}, [](T &t) {
             // The step asks for one Level message and does not say for which channel. What CH2
             // ends up with is compared between program and mixer after the whole script.
             keysOn<InputItem>(t, "widget_1", "horizontalSlider_Vol", Qt::Key_Up, 5);
         }},
        // The strips keep their dynamic-bass buttons hidden: the editor opens
        // through the main window's opener.
        {"CH1 dynamic bass, mirrored to CH2",
         {{Op::Bass, DynamicsSub::Switch}, {Op::Bass, BassSub::Threshold}, {Op::Bass, BassSub::Rate}},
         [](T &t) {
             t.session.window->onDynamicBassWind(openerMessage(CH, 0));
             clickIn<DynamicBassWindows>(t, "bassSwitchButton");
             keysIn<DynamicBassWindows>(t, "slider_TH", Qt::Key_Up, 9);
             keysIn<DynamicBassWindows>(t, "slider_Rate", Qt::Key_Up, 3);
             closeTool<DynamicBassWindows>(t);
         }},
        {"CH1 into DCA1, and CH2 with it", {{Op::DcaMember, any}}, [](T &t) {
             // CH1 and CH2 are still linked at this point, which is why a click on CH1 alone is
             // enough for this step.
             clickOn<DcaItem>(t, "widget_DCA1", "toolButton_CH1");
         }},
        {"CH3 and CH4 linked and parted", {{Op::LinkTable, any}, {Op::Block, BlockSub::ChannelRecord}}, [](T &t) {
             // The first click links the pair and the second parts it again, so CH3 and CH4 are
             // free for the next step.
             t.click(t.find<QWidget>(t.home(), "toolButton_Link4"));
             t.click(t.find<QWidget>(t.home(), "toolButton_Link4"));
         }},
        // The record block of a link carries no dynamic bass; the partner's
        // copy of it travels on its own.
        {"CH3 dynamic bass, then CH3 and CH4 linked",
         {{Op::Bass, DynamicsSub::Switch}, {Op::Bass, BassSub::Threshold}, {Op::LinkTable, any},
          {Op::Block, BlockSub::ChannelRecord}},
         [](T &t) {
             // The bass values are set while CH3 is still on its own. Linking first would mirror
             // them as they change, and the link itself would have nothing left to carry over.
             t.session.window->onDynamicBassWind(openerMessage(CH, 2));
             clickIn<DynamicBassWindows>(t, "bassSwitchButton");
             keysIn<DynamicBassWindows>(t, "slider_TH", Qt::Key_Up, 6);
             closeTool<DynamicBassWindows>(t);
             t.click(t.find<QWidget>(t.home(), "toolButton_Link3"));
         }},

        // The stereo line input.
        {"line input strip", {{Op::Level, any}, {Op::Mute, any}, {Op::Phase, any}, {Op::Pan, any}, {Op::Gain, any},
                              {Op::ToMain, any}},
         [](T &t) {
             // Page keys move a slider by its page step, which takes it further per key press than
             // the arrow keys used below.
             keysOn<StereoItem>(t, "widget_S1", "horizontalSlider_Vol", Qt::Key_PageUp, 2);
             clickOn<StereoItem>(t, "widget_S1", "toolButton_mute");
             clickOn<StereoItem>(t, "widget_S1", "toolButton_phaser");
             keysOn<StereoItem>(t, "widget_S1", "horizontalSlider_Pan", Qt::Key_Up, 7);
             keysOn<StereoItem>(t, "widget_S1", "horizontalSlider_GAIN", Qt::Key_Up, 9);
             clickOn<StereoItem>(t, "widget_S1", "toolButton_ToL");
         }},
        {"line input send, gate and EQ", {{Op::AuxSend, any}, {Op::GateSwitch, any}, {Op::EqBand, any}}, [](T &t) {
             clickOn<StereoItem>(t, "widget_S1", "widget_send");
             keysIn<SendWindows>(t, "horizontalSlider_A3", Qt::Key_Up, 11);
             closeTool<SendWindows>(t);
             clickOn<StereoItem>(t, "widget_S1", "toolButton_gate");
             clickIn<GateView>(t, "gateSwitchButton");
             closeTool<GateView>(t);
             clickOn<StereoItem>(t, "widget_S1", "toolButton_peq");
             keysIn<PeqView>(t, "verticalSlider_G10", Qt::Key_Down, 12);
             closeTool<PeqView>(t);
         }},

        // A digital input.
        {"sound card strip", {{Op::Level, any}, {Op::Mute, any}, {Op::Phase, any}, {Op::Pan, any}, {Op::ToMain, any}},
         [](T &t) {
             typeOn<DigitalItem>(t, "widget_D1", "lineEdit", "-20");
             clickOn<DigitalItem>(t, "widget_D1", "toolButton_mute");
             clickOn<DigitalItem>(t, "widget_D1", "toolButton_phaser");
             keysOn<DigitalItem>(t, "widget_D1", "horizontalSlider_Pan", Qt::Key_Up, 4);
             clickOn<DigitalItem>(t, "widget_D1", "toolButton_ToR");
         }},
        {"sound card sends", {{Op::AuxSend, any}, {Op::AuxSendMode, any}, {Op::OtgSend, any}}, [](T &t) {
             clickOn<DigitalItem>(t, "widget_D1", "widget_send");
             keysIn<SendWindows>(t, "horizontalSlider_A4", Qt::Key_Up, 6);
             clickIn<SendWindows>(t, "toolButton_A4");
             keysIn<SendWindows>(t, "horizontalSlider_OTG", Qt::Key_Up, 2);
             closeTool<SendWindows>(t);
         }},
        {"sound card compressor and EQ reset", {{Op::CompSwitch, any}, {Op::EqBand, any}, {Op::Block, BlockSub::Eq}},
         [](T &t) {
             clickOn<DigitalItem>(t, "widget_D1", "toolButton_comp");
             clickIn<CompView>(t, "compSwitchButton");
             closeTool<CompView>(t);
             clickOn<DigitalItem>(t, "widget_D1", "toolButton_peq");
             keysIn<PeqView>(t, "verticalSlider_G2", Qt::Key_Up, 20);
             // A band is raised first so that the reset has something to undo. This is the step
             // that accounts for the Eq block message; the others change single bands.
             clickIn<PeqView>(t, "toolButton_Reset");
             closeTool<PeqView>(t);
         }},
        {"Bluetooth cut filter", {{Op::HighCutFreq, -1}}, [](T &t) {
             clickOn<DigitalItem>(t, "widget_D2", "toolButton_LHM");
             keysIn<LHPassView>(t, "slider_H_F", Qt::Key_Down, 40);
             closeTool<LHPassView>(t);
         }},

        // The effect returns. Four of the five block switches are hidden on
        // the strip.
        {"FX1 strip", {{Op::Level, any}, {Op::Mute, any}, {Op::Phase, any}, {Op::FxBlock, 3}, {Op::FxBlock, 4},
                       {Op::FxBlock, 5}, {Op::FxBlock, 6}, {Op::FxBlock, 7}},
         [](T &t) {
             keysOn<EffectItem>(t, "widget_F1", "horizontalSlider_Vol", Qt::Key_PageUp, 3);
             clickOn<EffectItem>(t, "widget_F1", "toolButton_mute");
             clickOn<EffectItem>(t, "widget_F1", "toolButton_phaser");
             // The fourth switch is the visible one and takes a real mouse click. The other four
             // go through clickHidden(), because click() would report them as failures for not
             // being visible.
             clickOn<EffectItem>(t, "widget_F1", "toolButton_FxMode_SW_4");
             for (const char *hidden : {"toolButton_FxMode_SW_1", "toolButton_FxMode_SW_2", "toolButton_FxMode_SW_3",
                                        "toolButton_FxMode_SW_5"})
                 t.clickHidden(t.find<QAbstractButton>(t.strip<EffectItem>("widget_F1"), hidden));
         }},
        {"FX1 sends and EQ", {{Op::AuxSend, any}, {Op::ToMain, any}, {Op::OtgSend, any}, {Op::EqBand, any}},
         [](T &t) {
             clickOn<EffectItem>(t, "widget_F1", "widget_send");
             keysIn<SendWindows>(t, "horizontalSlider_A1", Qt::Key_Up, 4);
             keysIn<SendWindows>(t, "horizontalSlider_MAIN", Qt::Key_PageUp, 2);
             keysIn<SendWindows>(t, "horizontalSlider_OTG", Qt::Key_Up, 3);
             closeTool<SendWindows>(t);
             clickOn<EffectItem>(t, "widget_F1", "toolButton_peq");
             keysIn<PeqView>(t, "verticalSlider_G3", Qt::Key_Down, 9);
             closeTool<PeqView>(t);
         }},
        // Choosing an algorithm sends its number, then the page's group with
        // the algorithm's default values.
        {"FX1 reverb page", {{Op::FxMode, 3}, {Op::FxGroup, 6}}, [](T &t) {
             // The effect window stays open at the end of this step: the next one finds its list
             // in the same window and closes it afterwards. Keep the two together and in this
             // order.
             clickOn<EffectItem>(t, "widget_F1", "frame_REV");
             keysIn<EffParam>(t, "comboBox_Reverb", Qt::Key_Down, 6);
             keysIn<EffParam>(t, "horizontalSlider_Reverb_TimeDel", Qt::Key_Up, 5);
         }},
        // The modulation page is built but never shown: its list is set
        // directly, and the strip's modulation switch sends the group.
        {"FX1 modulation algorithm", {{Op::FxMode, 4}, {Op::FxGroup, 7}, {Op::FxBlock, 7}}, [](T &t) {
             // A combo box signals a change of index only when the index differs, so 3 has to be
             // an entry that is not already chosen.
             if (auto *list = t.find<QComboBox>(t.tool<EffParam>(), "comboBox_Mode"))
                 list->setCurrentIndex(3);
             // The strip step before has clicked this switch once; this is its second click.
             t.clickHidden(t.find<QAbstractButton>(t.strip<EffectItem>("widget_F1"), "toolButton_FxMode_SW_5"));
             closeTool<EffParam>(t);
         }},
        {"FX2 preset loaded and saved", {{Op::FxUserLoad, any}, {Op::FxUserSave, any}}, [](T &t) {
             clickOn<EffectItem>(t, "widget_F2", "toolButton_mode");
             auto *picker = t.find<EffUserMode>(t.tool<EffParam>(), "page_mode");
             // Loading takes two clicks, one to choose the preset and one on the button. Saving
             // below follows the same pattern with the Mode3 slot.
             t.click(t.find<QWidget>(picker, "Pre_Hall_1"));
             t.click(t.find<QWidget>(picker, "Btn_LoadMode"));
             if (auto *tabs = t.find<QTabWidget>(picker, "tabWidget")) {
                 auto *bar = tabs->findChild<QTabBar *>();
                 // Tabs count from 0, so this brings the second tab to the front. It has to happen
                 // before Mode3 is clicked, since click() reports a widget that is not visible.
                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
             }
             t.click(t.find<QWidget>(picker, "Mode3"));
             t.click(t.find<QWidget>(picker, "Btn_SaveMode"));
             closeTool<EffParam>(t);
         }},
        {"FX2 cut filter", {{Op::LowCutFreq, -1}}, [](T &t) {
             clickOn<EffectItem>(t, "widget_F2", "toolButton_LHM");
             typeIn<LHPassView>(t, "lineEdit_LF", QStringLiteral("180"));
             closeTool<LHPassView>(t);
         }},

        // Aux outputs.
        {"AUX1 strip", {{Op::Level, any}, {Op::Mute, any}, {Op::Phase, any}, {Op::Delay, 0}}, [](T &t) {
             keysOn<OutputItem>(t, "widget_A1", "horizontalSlider_Vol", Qt::Key_PageUp, 4);
             clickOn<OutputItem>(t, "widget_A1", "toolButton_mute");
             clickOn<OutputItem>(t, "widget_A1", "toolButton_phaser");
             keysOn<OutputItem>(t, "widget_A1", "horizontalSlider_Delay", Qt::Key_Up, 25);
             // This one line acts on AUX2, so a typed delay is covered along with the slider's.
             typeOn<OutputItem>(t, "widget_A2", "lineEdit_Delay", "12");
         }},
        {"AUX1 EQ, compressor and cut filter",
         {{Op::EqBand, any}, {Op::CompParam, CompSub::Threshold}, {Op::LowCutFreq, -1}},
         [](T &t) {
             clickOn<OutputItem>(t, "widget_A1", "toolButton_peq");
             keysIn<PeqView>(t, "verticalSlider_G12", Qt::Key_Up, 15);
             closeTool<PeqView>(t);
             clickOn<OutputItem>(t, "widget_A1", "toolButton_comp");
             keysIn<CompView>(t, "thresholdPassSlider", Qt::Key_Up, 10);
             closeTool<CompView>(t);
             clickOn<OutputItem>(t, "widget_A1", "toolButton_LHM");
             keysIn<LHPassView>(t, "slider_L_F", Qt::Key_Up, 50);
             closeTool<LHPassView>(t);
         }},
        {"AUX1 dynamic bass", {{Op::Bass, BassSub::Rate}}, [](T &t) {
             t.session.window->onDynamicBassWind(openerMessage(AUX, 0));
             keysIn<DynamicBassWindows>(t, "slider_Rate", Qt::Key_Up, 2);
             closeTool<DynamicBassWindows>(t);
         }},
        {"AUX1 copied onto AUX3", {{Op::CopyDone, any}}, [](T &t) {
             // AUX1 has its own level, delay, EQ, compressor and cut values by now, so a copy that
             // leaves something out can show in the tables.
             clickOn<OutputItem>(t, "widget_A1", "toolButton_copy");
             clickIn<CopyOutView>(t, "toolButton_3");
             clickIn<CopyOutView>(t, "pushButton_OK");
         }},

        // The main output.
        {"main output strip", {{Op::Level, any}, {Op::Mute, any}, {Op::Phase, any}, {Op::Balance, any},
                               {Op::Delay, 0}, {Op::Delay, 1}},
         [](T &t) {
             typeOn<MainputItem>(t, "widget_M", "lineEdit_vol", "5");
             clickOn<MainputItem>(t, "widget_M", "toolButton_mute");
             clickOn<MainputItem>(t, "widget_M", "toolButton_phaser");
             keysOn<MainputItem>(t, "widget_M", "horizontalSlider_Balance", Qt::Key_Up, 8);
             keysOn<MainputItem>(t, "widget_M", "horizontalSlider_Delay", Qt::Key_Up, 30);
             // The step uses two delay controls, as it asks for Delay messages with both value 0
             // and value 1.
             typeOn<MainputItem>(t, "widget_M", "lineEdit_DelayR", "20");
         }},
        {"main output EQ, compressor and bass", {{Op::EqBand, any}, {Op::CompParam, CompSub::Knee},
                                                 {Op::Bass, BassSub::Threshold}},
         [](T &t) {
             clickOn<MainputItem>(t, "widget_M", "toolButton_peq");
             keysIn<PeqView>(t, "verticalSlider_G15", Qt::Key_Up, 7);
             closeTool<PeqView>(t);
             clickOn<MainputItem>(t, "widget_M", "toolButton_comp");
             keysIn<CompView>(t, "comboBox", Qt::Key_Down, 2);
             closeTool<CompView>(t);
             t.session.window->onDynamicBassWind(openerMessage(MAIN, 0));
             keysIn<DynamicBassWindows>(t, "slider_TH", Qt::Key_Up, 4);
             closeTool<DynamicBassWindows>(t);
         }},

        // DCA groups.
        {"DCA3 fader, level and mute", {{Op::Level, any}, {Op::Mute, any}}, [](T &t) {
             keysOn<DcaItem>(t, "widget_DCA3", "horizontalSlider_Vol", Qt::Key_PageUp, 5);
             // Object names are case-sensitive and differ between strips: lineEdit_Vol here,
             // lineEdit_vol on the outputs and plain lineEdit on the inputs.
             typeOn<DcaItem>(t, "widget_DCA3", "lineEdit_Vol", "-3");
             clickOn<DcaItem>(t, "widget_DCA3", "toolButton_mute");
         }},
        {"DCA3 members, then deleted", {{Op::DcaMember, any}, {Op::DcaDelete, any}}, [](T &t) {
             clickOn<DcaItem>(t, "widget_DCA3", "toolButton_AUX2");
             clickOn<DcaItem>(t, "widget_DCA3", "toolButton_MAIN");
             clickOn<DcaItem>(t, "widget_DCA3", "toolButton_CH6");
             // The delete comes last so that the group has three members to give up, an output,
             // the main output and an input. Later steps find DCA3 without them.
             clickOn<DcaItem>(t, "widget_DCA3", "toolButton_delete");
         }},
        {"DCA4 members", {{Op::DcaMember, any}}, [](T &t) {
             clickOn<DcaItem>(t, "widget_DCA4", "toolButton_FX1");
             clickOn<DcaItem>(t, "widget_DCA4", "toolButton_DIG2");
         }},

        // The maximum volumes, from the menu: one below its output's level,
        // which comes down with it, the others above.
        {"AUX2 up, then its maximum below it", {{Op::Level, any}, {Op::MaxVolume, any}}, [](T &t) {
             // The level goes to 5 before the maximum is typed, so that -10 falls below it and has
             // to pull it down. With the two swapped, the step would test a level typed against an
             // existing limit instead.
             typeOn<OutputItem>(t, "widget_A2", "lineEdit_vol", "5");
             // The entry is found by its Chinese text, "maximum volume", so a change of the menu's
             // wording has to be made here as well.
             if (QAction *entry = menuEntry(t.session.window.get(), QStringLiteral("最大音量")))
                 entry->trigger();
             typeIn<MaxVolView>(t, "lineEdit_Vol2", QStringLiteral("-10"));
             closeTool<MaxVolView>(t);
         }},
        {"CH6 into DCA3, CH5 and CH6 linked, CH5 into DCA4: CH6 leaves DCA3",
         {{Op::DcaMember, any}, {Op::LinkTable, any}, {Op::Block, BlockSub::ChannelRecord}},
         [](T &t) {
             // DCA3 was deleted earlier, so CH6 enters an empty group. The order then makes the
             // conflict: CH6 is already in DCA3 when its partner CH5 joins DCA4, and a linked pair
             // cannot stay split over two groups.
             clickOn<DcaItem>(t, "widget_DCA3", "toolButton_CH6");
             t.click(t.find<QWidget>(t.home(), "toolButton_Link5"));
             clickOn<DcaItem>(t, "widget_DCA4", "toolButton_CH5");
         }},
        {"maximum volumes", {{Op::MaxVolume, any}}, [](T &t) {
             if (QAction *entry = menuEntry(t.session.window.get(), QStringLiteral("最大音量")))
                 entry->trigger();
             keysIn<MaxVolView>(t, "horizontalSlider_Vol", Qt::Key_Down, 30);
             typeIn<MaxVolView>(t, "lineEdit_Vol7", QStringLiteral("8"));
             closeTool<MaxVolView>(t);
         }},
    };
}

// Plays the steps and collects what goes wrong instead of stopping, so one run can report several
// failures. The caller has to look at failures() afterwards.
void RoundTrip::run(const QList<Step> &steps)
{
    // The console page emits from the first step on, so it must be connected before that step
    // acts.
    watchEmitters();
    for (const Step &step : steps) {
        m_step = QLatin1String(step.name);
        // Messages pile up over the whole run. The search below starts at this index, so a Level
        // message of an earlier step cannot satisfy this one.
        const int first = m_messages.size();
        step.act(*this);
        QCoreApplication::processEvents();
        // Editor windows may have come into being during the step; those not yet connected are
        // connected now.
        watchEmitters();
        for (const OpValue &wanted : step.ops) {
            // Order and surplus messages do not matter: a step passes when each wanted pair turns
            // up at least once among its messages.
            const bool seen = std::any_of(m_messages.cbegin() + first, m_messages.cend(), [&wanted](const MessageCtl &m) {
                return m.op == wanted.op && (wanted.value == OpValue::AnyValue || m.value == wanted.value);
            });
            expect(seen, QStringLiteral("no message of op %1 value %2").arg(wanted.op).arg(wanted.value));
        }
        // Waiting here keeps the replies to this step from arriving in the middle of the next one,
        // where they could overwrite a control that is being moved.
        expect(waitForIdleLink(), QStringLiteral("the link did not settle"));
    }
    // What is reported from here on belongs to no step and goes without a prefix.
    m_step.clear();
}

// Looks through the messages of the whole run, whichever step caused them. It catches an op that
// is required but was never emitted, while run() checks that an op came from the step that
// promises it.
QStringList RoundTrip::uncovered(const QList<OpValue> &required) const
{
    QStringList result;
    for (const OpValue &wanted : required) {
        const bool seen = std::any_of(m_messages.cbegin(), m_messages.cend(), [&wanted](const MessageCtl &m) {
            return m.op == wanted.op && (wanted.value == OpValue::AnyValue || m.value == wanted.value);
        });
        if (!seen)
            result << QStringLiteral("op %1 value %2").arg(wanted.op).arg(wanted.value);
    }
    return result;
}

// Returns false when the link is still busy at the timeout. The second call is made only if the
// first has returned true, and one busy answer sends the wait back to the start.
bool RoundTrip::waitForIdleLink(int timeoutMs)
{
    // Settled twice in a row: what the replies of the first round set off
    // has been sent and answered too.
    return QTest::qWaitFor([] { return linkSettled() && linkSettled(); }, timeoutMs);
}

// Disconnects, connects again and waits for the mixer's state to be loaded. The action is disabled
// while a change is under way, and its text names what a click would do next: "&连接" (connect) when
// the link is down, "&断开" (disconnect) when it is up. Returns false at the first stage that fails
// or takes longer than WaitMs.
bool RoundTrip::reconnect()
{
    QAction *connectAction = session.connectAction();
    connectAction->trigger();
    if (!QTest::qWaitFor([connectAction] { return connectAction->isEnabled(); }, WaitMs)
        || connectAction->text() != QStringLiteral("&连接"))
        return false;
    // Counted before the new connection starts. The first connection has already left such a frame
    // in the record, so waiting for one to exist would succeed at once; the count has to grow.
    const int transfersEnded = session.frames(QByteArray::fromHex("F57F")).size();
    connectAction->trigger();
    return QTest::qWaitFor([connectAction] { return connectAction->isEnabled(); }, WaitMs)
        && connectAction->text() == QStringLiteral("&断开")
        && QTest::qWaitFor([this, transfersEnded] {
               return session.frames(QByteArray::fromHex("F57F")).size() > transfersEnded;
           }, WaitMs)
        && waitForIdleLink();
}

QWidget *RoundTrip::home() const
{
    return session.window->findChild<HomeWindow *>();
}

// A failure is noted under the running step and the script goes on, unlike with QVERIFY, which
// would leave the function.
void RoundTrip::expect(bool ok, const QString &what)
{
    if (!ok)
        m_failures << stepText(m_step, what);
}

// The key events go straight to the widget, wherever it is scrolled to. A null widget is passed
// over, so the rest of the step still runs.
void RoundTrip::keys(QWidget *w, Qt::Key key, int times)
{
    if (!w)
        return;
    for (int n = 0; n < times; ++n)
        QTest::keyClick(w, key);
}

void RoundTrip::click(QWidget *w)
{
    if (!w)
        return;
    // The mouse click below is sent even when this fails. The report names the widget, which says
    // more than the missing message that is likely to follow.
    expect(w->isVisible() && w->isEnabled(), QStringLiteral("%1 cannot be clicked").arg(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton);
}

// QAbstractButton::click() works without the button being shown, but does nothing on a disabled
// one.
void RoundTrip::clickHidden(QAbstractButton *button)
{
    if (button)
        button->click();
}

// Enters text as a user does. The mouse click gives the field the focus, selecting the old text
// makes the first key replace it, and Return commits the new value. Typing key by key also leaves
// a validator of the field in force.
void RoundTrip::type(QLineEdit *edit, const QString &text)
{
    if (!edit)
        return;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Presses, moves and releases through the window, so Qt picks the receiver by position as it does
// for a real mouse. The widget must not be null, must lie inside the main window and must be
// visible at the starting point. Both points are in the widget's own coordinates.
void RoundTrip::drag(QWidget *w, QPoint from, QPoint to, Qt::MouseButton button)
{
    QWidget *top = session.window.get();
    QWindow *handle = top->windowHandle();
    const QPoint start = w->mapTo(top, from);
    QWidget *under = top->childAt(start);
    // A child of the widget under the pointer counts as the widget itself. Something else there
    // would receive the press, and so would the window if no child is found; both are reported.
    expect(under == w || w->isAncestorOf(under),
           QStringLiteral("%1 is covered at the drag's start").arg(w->objectName()));
    QTest::mousePress(handle, button, {}, start);
    const int steps = 10;
    for (int n = 1; n <= steps; ++n)
        QTest::mouseMove(handle, w->mapTo(top, from + (to - from) * n / steps));
    QTest::mouseRelease(handle, button, {}, w->mapTo(top, to));
}

// Scroll areas can be nested, so each one that contains the widget is scrolled. The events are
// processed before returning because the caller takes positions next.
void RoundTrip::scrollIntoView(QWidget *w)
{
    for (QScrollArea *area : session.window->findChildren<QScrollArea *>()) {
        if (area->widget() && area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w);
    }
    QCoreApplication::processEvents();
}

// Messages are kept in order of arrival and not removed here; run() depends on that for its
// starting index.
void RoundTrip::record(MessageCtl msg)
{
    m_messages << msg;
}

// Connects the console page, the editor windows and the maximum-volume window to record(). It can
// be called as often as needed: an emitter that is already in the set is left alone, as a second
// connection would record its messages twice.
void RoundTrip::watchEmitters()
{
    const auto watch = [this](auto *emitter) {
        if (!emitter || m_watched.contains(emitter))
            return;
        // The signal is named through the emitter's own type, which the generic lambda deduces.
        // That lets unrelated classes share this code as long as they have a sigDataChange that
        // fits record().
        m_watched.insert(emitter);
        using Emitter = std::remove_pointer_t<decltype(emitter)>;
        connect(emitter, &Emitter::sigDataChange, this, &RoundTrip::record);
    };
    watch(session.window->findChild<HomeWindow *>());
    for (EditorWindow *window : session.window->findChildren<EditorWindow *>())
        watch(window);
    watch(session.window->findChild<MaxVolView *>());
}

// Agrees to whatever the box asks: Yes if there is such a button, else Ok, and a box with neither
// is rejected so that it cannot block the script. The text is noted first, and the test later
// compares it with the boxes it expects.
void RoundTrip::answerBox(QMessageBox *box)
{
    m_boxes << stepText(m_step, box->text());
    QAbstractButton *answer = box->button(QMessageBox::Yes);
    if (!answer)
        answer = box->button(QMessageBox::Ok);
    if (answer)
        answer->click();
    else
        box->reject();
}

namespace {
// The boxes that the script answers: the questions and the confirmations of
// its own actions.
const QStringList kExpectedBoxes = {
    QStringLiteral("是否要切换相位？"), QStringLiteral("是否打开48V供电开关？"), QStringLiteral("复制成功"),
    QStringLiteral("是否开始联调？"),   QStringLiteral("是否关闭联调？"),       QStringLiteral("完成!"),
    QStringLiteral("调用完成!"),        QStringLiteral("保存完成!"),
};
}

RoundTripTest::RoundTripTest(SimMixer::Link link)
    : m_link(link)
{
}

// Brings up mixer and program and makes the first connection, which the tests then share. The
// mixer gets its state and, for a serial link, its line before the session starts, because the
// session is handed the port's path.
void RoundTripTest::initTestCase()
{
    // The mixer starts from the start values, as the program does.
    session.mixer.state() = MixerState();
    // The simulated mixer answers from the GUI thread; a long resend interval
    // keeps a busy moment from doubling requests.
    LinkSettings::setResendInterval(2000);
    // The list stays empty for the network link; for the serial link it holds the mixer's
    // pseudo-terminal as the one port.
    QList<SerialPortList::Port> ports;
    if (m_link == SimMixer::Serial) {
        QVERIFY(session.mixer.openSerial());
        ports = {{session.mixer.serialPath(), QStringLiteral("USB-SERIAL CH340")}};
    }
    QVERIFY(session.start(ports));
    session.connectAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(session.connectAction()->isEnabled(), WaitMs);
    QCOMPARE(session.connectAction()->text(), QStringLiteral("&断开"));
    // Exactly one such frame is expected, so the state was transferred once. reconnect() later
    // waits for the count to rise above what it finds.
    QTRY_COMPARE(session.frames(QByteArray::fromHex("F57F")).size(), 1);
    // Confirms that the program is on the link under test and did not fall back to the other one:
    // the address is the port's path for serial and loopback otherwise.
    QVERIFY(AllData::DeviceAddress == (m_link == SimMixer::Serial ? session.mixer.serialPath()
                                                                  : QStringLiteral("127.0.0.1")));
}

// Checks the script's promises without running it, so a gap shows up by name. The pairs must be
// equal here, AnyValue included: a step that lists FxMode with AnyValue would not cover the
// required FxMode 3, although run() would accept that message for it.
void RoundTripTest::scriptCoversEveryOp()
{
    QStringList missing;
    const QList<RoundTrip::Step> steps = RoundTrip::script();
    for (const OpValue &wanted : RoundTrip::requiredOps()) {
        const bool named = std::any_of(steps.cbegin(), steps.cend(), [&wanted](const RoundTrip::Step &step) {
            return std::any_of(step.ops.cbegin(), step.ops.cend(), [&wanted](const OpValue &op) {
                return op.op == wanted.op && op.value == wanted.value;
            });
        });
        if (!named)
            missing << QStringLiteral("op %1 value %2").arg(wanted.op).arg(wanted.value);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

// Runs the script, compares the program with the mixer, reconnects and compares again. The step
// failures are checked first, because a control that could not be used explains later differences
// better than the bytes do.
void RoundTripTest::changesComeBackAfterReconnect()
{
    RoundTrip trip(session);
    trip.run(RoundTrip::script());
    QVERIFY2(trip.failures().isEmpty(), qPrintable(trip.failures().join(QLatin1Char('\n'))));
    const QStringList uncovered = trip.uncovered(RoundTrip::requiredOps());
    QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered.join(QLatin1Char('\n'))));
    QStringList unexpectedBoxes;
    for (const QString &box : trip.boxTexts()) {
        // Box texts were noted with their step in front, so the comparison is with the end of the
        // text. Including the ": " makes the whole message match and not just its last words.
        if (!std::any_of(kExpectedBoxes.cbegin(), kExpectedBoxes.cend(),
                         [&box](const QString &text) { return box.endsWith(QStringLiteral(": ") + text); }))
            unexpectedBoxes << box;
    }
    QVERIFY2(unexpectedBoxes.isEmpty(), qPrintable(unexpectedBoxes.join(QLatin1Char('\n'))));
    // The tables are copied next, so replies still on their way have to be in by then.
    QVERIFY(trip.waitForIdleLink());

    // The mixer holds what the program shows, the bytes that no dump
    // carries included.
    const TableImage before = TableImage::ofProgram();
    // A difference here is something the program shows but the mixer did not receive. Testing it
    // before the reconnect tells a change that was lost in sending from one that was lost in
    // loading.
    const QStringList unsent = differences(TableImage::of(session.mixer.state()), before);
    QVERIFY2(unsent.isEmpty(), qPrintable(unsent.join(QLatin1Char('\n'))));

    QVERIFY(trip.reconnect());
    // The program has now loaded its tables from the mixer again. They are held against the image
    // from before the disconnect, so a value that is sent in one form and read back in another
    // shows up as a changed byte.
    const QStringList changed = differences(before, TableImage::ofProgram());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    // The mixer's counters cover the whole session, the first connection included, so one command
    // it could not understand is enough to fail the test even if the tables agree.
    QCOMPARE(session.mixer.unknownCommands(), 0);
    QCOMPARE(session.mixer.malformedCommands(), 0);
}
