/*
 * Builds the console page and keeps its strips, meters and link frames in step with AllData.
 * Signals of the strips are passed on unchanged as the page's own, while incoming messages go the
 * other way, to the strip that their type and index name. Two ways of addressing meet here: type
 * and index for messages, and ChannelNumber (0-17) for meters, levels and links, converted through
 * ChannelTraits and getChannelNumber. The constructor only wires things up; refreshAll has to run
 * to load the strips and to give the meters their captions and range.
 */
#include "SHOW/console/homewindow.h"
#include "ui_homewindow.h"

#include "SHOW/strips/dcaitem.h"
#include "SHOW/strips/digitalitem.h"
#include "SHOW/strips/effectitem.h"
#include "SHOW/strips/inputitem.h"
#include "SHOW/strips/mainputitem.h"
#include "SHOW/strips/outputitem.h"
#include "SHOW/strips/stereoitem.h"
#include "share/logging.h"
#include "share/ops.h"
#include "share/stylesheet.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include <iterator>

namespace {
// Meter captions by ChannelNumber, in the order they are set; the page
// watches the meters in the same order.
struct MeterCaption {
    int number;
    const char *caption;
};
// These numbers belong to NewVumeter1 widgets and those of the next table to NewVumeter2. Together
// the two tables cover 0-17 once each, so a new channel needs a row in the table that fits its
// meter class.
constexpr MeterCaption kMonoMeters[] = {
    {0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"},
    {11, "A1"}, {12, "A2"}, {13, "A3"}, {14, "A4"}, {15, "A5"}, {16, "A6"},
};
constexpr MeterCaption kStereoMeters[] = {
    {6, "ST"}, {7, "C1"}, {8, "B1"}, {9, "1"}, {10, "2"}, {17, "M"},
};
constexpr double kMeterMax = 11;
constexpr double kMeterMin = 0;

// Just the body of a style rule: showLinkFrames puts the frame's "#objectName" in front, so that
// the colour stays on that frame and does not spread to its child widgets.
const char *const kFrameUnlinked =
    "{                        border:0px;                        background-color: rgba(185, 107, 28, 0);}";
const char *const kFrameLinked =
    "{                        border:0px;                        background-color: rgb(185, 107, 28);}";


// Hands the message to the strip at msg.index. An index past the end of the list is dropped
// silently, so a message for a channel that the page does not show does no harm here.
template <class Strip>
void routeTo(const QList<Strip *> &strips, const MessageCtl &msg)
{
    if (msg.index < strips.size())
        strips.at(msg.index)->handleMessage(msg);
}

// Loads strip i of the list with channel (type, i) and its row.
template <class Strip>
void loadStrips(const QList<Strip *> &strips, quint8 type)
{
    for (int i = 0; i < strips.size(); ++i) {
        const auto index = static_cast<quint8>(i);
        // The list position serves as the channel index, while the row in AllChData is found by
        // ChannelNumber: output strip 2 is index 2 of AUX but row 13.
        strips.at(i)->loadChannel(type, index, AllData::AllChData[getChannelNumber(type, index)]);
    }
}

// Connects signal to signal, so the page re-emits what a strip sends without a slot in between. It
// is a template because the strip classes declare most of these signals themselves, not in a
// common base.
template <class Strip, class StripSignal, class PageSignal>
void forward(const QList<Strip *> &strips, StripSignal stripSignal, HomeWindow *page, PageSignal pageSignal)
{
    for (Strip *strip : strips)
        QObject::connect(strip, stripSignal, page, pageSignal);
}
}

HomeWindow::HomeWindow(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HomeWindow)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));

    // The order within each list matters: a strip's position is the index by which messages,
    // loading and number lookups find it.
    inputs = {ui->widget_1, ui->widget_2, ui->widget_3, ui->widget_4, ui->widget_5, ui->widget_6};
    digitals = {ui->widget_D1, ui->widget_D2};
    effects = {ui->widget_F1, ui->widget_F2};
    outputs = {ui->widget_A1, ui->widget_A2, ui->widget_A3, ui->widget_A4, ui->widget_A5, ui->widget_A6};
    dcas = {ui->widget_DCA1, ui->widget_DCA2, ui->widget_DCA3, ui->widget_DCA4};
    // Appended in ChannelNumber order: inputs 0-5, stereo 6, digitals 7-8, effects 9-10, outputs
    // 11-16, main 17. The DCA strips stay out, as their data is in AllDcaData and not in a channel
    // row.
    for (InputItem *strip : inputs)
        channelStrips << strip;
    channelStrips << ui->widget_S1;
    for (DigitalItem *strip : digitals)
        channelStrips << strip;
    for (EffectItem *strip : effects)
        channelStrips << strip;
    for (OutputItem *strip : outputs)
        channelStrips << strip;
    channelStrips << ui->widget_M;

    installMeterFilters();
    ui->widget->setVisible(false);

    blinkTimer = new QTimer(this);
    connect(blinkTimer, &QTimer::timeout, this, &HomeWindow::onTimerCH);

    linkGroup = new QButtonGroup(this);
    QToolButton *const linkButtons[] = {
        ui->toolButton_Link1, ui->toolButton_Link2, ui->toolButton_Link3,
        ui->toolButton_Link4, ui->toolButton_Link5, ui->toolButton_Link6,
    };
    // The button's id is the ChannelNumber of the input under it, and idClicked passes it to
    // allButtonLink as the source of the link.
    for (int n = 0; n < int(std::size(linkButtons)); ++n)
        linkGroup->addButton(linkButtons[n], n);
    connect(linkGroup, &QButtonGroup::idClicked, this, &HomeWindow::allButtonLink);

    forwardStripSignals();
}

