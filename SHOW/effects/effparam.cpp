/*
 * Puts the effect editor together from the page table: each row becomes an EffectPage kept in
 * m_pages, and its change signals go out through sendChange with the group or mode as value. A
 * stacked widget holds two faces, the parameter tabs and the preset page. load() fills the
 * parameter pages from the channel record, then shows the face named by m_page, which setChannel
 * and a click on the tab bar set.
 */
#include "SHOW/effects/effparam.h"
#include "ui_effparam.h"

#include "SHOW/effects/effectpage.h"
#include "share/logging.h"
#include "share/ops.h"

#include <QTabBar>

namespace {
const ChannelTitleRule kTitle = {"EffParam", "效果数据 ", "", false, nullptr, true};
}

EffParam::EffParam(QWidget *parent)
    : EditorWindow(kTitle, parent)
    , ui(new Ui::EffParam)
{
    ui->setupUi(this);
    for (const EffectPageDesc &desc : EffectPages::all()) {
        auto *page = new EffectPage(desc);
        ui->tabWidget->addTab(page, EffectPages::text(desc.tabText));
        connect(page, &EffectPage::sigGroupChanged, this, [this](int group) { sendChange(Op::FxGroup, group); });
        connect(page, &EffectPage::sigAlgorithmChanged, this, [this](int mode) { sendChange(Op::FxMode, mode); });
        m_pages.append(page);
    }
    // The pages off the tab bar stay built and filled, hidden.
    for (int n = m_pages.size() - 1; n >= 0; --n) {
        // Counting down keeps the tab index equal to n for the tabs still to be checked; counting
        // up, removing tab 1 would turn tab 2 into tab 1. removeTab does not delete the page, so
        // load() goes on filling it through m_pages.
        if (!m_pages.at(n)->desc().inTabBar)
            ui->tabWidget->removeTab(n);
    }
    // Bound here by hand: the preset page has a tabWidget of its own.
    connect(ui->tabWidget, &QTabWidget::tabBarClicked, this, &EffParam::onTabBarClicked);
    connect(ui->page_mode, &EffUserMode::sigDataChange, this, &EffParam::sigDataChange);
    connect(ui->page_mode, &EffUserMode::sigFxText, this, &EffParam::SetText);
    ui->stackedWidget->setCurrentWidget(ui->page_param);
}

EffParam::~EffParam()
{
    delete ui;
}

bool EffParam::accepts(ChannelId channel) const
{
    return EffUserMode::isEffectReturn(channel);
}

void EffParam::setChannel(ChannelId channel, int page)
{
    if (!accepts(channel)) {
        qCWarning(lcWindows) << "EffParam: not an effect return: type" << int(channelIdType(channel)) << "index"
                             << int(channelIdIndex(channel));
        return;
    }
    // Stored before the channel is shown, because load() reads it to choose the face.
    m_page = page;
    showChannel(channel);
}

void EffParam::load()
{
    loadPages();
    qCDebug(lcWindows) << "EffParam: page" << m_page;
    if (m_page == PresetPage) {
        showPresetFace();
    } else {
        // One tab is left: any other page number shows it as it is.
        ui->tabWidget->setCurrentIndex(m_page);
        ui->stackedWidget->setCurrentWidget(ui->page_param);
    }
    showPresetName();
}

void EffParam::loadPages()
{
    ChannelData *r = record();
    for (EffectPage *page : qAsConst(m_pages))
        page->load(r);
}

void EffParam::showPresetFace()
{
    ui->page_mode->setChannel(channel());
    ui->stackedWidget->setCurrentWidget(ui->page_mode);
}

void EffParam::showPresetName()
{
    if (const ChannelData *r = record())
        ui->toolButton_mode->setText(AllData::presetText(r->fxPreset));
}

void EffParam::on_toolButton_mode_clicked()
{
    if (!hasChannel())
        return;
    // Flipping the face leaves m_page alone, so the next load() goes back to the face m_page
    // names.
    if (ui->stackedWidget->currentWidget() == ui->page_mode) {
        loadPages();
        ui->stackedWidget->setCurrentWidget(ui->page_param);
    } else {
        showPresetFace();
    }
}

void EffParam::onTabBarClicked(int index)
{
    // Only what a later refresh shows: -1, beside the tab, is the preset face.
    m_page = index;
    qCDebug(lcWindows) << "EffParam: tab bar" << index;
}

void EffParam::SetText(int value, int CH)
{
    // Shows the number passed in, without reading the record, and hands the signal on to this
    // window's own listeners.
    ui->toolButton_mode->setText(AllData::presetText(value));
    emit sigFxText(value, CH);
}
