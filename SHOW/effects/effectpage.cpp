/*
 * Builds a page of sliders, radio buttons and an algorithm list from a constant description and
 * ties each control to a byte of a channel record. The boxes are built first, since the other
 * steps place their widgets in the boxes' grids by number. load() selects the record and shows its
 * bytes; the handlers write into that same record and then emit a signal. Before a record is
 * loaded, they do nothing. Description and record are not copied, so both must outlive their use
 * here.
 */
#include "SHOW/effects/effectpage.h"

#include "share/alldata.h"
#include "widgets/cs_slider.h"
#include "widgets/dslider.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const char *const kPageStyle =
    "QGroupBox{border: 1px solid rgb(100, 100, 100); border-radius: 3px; margin-top: 2ex;}"
    "QGroupBox::title{subcontrol-origin: margin; subcontrol-position: top center; color: rgb(150, 150, 150);}";
const char *const kLabelStyle = "background-color: rgba(211, 211, 211, 0);";
const char *const kSelectorStyle = "QComboBox{background-color: rgb(50, 50, 50); color: rgb(200, 200, 200);}";
constexpr int kBoxPointSize = 10;
constexpr int kSelectorPointSize = 10;
const QSize kTitleMaximum(80, 20);
const QSize kValueSize(100, 20);
const QSize kSliderMinimum(100, 20);
const QSize kSliderMaximum(210, 20);
const QSize kSelectorSize(140, 30);
// Shown until the first record arrives.
const char *const kInitialValueText = "100Hz";
constexpr char kEnabled = '1';

// A parameter without a text function shows the plain number, so byte 64 reads "64".
QString valueText(const EffectParamDesc &param, int byte)
{
    return param.text ? param.text(byte) : QString::number(byte);
}
}

EffectPage::EffectPage(const EffectPageDesc &desc, QWidget *parent)
    : QWidget(parent)
    , m_desc(desc)
{
    setObjectName(QLatin1String(desc.name));
    setStyleSheet(QLatin1String(kPageStyle));
    buildBoxes();
    buildParams();
    buildChoices();
    buildSelector();
}

const EffectPageDesc &EffectPage::desc() const
{
    return m_desc;
}

void EffectPage::buildBoxes()
{
    QFont boxFont = font();
    boxFont.setPointSize(kBoxPointSize);
    for (const EffectBoxDesc &desc : m_desc.boxes) {
        auto *box = new QGroupBox(EffectPages::text(desc.title), this);
        box->setObjectName(QLatin1String(desc.name));
        box->setFont(boxFont);
        // A box on the page has fixed coordinates; any other goes into the grid of its parent,
        // which must therefore stand earlier in the table.
        if (desc.parent == EffectBoxDesc::OnPage) {
            box->setGeometry(desc.x, desc.y, desc.width, desc.height);
        } else {
            // Height 0 leaves the height to the layout.
            if (desc.height > 0)
                box->setFixedHeight(desc.height);
            m_grids.at(desc.parent)->addWidget(box, desc.row, desc.column, desc.rowSpan, 1);
        }
        auto *grid = new QGridLayout(box);
        // A negative first margin stands for all four and keeps the layout's own margins.
        if (desc.margins[0] >= 0)
            grid->setContentsMargins(desc.margins[0], desc.margins[1], desc.margins[2], desc.margins[3]);
        // One grid per box in table order, so a box number in the description is also the index
        // here.
        m_grids.append(grid);
    }
}

void EffectPage::buildParams()
{
    for (int n = 0; n < m_desc.params.count; ++n) {
        const EffectParamDesc &desc = m_desc.params[n];
        const QString stem = QStringLiteral("label_") + QLatin1String(desc.label);

        auto *title = new QLabel(EffectPages::text(desc.title));
        title->setObjectName(stem + QStringLiteral("_T"));
        title->setMaximumSize(kTitleMaximum);
        title->setStyleSheet(QLatin1String(kLabelStyle));
        auto *value = new QLabel(QLatin1String(kInitialValueText));
        value->setObjectName(stem + QStringLiteral("_V"));
        value->setFixedSize(kValueSize);
        value->setStyleSheet(QLatin1String(kLabelStyle));

        // The cast gives both branches a common pointer type, as the two slider classes differ.
        QSlider *slider = m_desc.sliders == EffectPageDesc::Tick ? static_cast<QSlider *>(new DSlider)
                                                                 : new CS_Slider;
        slider->setObjectName(QLatin1String(desc.slider));
        slider->setOrientation(Qt::Horizontal);
        slider->setMinimumSize(kSliderMinimum);
        slider->setMaximumSize(kSliderMaximum);
        slider->setFocusPolicy(Qt::WheelFocus);
        slider->setRange(desc.minimum, desc.maximum);
        slider->setPageStep(1);
        // n indexes both the description's parameters and m_params. A QSlider at rest emits no
        // sliderMoved for setValue(), so showing a record does not come back as an edit.
        connect(slider, &QSlider::sliderMoved, this, [this, n](int position) { onSliderMoved(n, position); });

        auto *labels = new QHBoxLayout;
        labels->addWidget(title);
        labels->addWidget(value);
        auto *column = new QVBoxLayout;
        column->addLayout(labels);
        column->addWidget(slider);
        m_grids.at(desc.box)->addLayout(column, desc.row, desc.column);
        m_params.append({slider, value});
    }
}

