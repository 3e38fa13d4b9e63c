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

QString valueText(const EffectParamSpec &param, int byte)
{
    return param.text ? param.text(byte) : QString::number(byte);
}
}

EffectPage::EffectPage(const EffectPageSpec &spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(spec)
{
    setObjectName(QLatin1String(spec.name));
    setStyleSheet(QLatin1String(kPageStyle));
    buildBoxes();
    buildParams();
    buildChoices();
    buildSelector();
}

const EffectPageSpec &EffectPage::spec() const
{
    return m_spec;
}

void EffectPage::buildBoxes()
{
    QFont boxFont = font();
    boxFont.setPointSize(kBoxPointSize);
    for (const EffectBoxSpec &spec : m_spec.boxes) {
        auto *box = new QGroupBox(EffectPages::text(spec.title), this);
        box->setObjectName(QLatin1String(spec.name));
        box->setFont(boxFont);
        if (spec.parent == EffectBoxSpec::OnPage) {
            box->setGeometry(spec.x, spec.y, spec.width, spec.height);
        } else {
            if (spec.height > 0)
                box->setFixedHeight(spec.height);
            m_grids.at(spec.parent)->addWidget(box, spec.row, spec.column, spec.rowSpan, 1);
        }
        auto *grid = new QGridLayout(box);
        if (spec.margins[0] >= 0)
            grid->setContentsMargins(spec.margins[0], spec.margins[1], spec.margins[2], spec.margins[3]);
        m_grids.append(grid);
    }
}

void EffectPage::buildParams()
{
    for (int n = 0; n < m_spec.params.count; ++n) {
        const EffectParamSpec &spec = m_spec.params[n];
        const QString stem = QStringLiteral("label_") + QLatin1String(spec.label);

        auto *title = new QLabel(EffectPages::text(spec.title));
        title->setObjectName(stem + QStringLiteral("_T"));
        title->setMaximumSize(kTitleMaximum);
        title->setStyleSheet(QLatin1String(kLabelStyle));
        auto *value = new QLabel(QLatin1String(kInitialValueText));
        value->setObjectName(stem + QStringLiteral("_V"));
        value->setFixedSize(kValueSize);
        value->setStyleSheet(QLatin1String(kLabelStyle));

        QSlider *slider = m_spec.sliders == EffectPageSpec::Tick ? static_cast<QSlider *>(new DSlider)
                                                                 : new CS_Slider;
        slider->setObjectName(QLatin1String(spec.slider));
        slider->setOrientation(Qt::Horizontal);
        slider->setMinimumSize(kSliderMinimum);
        slider->setMaximumSize(kSliderMaximum);
        slider->setFocusPolicy(Qt::WheelFocus);
        slider->setRange(spec.minimum, spec.maximum);
        slider->setPageStep(1);
        connect(slider, &QSlider::sliderMoved, this, [this, n](int position) { onSliderMoved(n, position); });

        auto *labels = new QHBoxLayout;
        labels->addWidget(title);
        labels->addWidget(value);
        auto *column = new QVBoxLayout;
        column->addLayout(labels);
        column->addWidget(slider);
        m_grids.at(spec.box)->addLayout(column, spec.row, spec.column);
        m_params.append({slider, value});
    }
}

void EffectPage::buildChoices()
{
    if (!m_spec.choices)
        return;
    m_choices = new QButtonGroup(this);
    for (const EffectChoiceSpec &spec : m_spec.choices->buttons) {
        auto *button = new QRadioButton(EffectPages::text(spec.text));
        button->setObjectName(QLatin1String(spec.name));
        m_grids.at(m_spec.choices->box)->addWidget(button, spec.row, spec.column);
        m_choices->addButton(button, spec.value);
    }
    connect(m_choices, &QButtonGroup::idClicked, this, &EffectPage::onChoiceClicked);
}

void EffectPage::buildSelector()
{
    const EffectSelectorSpec *spec = m_spec.selector;
    if (!spec)
        return;
    m_selector = new QComboBox(this);
    m_selector->setObjectName(QLatin1String(spec->name));
    m_selector->move(spec->x, spec->y);
    m_selector->setFixedSize(kSelectorSize);
    QFont selectorFont = m_selector->font();
    selectorFont.setPointSize(kSelectorPointSize);
    m_selector->setFont(selectorFont);
    m_selector->setFocusPolicy(Qt::StrongFocus);
    m_selector->setStyleSheet(QLatin1String(kSelectorStyle));
    for (const EffectAlgorithmSpec &entry : spec->algorithms)
        m_selector->addItem(EffectPages::text(entry.name));
    connect(m_selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EffectPage::onAlgorithmChosen);
}

void EffectPage::load(ChannelData *record)
{
    m_record = record;
    if (!m_record)
        return;
    showParams();
    if (m_choices) {
        if (QAbstractButton *button = m_choices->button(byteAt(m_spec.choices->byte)))
            button->setChecked(true);
    }
    if (m_selector) {
        // An algorithm byte outside the list leaves no entry chosen.
        const QSignalBlocker quiet(m_selector);
        m_selector->setCurrentIndex(algorithmByte());
        enableFor(algorithmByte());
    }
}

void EffectPage::showParams()
{
    for (int n = 0; n < m_params.size(); ++n) {
        const int byte = byteAt(m_spec.params[n].byte);
        m_params[n].value->setText(valueText(m_spec.params[n], byte));
        // Out of range, the slider stands at its nearer end; the byte stays.
        m_params[n].slider->setValue(byte);
    }
}

void EffectPage::onSliderMoved(int param, int position)
{
    if (!m_record)
        return;
    quint8 &byte = byteAt(m_spec.params[param].byte);
    byte = static_cast<quint8>(position);
    m_params[param].value->setText(valueText(m_spec.params[param], byte));
    emit sigGroupChanged(m_spec.group);
}

void EffectPage::onChoiceClicked(int value)
{
    if (!m_record)
        return;
    quint8 &byte = byteAt(m_spec.choices->byte);
    if (byte == value)
        return;
    byte = static_cast<quint8>(value);
    emit sigGroupChanged(m_spec.group);
}

void EffectPage::onAlgorithmChosen(int number)
{
    if (!m_record || !algorithm(number))
        return;
    algorithmByte() = static_cast<quint8>(number);
    loadDefaults(number);
    showParams();
    enableFor(number);
    emit sigAlgorithmChanged(m_spec.selector->mode);
}

void EffectPage::enableFor(int number)
{
    const EffectAlgorithmSpec *entry = algorithm(number);
    if (!entry)
        return;
    for (int n = 0; n < m_params.size(); ++n)
        m_params[n].slider->setEnabled(entry->enabled[n] == kEnabled);
}

void EffectPage::loadDefaults(int number)
{
    const EffectAlgorithmSpec *entry = algorithm(number);
    if (!entry)
        return;
    for (int n = 0; n < m_params.size(); ++n)
        byteAt(m_spec.params[n].byte) = entry->defaults[n];
}

const EffectAlgorithmSpec *EffectPage::algorithm(int number) const
{
    if (!m_spec.selector || number < 0 || number >= m_spec.selector->algorithms.count)
        return nullptr;
    return &m_spec.selector->algorithms[number];
}

quint8 &EffectPage::byteAt(int number) const
{
    return reinterpret_cast<quint8 *>(m_record)[number];
}

quint8 &EffectPage::algorithmByte() const
{
    return m_record->FxParam.Mode[m_spec.selector->mode];
}
