/*
 * Edits the corner frequency and type of a channel's two cut filters and keeps four views of each
 * corner in step: record, entry, slider and chart. A chart drag, a slider move and a typed number
 * each take their own path, but all go through storeFrequency() and end in sendChange(). The chart
 * converts between slider positions and hertz, so it must hold the current model before a slider
 * is placed from it. kCuts and cuts are both indexed by Which.
 */
#include "SHOW/editors/lhpassview.h"
#include "ui_lhpassview.h"

#include "SHOW/editors/eqrecord.h"
#include "share/commandset.h"
#include "share/logging.h"
#include "share/ops.h"
#include "widgets/cs_slider.h"
#include "widgets/dlistview.h"
#include "widgets/itemdelegate.h"
#include "widgets/numberentry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const ChannelTitleRule kTitle = {"LHPassView", "均衡器高低通  ", "", true, "均衡器高低通 线路1/2", false};

// These limits apply to typed numbers; drags and slider moves take their frequency from the chart.
constexpr int kMinHz = 20;
constexpr int kMaxHz = 20000;

const char *const kPopupStyle =
    "QListView{border:1px solid rgb(0, 160, 230); background-color: rgba(0, 160, 230,230);color:rgb(255,255,255)}";

// One cut filter: its chart item, record fields, messages and label. The
// record is packed, so its corner frequency is reached by name, not by a
// member pointer.
struct CutFilter {
    int chartItem;
    qint32 (*frequency)(const ChannelData &);
    void (*setFrequency)(ChannelData &, qint32);
    quint8 ChannelData::*type;
    qint16 frequencyOp;
    int dragValue;   // message value of a chart drag; the slider and the entry send -1
    qint16 typeOp;
    int typeValue;
    // Only marked for translation here; load() translates it with tr().
    const char *label;
};

const CutFilter kCuts[2] = {
    {Chartview::LowCutItem, [](const ChannelData &r) -> qint32 { return r.lowCutFreq; },
     [](ChannelData &r, qint32 hz) { r.lowCutFreq = hz; }, &ChannelData::lowCutType, Op::LowCutFreq,
     EqSub::LowCutFreq, Op::LowCutType, EqSub::LowCutType, QT_TRANSLATE_NOOP("LHPassView", "低切(Hz):")},
    {Chartview::HighCutItem, [](const ChannelData &r) -> qint32 { return r.highCutFreq; },
     [](ChannelData &r, qint32 hz) { r.highCutFreq = hz; }, &ChannelData::highCutType, Op::HighCutFreq,
     EqSub::HighCutFreq, Op::HighCutType, EqSub::HighCutType, QT_TRANSLATE_NOOP("LHPassView", "高切(Hz):")},
};

} // namespace

LHPassView::LHPassView(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::LHPassView)
{
    // Also connects the on_object_signal slots by name, so renaming a combo box or slider in the
    // form silently cuts off its slot.
    ui->setupUi(this);
    cuts[Low] = {ui->label_LCut, ui->lineEdit_LF, ui->comboBox_L_T, ui->slider_L_F};
    cuts[High] = {ui->label_HCut, ui->lineEdit_HF, ui->comboBox_H_T, ui->slider_H_F};

    for (const CutControls &cut : cuts) {
        auto *view = new DListView(cut.type);
        cut.type->setView(view);
        // setView() has moved the view into the combo box's popup container, so its parent is now
        // the window to restyle; before that call it would be the combo box.
        QWidget *popup = view->parentWidget();
        popup->setAttribute(Qt::WA_TranslucentBackground);
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        view->setStyleSheet(QLatin1String(kPopupStyle));
        auto *delegate = new ItemDelegate;
        // A view does not own its item delegate; the parent makes sure it is deleted along with
        // the view.
        delegate->setParent(view);
        view->setItemDelegate(delegate);
    }

    connect(ui->chartWidget, &Chartview::valueChange, this, &LHPassView::EQ_ValueChange);
    connect(ui->chartWidget, &Chartview::sizeChange, this, &LHPassView::onEqSizeChange);
    for (const CutControls &cut : cuts)
        NumberEntry::forWholeNumber(cut.entry);
    connect(ui->lineEdit_LF, &QLineEdit::editingFinished, this, [this] { onEditValue_Freq(Low); });
    connect(ui->lineEdit_HF, &QLineEdit::editingFinished, this, [this] { onEditValue_Freq(High); });
}

LHPassView::~LHPassView()
{
    // An entry that loses the focus while the window goes reports a finished edit.
    for (const CutControls &cut : cuts)
        cut.entry->disconnect(this);
    delete ui;
}

void LHPassView::setChannel(ChannelId channel, int pointCount)
{
    // Checked first, so that a refused channel leaves the band count of the channel on show
    // untouched.
    if (!accepts(channel)) {
        qCWarning(lcWindows) << "LHPassView: channel" << Qt::hex << channel << "has no cut filters; not shown";
        return;
    }
    if (pointCount < 0 || pointCount > ChannelTraits::MaxEqBands)
        qCWarning(lcWindows) << "LHPassView: point count" << pointCount << "limited to 0.." << ChannelTraits::MaxEqBands;
    // Set before showChannel(), because load() builds the chart from it. A count of -1 becomes 0.
    m_pointCount = qBound(0, pointCount, static_cast<int>(ChannelTraits::MaxEqBands));
    showChannel(channel);
}