HomeWindow::~HomeWindow()
{
    // Frees only the struct of pointers; the widgets are children of the page and go with it in
    // the QWidget destructor.
    delete ui;
}

void HomeWindow::installMeterFilters()
{
    // The lookup's result is used unchecked, here and in refreshAll, so both caption tables may
    // hold only numbers that the matching getLevel function knows.
    for (const MeterCaption &meter : kMonoMeters)
        getLevel_1_Object(meter.number)->installEventFilter(this);
    for (const MeterCaption &meter : kStereoMeters)
        getLevel_2_Object(meter.number)->installEventFilter(this);
}

// Signal by signal, each over the strips in console order.
void HomeWindow::forwardStripSignals()
{
    // Lists of one, so that forward can serve the single strips too.
    const QList<StereoItem *> stereo = {ui->widget_S1};
    const QList<MainputItem *> main = {ui->widget_M};

    forward(inputs, &InputItem::sigSendWind, this, &HomeWindow::sigSendWind);
    forward(stereo, &StereoItem::sigSendWind, this, &HomeWindow::sigSendWind);
    forward(digitals, &DigitalItem::sigSendWind, this, &HomeWindow::sigSendWind);
    forward(effects, &EffectItem::sigSendWind, this, &HomeWindow::sigSendWind);

    forward(inputs, &InputItem::sigGateWind, this, &HomeWindow::sigGateWind);
    forward(stereo, &StereoItem::sigGateWind, this, &HomeWindow::sigGateWind);

    forward(inputs, &InputItem::sigCompWind, this, &HomeWindow::sigCompWind);
    forward(stereo, &StereoItem::sigCompWind, this, &HomeWindow::sigCompWind);
    forward(digitals, &DigitalItem::sigCompWind, this, &HomeWindow::sigCompWind);
    forward(outputs, &OutputItem::sigCompWind, this, &HomeWindow::sigCompWind);
    forward(main, &MainputItem::sigCompWind, this, &HomeWindow::sigCompWind);

    forward(inputs, &InputItem::sigPeqWind, this, &HomeWindow::sigPeqWind);
    forward(stereo, &StereoItem::sigPeqWind, this, &HomeWindow::sigPeqWind);
    forward(digitals, &DigitalItem::sigPeqWind, this, &HomeWindow::sigPeqWind);
    forward(effects, &EffectItem::sigPeqWind, this, &HomeWindow::sigPeqWind);
    forward(outputs, &OutputItem::sigPeqWind, this, &HomeWindow::sigPeqWind);
    forward(main, &MainputItem::sigPeqWind, this, &HomeWindow::sigPeqWind);

    forward(inputs, &InputItem::sigLHPassWind, this, &HomeWindow::sigLHPassWind);
    forward(stereo, &StereoItem::sigLHPassWind, this, &HomeWindow::sigLHPassWind);
    forward(digitals, &DigitalItem::sigLHPassWind, this, &HomeWindow::sigLHPassWind);
    forward(effects, &EffectItem::sigLHPassWind, this, &HomeWindow::sigLHPassWind);
    forward(outputs, &OutputItem::sigLHPassWind, this, &HomeWindow::sigLHPassWind);
    forward(main, &MainputItem::sigLHPassWind, this, &HomeWindow::sigLHPassWind);

    forward(effects, &EffectItem::sigFxParamWind, this, &HomeWindow::sigFxParamWind);

    forward(inputs, &InputItem::sigDynamicBassWind, this, &HomeWindow::sigDynamicBassWind);
    forward(outputs, &OutputItem::sigDynamicBassWind, this, &HomeWindow::sigDynamicBassWind);
    forward(main, &MainputItem::sigDynamicBassWind, this, &HomeWindow::sigDynamicBassWind);

    forward(inputs, &InputItem::sigCopyWind, this, &HomeWindow::sigCopyWind);

    forward(outputs, &OutputItem::sigCopyOutWind, this, &HomeWindow::sigCopyOutWind);

    // Declared in StripBase, so one call covers every strip with a channel row. The DCA strips are
    // not in that list and need their own.
    forward(channelStrips, &StripBase::sigDataChange, this, &HomeWindow::sigDataChange);
    forward(dcas, &DcaItem::sigDataChange, this, &HomeWindow::sigDataChange);
}

