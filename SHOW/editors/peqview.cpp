/*
 * Edits the EQ bands of one channel and keeps three views of them in step: the channel's record,
 * the controls of each band and the response chart. setChannel() fixes the band count and lets the
 * base class run load(), which fills controls and chart from the record. A user's edit then
 * reaches one handler, which checks it, writes the record, updates the other views and sends a
 * message naming the band. Reset differs: it rewrites the whole EQ block and sends it as a block,
 * for a linked partner too. Since filling controls also fires their signals, handlers rely on
 * isLoading(), isModified() or qChanged to recognise real edits.
 */
#include "SHOW/editors/peqview.h"
#include "ui_peqview.h"

#include "SHOW/editors/eqrecord.h"
#include "SHOW/strips/stripdisplay.h"
#include "link/successreport.h"
#include "share/commandset.h"
#include "share/logging.h"
#include "share/ops.h"
#include "widgets/cs_slider.h"
#include "widgets/ddoublespinbox.h"
#include "widgets/numberentry.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const ChannelTitleRule kTitle = {"PeqView", "均衡器  ", "", true, "均衡器 立体", false};

// The form has to hold one set of controls for each number from 1 to this count, because the
// constructor uses every lookup result unchecked.
constexpr int kBands = ChannelTraits::MaxEqBands;
constexpr int kMinHz = 20;
constexpr int kMaxHz = 20000;
// Limits for a typed gain. The entry's validator admits -99 to 99, so a typed 30 is cut to 18
// instead of being refused.
constexpr float kMinDb = -18;
constexpr float kMaxDb = 18;
// Written for "on"; when read, any value other than 0 counts as on.
constexpr int kEqOn = 127;
constexpr int kEqOff = 0;

// By stored type; a channel type offers the first ChannelTraits::eqTypes.
const char *const kTypeNames[] = {
    QT_TRANSLATE_NOOP("QLabel", "PEQ"),     QT_TRANSLATE_NOOP("QLabel", "低架"),
    QT_TRANSLATE_NOOP("QLabel", "高架"),    QT_TRANSLATE_NOOP("QLabel", "全通90°"),
    QT_TRANSLATE_NOOP("QLabel", "全通180°"),
};

// What Reset writes into the bands of the EQ block: 0 dB, one Q, these
// frequencies. Band types and the EQ switch stay as they are.
struct DefaultBands {
    // Selects the row by block size and says how many entries of frequency are used; the rest stay
    // 0 and are not written.
    int count;
    // In tenths, as stored in bandQ: 6 stands for a Q of 0.6, 10 for 1.0.
    int qIndex;
    int frequency[kBands];
};
constexpr int kZeroDbGain = 180;
constexpr DefaultBands kDefaults[] = {
    {5, 6, {100, 330, 1000, 3300, 10000}},
    {15, 10, {20, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000}},
};

// Needs an exact match of the block size. For another size the result is null and Reset leaves the
// record's values alone.
const DefaultBands *defaultsFor(int blockBands)
{
    for (const DefaultBands &d : kDefaults) {
        if (d.count == blockBands)
            return &d;
    }
    return nullptr;
}

// Changes the record only; the caller has to reload the controls and send the block afterwards.
void writeDefaults(const DefaultBands &d, ChannelData *record)
{
    for (int b = 0; b < d.count; ++b) {
        record->bandGain[b] = kZeroDbGain;
        record->bandQ[b] = static_cast<quint8>(d.qIndex);
        record->bandFreq[b] = d.frequency[b];
    }
}

// Fixed notation with one decimal, so 0 gives "0.0" and -3 gives "-3.0".
QString dbText(float db)
{
    return QString::number(static_cast<double>(db), 'f', 1);
}

} // namespace

