/*
 * Edits the compressor bytes of a channel record and draws the resulting curve. The tables below
 * describe the switch and sliders, which DynamicsEditor binds, loads and reports; the knee list is
 * handled here, since it is neither. Changes that affect the curve are written to the record
 * first, because showCurve() reads everything from there.
 */
#include "SHOW/editors/compview.h"
#include "ui_compview.h"

#include "share/commandset.h"
#include "share/ops.h"

#include <QEvent>

#include <iterator>

namespace {
const ChannelTitleRule kTitle = {"CompView", "压限器  ", "", true, "压限器 线路1/2", true};

// Attack and release leave the curve alone, as showCurve() passes neither of them to the widget.
const DynamicsSlider kSliders[] = {
    {"startPassSlider", "startlabel", &ChannelData::compAttack, &AllData::attackText, "ms", CompSub::Attack, false},
    {"releasePassSlider", "releaselabel", &ChannelData::compRelease, &AllData::releaseText, "ms", CompSub::Release,
     false},
    {"thresholdPassSlider", "thresholdlabel", &ChannelData::compThreshold, &AllData::thresholdText, "dB",
     CompSub::Threshold, true},
    {"ratioPassSlider", "ratiolabel", &ChannelData::compRatio, &AllData::ratioText, "：1", CompSub::Ratio, true},
    {"gainPassSlider", "gainlabel", &ChannelData::compGain, &AllData::compGainText, "dB", CompSub::Gain, true},
};

const DynamicsControls kControls = {
    ChannelTraits::Comp, "compSwitchButton", &ChannelData::compOn, Op::CompSwitch, DynamicsSub::Switch, true,
    Op::CompParam, kSliders, int(std::size(kSliders)),
};
}

CompView::CompView(QWidget *parent)
    : DynamicsEditor(kTitle, kControls, parent)
    , ui(new Ui::CompView)
{
    ui->setupUi(this);
    // Looks the controls up by object name, so the form has to be built first.
    bindControls();
    ui->compwidget->setBackgroundColor(Qt::transparent);
    ui->compwidget->setGridColor(Qt::white);
    ui->compwidget->setTextColor(Qt::white);
    ui->comboBox->installEventFilter(this);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CompView::onKneeChosen);
}

CompView::~CompView()
{
    delete ui;
}

// The press is swallowed and the release opens the list; the release then still goes on to the
// base class.
bool CompView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->comboBox) {
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease)
            ui->comboBox->showPopup();
    }
    return DynamicsEditor::eventFilter(watched, event);
}

void CompView::load()
{
    DynamicsEditor::load();
    // A byte outside the list shows no knee.
    ui->comboBox->setCurrentIndex(record()->compKnee);
}

// Needs a current record; the change handlers return before this call when there is none.
void CompView::showCurve()
{
    const ChannelData *rec = record();
    ui->compwidget->setParams(rec->compThreshold, rec->compRatio, rec->compOn, AllData::kneeWidth(rec->compKnee),
                              AllData::compGainValue(rec->compGain));
}

void CompView::onKneeChosen(int index)
{
    ChannelData *rec = record();
    // Filling the list during a load and an index of -1 for an unknown knee byte both end here, so
    // neither overwrites the record.
    if (isLoading() || !rec || index < 0)
        return;
    rec->compKnee = static_cast<quint8>(index);
    showCurve();
    sendChange(Op::CompParam, CompSub::Knee);
}