void EffectPage::buildChoices()
{
    if (!m_desc.choices)
        return;
    m_choices = new QButtonGroup(this);
    for (const EffectChoiceDesc &desc : m_desc.choices->buttons) {
        auto *button = new QRadioButton(EffectPages::text(desc.text));
        button->setObjectName(QLatin1String(desc.name));
        m_grids.at(m_desc.choices->box)->addWidget(button, desc.row, desc.column);
        // The button's id is the byte value it stands for, which lets load() find the button from
        // the stored byte.
        m_choices->addButton(button, desc.value);
    }
    // idClicked follows clicks only; setChecked() in load() does not trigger it.
    connect(m_choices, &QButtonGroup::idClicked, this, &EffectPage::onChoiceClicked);
}

void EffectPage::buildSelector()
{
    const EffectSelectorDesc *desc = m_desc.selector;
    if (!desc)
        return;
    m_selector = new QComboBox(this);
    m_selector->setObjectName(QLatin1String(desc->name));
    m_selector->move(desc->x, desc->y);
    m_selector->setFixedSize(kSelectorSize);
    QFont selectorFont = m_selector->font();
    selectorFont.setPointSize(kSelectorPointSize);
    m_selector->setFont(selectorFont);
    m_selector->setFocusPolicy(Qt::StrongFocus);
    m_selector->setStyleSheet(QLatin1String(kSelectorStyle));
    for (const EffectAlgorithmDesc &entry : desc->algorithms)
        m_selector->addItem(EffectPages::text(entry.name));
    // Connected after the list is filled, because adding the first entry already changes the
    // current index.
    connect(m_selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EffectPage::onAlgorithmChosen);
}

void EffectPage::load(ChannelData *record)
{
    // A null record is accepted: the controls keep what they show, and later edits are dropped.
    m_record = record;
    if (!m_record)
        return;
    showParams();
    if (m_choices) {
        // A byte that matches no button leaves the current selection as it is.
        if (QAbstractButton *button = m_choices->button(byteAt(m_desc.choices->byte)))
            button->setChecked(true);
    }
    if (m_selector) {
        // An algorithm byte outside the list leaves no entry chosen.
        const QSignalBlocker quiet(m_selector);
        m_selector->setCurrentIndex(algorithmByte());
        // Called directly, since the blocked signal does not reach onAlgorithmChosen(), which
        // would also overwrite the parameters with defaults.
        enableFor(algorithmByte());
    }
}

void EffectPage::showParams()
{
    for (int n = 0; n < m_params.size(); ++n) {
        const int byte = byteAt(m_desc.params[n].byte);
        m_params[n].value->setText(valueText(m_desc.params[n], byte));
        // Out of range, the slider stands at its nearer end; the byte stays.
        m_params[n].slider->setValue(byte);
    }
}

void EffectPage::onSliderMoved(int param, int position)
{
    if (!m_record)
        return;
    // A reference into the record, so the assignment below stores the value directly.
    quint8 &byte = byteAt(m_desc.params[param].byte);
    byte = static_cast<quint8>(position);
    m_params[param].value->setText(valueText(m_desc.params[param], byte));
    emit sigGroupChanged(m_desc.group);
}

void EffectPage::onChoiceClicked(int value)
{
    if (!m_record)
        return;
    quint8 &byte = byteAt(m_desc.choices->byte);
    // A click on the button already chosen reports nothing.
    if (byte == value)
        return;
    byte = static_cast<quint8>(value);
    emit sigGroupChanged(m_desc.group);
}

void EffectPage::onAlgorithmChosen(int number)
{
    // algorithm() also rejects -1, the index of a list without a choice. Picking the current entry
    // again emits no index change, so adjusted parameters are not reset by it.
    if (!m_record || !algorithm(number))
        return;
    algorithmByte() = static_cast<quint8>(number);
    loadDefaults(number);
    // Must follow loadDefaults(), as it reads the bytes written there.
    showParams();
    enableFor(number);
    emit sigAlgorithmChanged(m_desc.selector->mode);
    // The mixer does not load the defaults itself: the group carries them.
    emit sigGroupChanged(m_desc.group);
}

void EffectPage::enableFor(int number)
{
    const EffectAlgorithmDesc *entry = algorithm(number);
    if (!entry)
        return;
    // The string holds one character per parameter, in table order, and must be at least that
    // long. "00100110" enables the third, sixth and seventh slider and disables the others.
    for (int n = 0; n < m_params.size(); ++n)
        m_params[n].slider->setEnabled(entry->enabled[n] == kEnabled);
}

void EffectPage::loadDefaults(int number)
{
    const EffectAlgorithmDesc *entry = algorithm(number);
    if (!entry)
        return;
    // Defaults pair with parameters by position and also reach disabled sliders. For the first
    // reverb algorithm, the third value, 60, goes to byte 390.
    for (int n = 0; n < m_params.size(); ++n)
        byteAt(m_desc.params[n].byte) = entry->defaults[n];
}

// The one range check for algorithm numbers; a page without a list has no valid number.
const EffectAlgorithmDesc *EffectPage::algorithm(int number) const
{
    if (!m_desc.selector || number < 0 || number >= m_desc.selector->algorithms.count)
        return nullptr;
    return &m_desc.selector->algorithms[number];
}

// Counts bytes from the start of ChannelData, so moving a field in that struct changes what the
// tables address. Needs a loaded record.
quint8 &EffectPage::byteAt(int number) const
{
    return reinterpret_cast<quint8 *>(m_record)[number];
}

// Needs both a record and a selector; callers make sure of them first.
quint8 &EffectPage::algorithmByte() const
{
    return m_record->FxParam.Mode[m_desc.selector->mode];
}