PeqView::PeqView(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::PeqView)
{
    ui->setupUi(this);
    ui->toolButton_Reset->setText(tr("重置"));
    ui->toolButton_Reset->setStyleSheet(QLatin1String(AllData::OffStyle));

    // Widgets are found by object name, numbered from 1 while bands count from 0: band 0 takes
    // adjust_1 and verticalSlider_G1. Renaming one in the form breaks the lookup without a compile
    // error.
    for (int b = 0; b < kBands; ++b) {
        const int n = b + 1;
        Band &band = bands[b];
        band.column = findChild<QWidget *>(QStringLiteral("adjust_%1").arg(n));
        band.slider = findChild<CS_Slider *>(QStringLiteral("verticalSlider_G%1").arg(n));
        band.type = findChild<QComboBox *>(QStringLiteral("comboBox_PEQ_TYPE%1").arg(n));
        band.gain = findChild<QLineEdit *>(QStringLiteral("lineEdit_Gain%1").arg(n));
        band.frequency = findChild<QLineEdit *>(QStringLiteral("lineEdit_F%1").arg(n));
        band.q = findChild<DDoubleSpinBox *>(QStringLiteral("doubleSpinBox_Q%1").arg(n));
        band.qChanged = false;

        auto *gainRule = new QDoubleValidator(-99, 99, 1);
        // Standard notation keeps exponents such as 1e1 out of the entry.
        gainRule->setNotation(QDoubleValidator::StandardNotation);
        new NumberEntry(band.gain, gainRule);
        NumberEntry::forWholeNumber(band.frequency);
        band.type->installEventFilter(this);

        // An entry or Q box reports a finished edit also when it only loses
        // the focus; the slots act on changed values only.
        connect(band.slider, &CS_Slider::sliderMoved, this, [this, b] { onSliderValue_Gain(b); });
        connect(band.frequency, &QLineEdit::editingFinished, this, [this, b] { onEditValue_Freq(b); });
        connect(band.gain, &QLineEdit::editingFinished, this, [this, b] { onEditValue_Gain(b); });
        connect(band.type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, b] { onComboBoxChange(b); });
        // A new Q is only noted here; storing and sending wait for editingFinished, so the
        // intermediate values of typing are not sent.
        connect(band.q, QOverload<double>::of(&DDoubleSpinBox::valueChanged), this,
                [this, b] { bands[b].qChanged = true; });
        connect(band.q, &DDoubleSpinBox::editingFinished, this, [this, b] { onDoubleSpinBoxValueChange(b); });
    }
    connect(ui->chartView, &Chartview::valueChange, this, &PeqView::EQ_ValueChange);
}

PeqView::~PeqView()
{
    // An entry that loses the focus while the window goes reports a finished edit.
    for (const Band &band : bands) {
        // The lambdas were connected with this as context, so disconnecting by receiver removes
        // them. It has to happen before ui is deleted: the child widgets live on until the base
        // destructor, and the handlers use ui.
        band.gain->disconnect(this);
        band.frequency->disconnect(this);
        band.q->disconnect(this);
    }
    delete ui;
}

void PeqView::setChannel(ChannelId channel, int bandCount)
{
    // Checked before m_bandCount changes, because that count still belongs to the channel on show
    // if the new one is refused.
    if (!accepts(channel)) {
        qCWarning(lcWindows) << "PeqView: channel" << Qt::hex << channel << "has no EQ; not shown";
        return;
    }
    if (bandCount < 0 || bandCount > kBands)
        qCWarning(lcWindows) << "PeqView: band count" << bandCount << "limited to 0.." << kBands;
    // Set before showChannel(), whose load() already reads it. A count of 20 becomes 15, -1
    // becomes 0, and with 0 no band column is visible.
    m_bandCount = qBound(0, bandCount, kBands);
    showChannel(channel);
}

void PeqView::load()
{
    const ChannelData *r = record();
    if (!r)
        return;
    // A list that offers the channel's types already is not filled again:
    // filling it repaints it.
    const int types = ChannelTraits::of(channelIdType(channel()))->eqTypes;
    for (Band &band : bands) {
        // Comparing the count is enough: every list is a leading part of kTypeNames, so equal
        // length means equal entries.
        if (band.type->count() != types) {
            band.type->clear();
            for (int t = 0; t < types; ++t)
                band.type->addItem(QCoreApplication::translate("QLabel", kTypeNames[t]));
        }
        band.type->setVisible(types > 0);
    }
    for (int b = 0; b < m_bandCount; ++b) {
        const Band &band = bands[b];
        const int position = EqRecord::gainPosition(*r, b);
        // setText() also clears the entry's modified flag, so a later loss of focus is not taken
        // for an edit.
        band.gain->setText(dbText(AllData::gainToDb(position)));
        band.frequency->setText(QString::number(r->bandFreq[b]));
        showQ(b, r->bandQ[b]);
        band.slider->setValue(position);
        // A stored type beyond the list leaves no entry current; the record keeps its number.
        band.type->setCurrentIndex(r->bandType[b]);
        band.gain->setReadOnly(!EqRecord::hasGain(*r, b));
    }
    showEqSwitch(r->eqOn != 0);
    // Runs over all columns, not just the shown ones, so that those left from a channel with more
    // bands disappear.
    for (int b = 0; b < kBands; ++b)
        bands[b].column->setVisible(b < m_bandCount);
    EqRecord::showOnChart(ui->chartView, EqRecord::chartData(*r, m_bandCount), {true, r->eqOn != 0});
}

