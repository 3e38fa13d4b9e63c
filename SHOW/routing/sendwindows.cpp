/*
 * Shows and changes the send levels and pre/post switches of one source channel, driven by a table
 * that gives a destination its widgets, record bytes and message op. load() carries the record
 * into the controls. In the other direction, a dragged slider or clicked switch arrives as a
 * destination number, finds its row with columnOf, writes its byte in the record and calls
 * sendChange. The write has to come first, because sendChange is given the destination but not the
 * new value.
 */
#include "SHOW/routing/sendwindows.h"
#include "ui_sendwindows.h"

#include "SHOW/strips/stripdisplay.h"
#include "share/logging.h"
#include "share/ops.h"
#include "share/stylesheet.h"

#include <QButtonGroup>
#include <QSignalMapper>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {
const ChannelTitleRule kTitle = {"SendWindows", "", "  派送到 ", true, "线路1/2  派送到 ", true};

// The channel types whose console strips have a send area.
constexpr quint8 kSources[] = {CH, ST, DIG, FX};

constexpr quint8 kPreFader = StripDisplay::SwitchOn;
// Filler for rows without a pre/post switch. Offset 0 is also a real position in the record, so
// code has to test prePost before it uses mode.
constexpr std::size_t kNoByte = 0;

using Form = Ui::SendWindows;

// One column per destination.
struct SendColumn {
    int destination;              // ChannelNumber of the destination
    quint8 onlyFor;               // the one source type that has it; 0: every source
    QWidget *Form::*frame;        // what hides with the column; nullptr: always shown
    CS_Slider *Form::*slider;
    QLineEdit *Form::*edit;
    QToolButton *Form::*prePost;  // aux sends only
    std::size_t level;            // record byte of the level
    std::size_t mode;             // record byte of the pre/post switch, aux sends only
    qint16 op;                    // of a level change
};

// Adding 1 to an offset reaches the next destination because a send takes one byte: AUX3, number
// 13, has its level at auxSend + 2 and its switch at auxSendMode + 2. Both effect rows share
// Op::FxSend; the destination address sent along tells them apart.
const SendColumn kColumns[] = {
    {22, 0, &Form::widget_OTG, &Form::horizontalSlider_OTG, &Form::lineEdit_OTG_V, nullptr,
     offsetof(ChannelData, otgSend), kNoByte, Op::OtgSend},
    {9, CH, &Form::widget_F1, &Form::horizontalSlider_F1, &Form::lineEdit_F1_V, nullptr,
     offsetof(ChannelData, fxSend), kNoByte, Op::FxSend},
    {10, CH, &Form::widget_F2, &Form::horizontalSlider_F2, &Form::lineEdit_F2_V, nullptr,
     offsetof(ChannelData, fxSend) + 1, kNoByte, Op::FxSend},
    {11, 0, nullptr, &Form::horizontalSlider_A1, &Form::lineEdit_A1_V, &Form::toolButton_A1,
     offsetof(ChannelData, auxSend), offsetof(ChannelData, auxSendMode), Op::AuxSend},
    {12, 0, nullptr, &Form::horizontalSlider_A2, &Form::lineEdit_A2_V, &Form::toolButton_A2,
     offsetof(ChannelData, auxSend) + 1, offsetof(ChannelData, auxSendMode) + 1, Op::AuxSend},
    {13, 0, nullptr, &Form::horizontalSlider_A3, &Form::lineEdit_A3_V, &Form::toolButton_A3,
     offsetof(ChannelData, auxSend) + 2, offsetof(ChannelData, auxSendMode) + 2, Op::AuxSend},
    {14, 0, nullptr, &Form::horizontalSlider_A4, &Form::lineEdit_A4_V, &Form::toolButton_A4,
     offsetof(ChannelData, auxSend) + 3, offsetof(ChannelData, auxSendMode) + 3, Op::AuxSend},
    {15, 0, nullptr, &Form::horizontalSlider_A5, &Form::lineEdit_A5_V, &Form::toolButton_A5,
     offsetof(ChannelData, auxSend) + 4, offsetof(ChannelData, auxSendMode) + 4, Op::AuxSend},
    {16, 0, nullptr, &Form::horizontalSlider_A6, &Form::lineEdit_A6_V, &Form::toolButton_A6,
     offsetof(ChannelData, auxSend) + 5, offsetof(ChannelData, auxSendMode) + 5, Op::AuxSend},
    {17, FX, &Form::widget_main, &Form::horizontalSlider_MAIN, &Form::lineEdit_MAIN_V, nullptr,
     offsetof(ChannelData, toMainLeft), kNoByte, Op::ToMain},
};

// The column of a destination; with a pre/post switch when prePost is set.
const SendColumn *columnOf(int destination, bool prePost = false)
{
    // Destinations are unique, so prePost narrows the search and does not choose between rows: 9
    // finds its row normally, but gives nullptr when a switch is required.
    for (const SendColumn &column : kColumns) {
        if (column.destination == destination && (!prePost || column.prePost))
            return &column;
    }
    return nullptr;
}