void HomeWindow::onMessageHandle(MessageCtl msg)
{
    switch (msg.type) {
    case CH:
        routeTo(inputs, msg);
        break;
    case DIG:
        routeTo(digitals, msg);
        break;
    case FX:
        routeTo(effects, msg);
        break;
    case ST:
        ui->widget_S1->handleMessage(msg);
        break;
    case AUX:
        routeTo(outputs, msg);
        break;
    case MAIN:
        ui->widget_M->handleMessage(msg);
        break;
    case DCA:
        routeTo(dcas, msg);
        // A membership change refreshes the buttons of all DCA strips, not just the addressed one,
        // and does so after that strip has handled the message.
        if (msg.op == Op::DcaMember || msg.op == Op::DcaDelete) {
            for (DcaItem *strip : dcas)
                strip->updateMemberButtons();
        }
        break;
    default:
        break;
    }
}

// Reloads the whole page from AllData, for use after its data has been replaced as a whole.
// AllData must therefore be up to date before the call.
void HomeWindow::refreshAll()
{
    loadStrips(inputs, CH);
    ui->widget_S1->loadChannel(ST, 0, AllData::AllChData[getChannelNumber(ST, 0)]);
    loadStrips(digitals, DIG);
    loadStrips(effects, FX);
    loadStrips(outputs, AUX);
    ui->widget_M->loadChannel(MAIN, 0, AllData::AllChData[getChannelNumber(MAIN, 0)]);
    // DCA rows are indexed by the DCA's own number, without a ChannelNumber.
    for (int k = 0; k < dcas.size(); ++k)
        dcas.at(k)->loadChannel(DCA, static_cast<quint8>(k), AllData::AllDcaData[k]);

    for (const MeterCaption &meter : kMonoMeters) {
        NewVumeter1 *widget = getLevel_1_Object(meter.number);
        widget->setText(QString::fromLatin1(meter.caption));
        widget->setMaxValue(kMeterMax);
        widget->setMinValue(kMeterMin);
    }
    for (const MeterCaption &meter : kStereoMeters) {
        NewVumeter2 *widget = getLevel_2_Object(meter.number);
        widget->setText(QString::fromLatin1(meter.caption));
        widget->setMaxValue(kMeterMax);
        widget->setMinValue(kMeterMin);
    }

    showLinkFrames();
    showLinkTexts();
}

void HomeWindow::updateLevels()
{
    for (StripBase *strip : channelStrips)
        strip->updateLevel();
}

StripBase *HomeWindow::outputStrip(int num) const
{
    // With the first aux at 11, number 13 gives outputs.at(2); 17 is the main output.
    const int firstAux = ChannelTraits::of(AUX)->base;
    if (num >= firstAux && num < firstAux + outputs.size())
        return outputs.at(num - firstAux);
    if (num == ChannelTraits::of(MAIN)->base)
        return ui->widget_M;
    return nullptr;
}

void HomeWindow::onMaxVolChange(int num)
{
    StripBase *strip = outputStrip(num);
    if (!strip) {
        qCDebug(lcWindows) << __FILE__ << __LINE__ << "HomeWindow::onMaxVolChange Error" << num;
        return;
    }
    // Bounded before it is narrowed to quint8 and stored as a level.
    const int maximum = qBound(0, AllData::maxVolume(num), AllData::MaxFader);
    quint8 &level = AllData::AllChData[num].level;
    // A maximum of 80 leaves a level of 60 alone, since a limit never raises a fader. A level of
    // 80 is only shown again; a level of 95 becomes 80, is shown and is sent.
    if (level < maximum)
        return;
    const bool lowered = level > maximum;
    // Stored through the reference into AllChData before anything is sent, so that whoever handles
    // the message already finds the lowered level there.
    level = static_cast<quint8>(maximum);
    strip->showVolume(maximum);
    // The mixer keeps the level it was sent: a lowered one goes to it.
    if (lowered)
        sendMessage(Op::Level, num, -1);
}