bool PeqView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Swallowed, because a combo box would otherwise open its list on the press already.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease:
        if (auto *box = qobject_cast<QComboBox *>(watched))
            box->showPopup();
        return false;
    default:
        return EditorWindow::eventFilter(watched, event);
    }
}

// A drag on the chart: the chart already shows the values.
void PeqView::EQ_ValueChange(GEQ_Param Param)
{
    const int b = Param.item();
    ChannelData *r = record();
    if (!r || !isShownBand(b))
        return;
    // The low 16 bits of the id carry the frequency; values up to 20000 fit a qint16, which ends
    // at 32767.
    r->bandFreq[b] = static_cast<qint16>(Param.id & 0xFFFF);
    // Truncated in double: a Q of 1.3 (1.29999995 in single precision) gives 12.
    r->bandQ[b] = static_cast<quint8>(static_cast<int>(static_cast<double>(Param.q) * 10));
    bands[b].frequency->setText(QString::number(r->bandFreq[b]));
    // Shows the stored tenths, not the dragged value: a drag to 1.3 is stored as 12 and appears as
    // 1.2.
    showQ(b, r->bandQ[b]);
    // A band whose type has no gain keeps its stored gain, whatever the drag reports.
    if (EqRecord::hasGain(*r, b)) {
        const int position = AllData::dbToGain(Param.gain);
        r->bandGain[b] = static_cast<qint16>(position);
        bands[b].gain->setText(dbText(Param.gain));
        bands[b].slider->setValue(position);
    }
    sendChange(Op::EqBand, b);
}

void PeqView::on_toolButton_EQ_SW_clicked()
{
    ChannelData *r = record();
    if (!r)
        return;
    r->eqOn = r->eqOn != 0 ? kEqOff : kEqOn;
    showEqSwitch(r->eqOn != 0);
    ui->chartView->setEqOn(r->eqOn != 0);
    sendChange(Op::EqSwitch, EqSub::Switch);
}

void PeqView::onSliderValue_Gain(int num)
{
    ChannelData *r = record();
    if (!r || !isShownBand(num))
        return;
    // Without a gain the slider is put back to the record's position, and nothing is stored or
    // sent.
    if (!EqRecord::hasGain(*r, num)) {
        bands[num].slider->setValue(EqRecord::gainPosition(*r, num));
        return;
    }
    // While sliderMoved is being emitted, a QSlider's value() can still be the old one; the
    // position is already the new one.
    const int position = bands[num].slider->sliderPosition();
    r->bandGain[num] = static_cast<qint16>(position);
    showGain(num, position);
    sendChange(Op::EqBand, num);
}

void PeqView::onEditValue_Freq(int num)
{
    ChannelData *r = record();
    int hz = 0;
    // isModified() tells typed text from a mere loss of focus. Text that yields no frequency
    // within the limits ends here with record and chart untouched.
    if (!r || !isShownBand(num) || !bands[num].frequency->isModified()
        || !NumberEntry::wholeNumber(bands[num].frequency, kMinHz, kMaxHz, &hz))
        return;
    r->bandFreq[num] = hz;
    selectOnChart(num);
    ui->chartView->setSelectedFrequency(static_cast<float>(hz));
    // Rewriting the text normalises it and clears the modified flag, so the focus loss that
    // follows Enter does not send the band twice.
    bands[num].frequency->setText(QString::number(hz));
    sendChange(Op::EqBand, num);
}

void PeqView::onEditValue_Gain(int num)
{
    ChannelData *r = record();
    double typed = 0;
    if (!r || !isShownBand(num) || !EqRecord::hasGain(*r, num) || !bands[num].gain->isModified()
        || !NumberEntry::number(bands[num].gain, &typed))
        return;
    const float db = qBound(kMinDb, float(typed), kMaxDb);
    const int position = AllData::dbToGain(db);
    r->bandGain[num] = static_cast<qint16>(position);
    // The entry is rewritten from the stored position, so it shows the limited gain that was
    // really kept, not the typed text.
    showGain(num, position);
    bands[num].slider->setValue(position);
    sendChange(Op::EqBand, num);
}