// Suits one-byte fields only. The result refers into the record itself, so assigning to it stores
// the value.
quint8 &byteAt(ChannelData &record, std::size_t offset)
{
    return reinterpret_cast<quint8 *>(&record)[offset];
}
}

SendWindows::SendWindows(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::SendWindows)
    , sliderMapper(new QSignalMapper(this))
    , prePostGroup(new QButtonGroup(this))
{
    ui->setupUi(this);

    for (const SendColumn &column : kColumns) {
        // The button id is the destination number, which idClicked later hands to
        // allButtonSlot_SW.
        if (column.prePost)
            prePostGroup->addButton(ui->*column.prePost, column.destination);
        CS_Slider *slider = ui->*column.slider;
        sliderMapper->setMapping(slider, column.destination);
        // sliderMoved reports dragging and not setValue, so load() can place the sliders without a
        // guard flag and without sending.
        connect(slider, &CS_Slider::sliderMoved, sliderMapper, QOverload<>::of(&QSignalMapper::map));
    }
    connect(prePostGroup, &QButtonGroup::idClicked, this, &SendWindows::allButtonSlot_SW);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &SendWindows::all_SliderValue_slot);
}

SendWindows::~SendWindows()
{
    delete ui;
}

void SendWindows::setChannel(ChannelId channel)
{
    if (!showChannel(channel))
        qCWarning(lcWindows) << "send window: channel" << channelIdType(channel) << channelIdIndex(channel)
                             << "has no sends; the window stays as it was";
}

// Narrows the base class's test: the type must be in kSources and the base class must agree as
// well.
bool SendWindows::accepts(ChannelId channel) const
{
    return std::find(std::begin(kSources), std::end(kSources), channelIdType(channel)) != std::end(kSources)
           && EditorWindow::accepts(channel);
}

void SendWindows::load()
{
    ChannelData *r = record();
    if (!r)
        return;
    const quint8 source = channelIdType(channel());
    for (const SendColumn &column : kColumns) {
        // The same window serves different sources, so columns are brought back as well as hidden:
        // an input shows 9 and 10 and hides 17, an effect return does the reverse.
        const bool shown = column.onlyFor == 0 || column.onlyFor == source;
        if (column.frame)
            (ui->*column.frame)->setVisible(shown);
        // A hidden column is not read and its controls keep what they last showed. For a digital
        // input, for example, toMainLeft is a routing switch on the strip and not a level for
        // column 17.
        if (!shown)
            continue;
        const int level = byteAt(*r, column.level);
        (ui->*column.slider)->setValue(level);
        AllData::setFaderText(ui->*column.edit, level);
        if (column.prePost)
            showPrePost(column.destination, byteAt(*r, column.mode));
    }
}

// Changes only the look of the button; the record is left to the caller, so value should be what
// is stored there.
void SendWindows::showPrePost(int id, int value)
{
    const SendColumn *column = columnOf(id, true);
    if (!column)
        return;
    QToolButton *button = ui->*column->prePost;
    const bool pre = value != 0;
    button->setText(pre ? tr("推子前") : tr("推子后"));
    StyleSheet::apply(button, QLatin1String(pre ? StripDisplay::RedOnStyle : AllData::GreenOnStyle));
}

void SendWindows::all_SliderValue_slot(int num)
{
    const SendColumn *column = columnOf(num);
    ChannelData *r = record();
    if (!column || !r) {
        qCDebug(lcWindows) << "send window: no send to" << num << "for channel" << channel();
        return;
    }
    const int level = (ui->*column->slider)->value();
    // Stored before sendChange, which gets no level. A drag on the slider of 17, for example,
    // writes toMainLeft and goes out as Op::ToMain with the address of the main output.
    byteAt(*r, column->level) = static_cast<quint8>(level);
    AllData::setFaderText(ui->*column->edit, level);
    quint8 type = 0;
    quint8 index = 0;
    getChannelAddress(num, &type, &index);
    sendChange(column->op, -1, type, index);
}

void SendWindows::allButtonSlot_SW(int num)
{
    const SendColumn *column = columnOf(num, true);
    ChannelData *r = record();
    if (!column || !r) {
        qCDebug(lcWindows) << "send window: no pre/post switch" << num << "for channel" << channel();
        return;
    }
    quint8 &mode = byteAt(*r, column->mode);
    // Any non-zero byte counts as pre-fader, so a click clears it to 0 and the next click sets
    // kPreFader.
    mode = mode != 0 ? 0 : kPreFader;
    showPrePost(num, mode);
    quint8 type = 0;
    quint8 index = 0;
    getChannelAddress(num, &type, &index);
    // The op can be fixed here because only aux rows have a switch and get past the lookup above.
    sendChange(Op::AuxSendMode, -1, type, index);
}