void HomeWindow::onFxText(int value, int CH)
{
    qCDebug(lcWindows) << "测试文本" << value << CH;
    // The parameter CH hides the channel type of the same name within this method. Numbers 9 and
    // 10 become effects 0 and 1; others are ignored.
    const int fx = CH - ChannelTraits::of(FX)->base;
    if (fx >= 0 && fx < effects.size())
        effects.at(fx)->setText(value);
}

NewVumeter1 *HomeWindow::getLevel_1_Object(int num) const
{
    NewVumeter1 *const meters[] = {
        ui->widget_LEV_1, ui->widget_LEV_2, ui->widget_LEV_3,
        ui->widget_LEV_4, ui->widget_LEV_5, ui->widget_LEV_6,
    };
    NewVumeter1 *const outMeters[] = {
        ui->widget_OUT_1, ui->widget_OUT_2, ui->widget_OUT_3,
        ui->widget_OUT_4, ui->widget_OUT_5, ui->widget_OUT_6,
    };
    // The owning type picks the array and its base gives the position: 13 belongs to AUX with base
    // 11, hence widget_OUT_3. Numbers of the other types are logged and give nullptr.
    const ChannelTraits *traits = ChannelTraits::ofNumber(num);
    if (traits && traits->type == CH)
        return meters[num - traits->base];
    if (traits && traits->type == AUX)
        return outMeters[num - traits->base];
    qCDebug(lcWindows) << __FILE__ << __LINE__ << "HomeWindow::getLevel_1_Object Error" << num;
    return nullptr;
}

NewVumeter2 *HomeWindow::getLevel_2_Object(int num) const
{
    // Relies on stereo, digitals and effects having consecutive numbers from the stereo base on:
    // with base 6, number 8 gives meters[2], the second digital. The main output lies beyond the
    // outputs and is looked up separately.
    NewVumeter2 *const meters[] = {
        ui->widget_LEV_ST1, ui->widget_LEV_DIG_1, ui->widget_LEV_DIG_2,
        ui->widget_LEV_FX1, ui->widget_LEV_FX2,
    };
    const int first = ChannelTraits::of(ST)->base;
    if (num >= first && num < first + int(std::size(meters)))
        return meters[num - first];
    if (num == ChannelTraits::of(MAIN)->base)
        return ui->widget_LEV_MAIN;
    qCDebug(lcWindows) << __FILE__ << __LINE__ << "HomeWindow::getLevel_2_Object Error" << num;
    return nullptr;
}

QFrame *HomeWindow::getLinkFrameObj(int pair) const
{
    QFrame *const frames[] = {ui->frame_Link_1, ui->frame_Link_2, ui->frame_Link_3};
    if (pair >= 0 && pair <= 2)
        return frames[pair];
    qCDebug(lcWindows) << __FILE__ << __LINE__ << "HomeWindow::getLinkFrameObj Error" << pair;
    return nullptr;
}

void HomeWindow::showLinkFrames()
{
    for (int pair = 0; pair < 3; ++pair) {
        QFrame *frame = getLinkFrameObj(pair);
        // Pair 1 stands for inputs 2 and 3, and counts as linked only if the partner of 2 is 3.
        const bool linked = AllData::linkedPartner(2 * pair) == 2 * pair + 1;
        StyleSheet::apply(frame, QLatin1Char('#') + frame->objectName()
                                     + QLatin1String(linked ? kFrameLinked : kFrameUnlinked));
    }
}

void HomeWindow::showLinkTexts()
{
    // The placeholders stay outside tr, so a translation cannot lose them.
    const QString pattern = tr("通道") + QStringLiteral("%1") + tr("<联调>") + tr("通道") + QStringLiteral("%2");
    QToolButton *const buttons[] = {
        ui->toolButton_Link1, ui->toolButton_Link2, ui->toolButton_Link3,
        ui->toolButton_Link4, ui->toolButton_Link5, ui->toolButton_Link6,
    };
    for (int n = 0; n < 6; ++n) {
        // The integer division gives both buttons of a pair the same text.
        const int first = 3 + 2 * (n / 2);
        buttons[n]->setText(pattern.arg(first).arg(first + 1));
    }
}

void HomeWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // A QWidget subclass has to draw PE_Widget itself for a style sheet's background and border to
    // appear on it.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