void PeqView::on_toolButton_Reset_clicked()
{
    ChannelData *r = record();
    if (!r)
        return;
    // Copied into the lambda below, so the blocks name the channel that was reset even if the
    // window shows another one when it runs.
    const ChannelId resetChannel = channel();
    const quint8 type = channelIdType(resetChannel);
    // A row of AllChData, looked up for channels of type CH only; negative means that there is no
    // partner to reset.
    const int partner = type == CH ? AllData::linkedPartner(getChannelNumber(type, channelIdIndex(resetChannel))) : -1;
    // The defaults follow the block size of the channel type, not m_bandCount, so bands that the
    // window hides are reset as well.
    if (const DefaultBands *defaults = defaultsFor(ChannelTraits::of(type)->eqBlockBands)) {
        writeDefaults(*defaults, r);
        if (partner >= 0)
            writeDefaults(*defaults, &AllData::AllChData[partner]);
    }
    reload();

    // The messages carry only address and block number, so the records have to hold the defaults
    // before this runs.
    const auto sendBlocks = [this, resetChannel, partner] {
        sendBlockFor(resetChannel);
        if (partner >= 0) {
            quint8 partnerType = 0;
            quint8 partnerIndex = 0;
            getChannelAddress(partner, &partnerType, &partnerIndex);
            sendBlockFor(makeChannelId(partnerType, partnerIndex));
        }
    };
    // The box reports that the mixer has taken the blocks.
    SuccessReport::afterAnswer(this, sendBlocks, [this] { showResetDone(); });
}

void PeqView::showResetDone()
{
    QMessageBox box;
    box.setWindowTitle(AllData::Model);
    box.setText(QCoreApplication::translate("QLabel", "完成!"));
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void PeqView::onComboBoxChange(int num)
{
    ChannelData *r = record();
    // Clearing, filling and setting the list in load() fire this slot too; the flag keeps them
    // from being stored as choices.
    if (isLoading() || !r || !isShownBand(num))
        return;
    const int type = bands[num].type->currentIndex();
    if (type < 0 || type == r->bandType[num])
        return;
    r->bandType[num] = static_cast<quint8>(type);
    selectOnChart(num);
    ui->chartView->setBandType(num, type);
    sendChange(Op::EqBandType, num);
    // hasGain() judges by the record, so the new type must be stored before this line.
    bands[num].gain->setReadOnly(!EqRecord::hasGain(*r, num));
}

void PeqView::onDoubleSpinBoxValueChange(int num)
{
    ChannelData *r = record();
    if (isLoading() || !r || !isShownBand(num) || !bands[num].qChanged)
        return;
    // Cleared so that Enter followed by a loss of focus sends the value once.
    bands[num].qChanged = false;
    const float q = static_cast<float>(bands[num].q->value());
    // Rounded, while a chart drag truncates: 1.3 entered here is stored as 13.
    r->bandQ[num] = static_cast<quint8>(qRound(q * 10));
    selectOnChart(num);
    ui->chartView->setSelectedQ(q);
    sendChange(Op::EqBand, num);
}

// Tests against the shown count, not the array size, so a hidden band's controls cannot change the
// record.
bool PeqView::isShownBand(int band) const
{
    return band >= 0 && band < m_bandCount;
}

// Sets the button only; callers pass the state to the chart themselves.
void PeqView::showEqSwitch(bool on)
{
    StripDisplay::showOnOff(ui->toolButton_EQ_SW, on);
}

// Leaves the slider alone: a drag has already moved it, and the entry's handler sets it itself.
void PeqView::showGain(int band, int position)
{
    const float db = AllData::gainToDb(position);
    bands[band].gain->setText(dbText(db));
    selectOnChart(band);
    ui->chartView->setSelectedGain(db);
}

// A spin box repaints on every value set, also on the one it shows.
void PeqView::showQ(int band, int qIndex)
{
    DDoubleSpinBox *box = bands[band].q;
    // A stored Q outside the box's range is shown at the nearer end; the record is not altered.
    const double q = qBound(box->minimum(), qIndex / 10.0, box->maximum());
    if (box->value() != q)
        box->setValue(q);
    // setValue() has just raised the flag through valueChanged. Clearing it here also covers chart
    // drags, where isLoading() is false.
    bands[band].qChanged = false;
}

void PeqView::selectOnChart(int band)
{
    if (ui->chartView->selected() != band)
        ui->chartView->setSelected(band);
}

// Takes its target as an argument, unlike sendChange(), because the linked partner is not the
// channel this window shows.
void PeqView::sendBlockFor(ChannelId target)
{
    MessageCtl msg;
    msg.op = Op::Block;
    msg.type = channelIdType(target);
    msg.index = channelIdIndex(target);
    msg.value = BlockSub::Eq;
    emit sigDataChange(msg);
}