void LHPassView::load()
{
    const ChannelData *r = record();
    if (!r)
        return;
    for (int which : {Low, High}) {
        const CutFilter &cut = kCuts[which];
        cuts[which].label->setText(tr(cut.label));
        cuts[which].entry->setText(QString::number(cut.frequency(*r)));
    }
    for (int which : {Low, High})
        cuts[which].type->setCurrentIndex(r->*kCuts[which].type);
    // Band handles and curves are off, and the response is drawn as switched on whatever the
    // channel's own EQ switch says.
    EqRecord::showOnChart(ui->chartWidget, EqRecord::chartData(*r, m_pointCount), {false, true});
    // Comes after the chart has its new model, from which the slider positions are computed.
    showSliders();
}

// The chart already shows the dragged corner, so just the record, the entry and the slider follow.
// Items other than the two cut handles match neither row and are ignored.
void LHPassView::EQ_ValueChange(GEQ_Param p)
{
    for (int which : {Low, High}) {
        const CutFilter &cut = kCuts[which];
        if (p.item() != cut.chartItem || !record())
            continue;
        storeFrequency(static_cast<Which>(which), p.frequency());
        cuts[which].slider->setValue(ui->chartWidget->cutSliderPosition(which));
        sendChange(cut.frequencyOp, cut.dragValue);
    }
}

void LHPassView::on_comboBox_L_T_currentIndexChanged(int index)
{
    typeChosen(Low, index);
}

void LHPassView::on_comboBox_H_T_currentIndexChanged(int index)
{
    typeChosen(High, index);
}

void LHPassView::on_slider_L_F_sliderMoved(int position)
{
    sliderMoved(Low, position);
}

void LHPassView::on_slider_H_F_sliderMoved(int position)
{
    sliderMoved(High, position);
}

// Slider positions come from the chart, so they are worked out again when its size changes.
void LHPassView::onEqSizeChange()
{
    showSliders();
}

void LHPassView::onEditValue_Freq(int id)
{
    // The check comes before the cast, since any other id would index past the two-element tables.
    if (id == Low || id == High)
        frequencyEntered(static_cast<Which>(id));
}

// A list that shows no item (a stored type it does not offer) is no choice,
// nor is the list following the record that the window shows.
void LHPassView::typeChosen(Which which, int index)
{
    ChannelData *r = record();
    if (isLoading() || !r || index < 0)
        return;
    const CutFilter &cut = kCuts[which];
    r->*cut.type = static_cast<quint8>(index);
    // The chart has a separate setter for each cut's type, unlike the corner frequency, where one
    // setter takes the cut as an argument.
    if (which == Low)
        ui->chartWidget->setLowCutType(index);
    else
        ui->chartWidget->setHighCutType(index);
    sendChange(cut.typeOp, cut.typeValue);
}

void LHPassView::sliderMoved(Which which, int position)
{
    if (!record())
        return;
    selectOnChart(which);
    // A slider position is not a frequency; the chart converts it for this cut.
    storeFrequency(which, ui->chartWidget->sliderToCutFrequency(which, position));
    sendChange(kCuts[which].frequencyOp);
}

// The typed number of hertz, rounded to a whole one and clamped. Only typed
// text counts: an entry that merely loses the focus (when the window opens,
// or after Return) also reports a finished edit.
void LHPassView::frequencyEntered(Which which)
{
    // Text that yields no number leaves record, chart and slider as they were, and nothing is
    // sent. An entry of 30000 is stored and sent as 20000.
    int hz = 0;
    if (!record() || !cuts[which].entry->isModified()
        || !NumberEntry::wholeNumber(cuts[which].entry, kMinHz, kMaxHz, &hz))
        return;
    selectOnChart(which);
    storeFrequency(which, hz);
    ui->chartWidget->setCutFrequency(which, hz);
    // Placed last, as the position is read back from the chart after its corner has changed.
    cuts[which].slider->setValue(ui->chartWidget->cutSliderPosition(which));
    sendChange(kCuts[which].frequencyOp);
}

void LHPassView::selectOnChart(Which which)
{
    // Skips the call when the right handle is already selected.
    if (ui->chartWidget->selected() != kCuts[which].chartItem)
        ui->chartWidget->setSelected(kCuts[which].chartItem);
}

// Callers make sure that there is a record.
void LHPassView::storeFrequency(Which which, int hz)
{
    kCuts[which].setFrequency(*record(), hz);
    // setText() also clears the entry's modified flag, so the second finished edit, when the focus
    // leaves after Return, is ignored by frequencyEntered().
    cuts[which].entry->setText(QString::number(hz));
}

void LHPassView::showSliders()
{
    for (int which : {High, Low})
        cuts[which].slider->setValue(ui->chartWidget->cutSliderPosition(which));
}
