/*
 * Builds the main window, with its console page, menus and tool windows, and wires them to the
 * send queue and the link. A request from the console or a menu makes the tool on first use, hands
 * it its channel or data, then places and shows it. The kTools table and the toolWindows array are
 * both indexed by Tool, so one value selects how a tool behaves and its live widgets. Closing a
 * tool only hides it or takes it out of the area; the widgets live on for the next opening.
 */
#include "MAIN/mainwindow.h"
#include "ui_mainwindow.h"

#include "MAIN/exitprompt.h"
#include "SHOW/console/homewindow.h"
#include "SHOW/editors/compview.h"
#include "SHOW/editors/dynamicbasswindows.h"
#include "SHOW/editors/gateview.h"
#include "SHOW/editors/lhpassview.h"
#include "SHOW/editors/peqview.h"
#include "SHOW/effects/effparam.h"
#include "SHOW/networkset.h"
#include "SHOW/routing/copyoutview.h"
#include "SHOW/routing/copywindows.h"
#include "SHOW/routing/maxvolview.h"
#include "SHOW/routing/sendwindows.h"
#include "link/communicationexecute.h"
#include "link/hvsenddatahandle.h"
#include "share/channeltraits.h"
#include "share/inifile.h"
#include "share/linkstate.h"
#include "share/logging.h"
#include "share/refusallog.h"
#include "widgets/qprogressindicator.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <iterator>

float menuPointSize = 0;

namespace {
// Relative to the working directory, so the file read depends on where the program is started.
const QString kIniPath = QStringLiteral("./translations/user.ini");
const QString kIniKey = QStringLiteral("IP");
const QString kDefaultAddress = QStringLiteral("192.168.1.1");
const QString kBackground = QStringLiteral(":/img/image/background.jpg");

ChannelId channelOf(const MessageCtl &ctl)
{
    return makeChannelId(ctl.type, ctl.index);
}

// How an opener sizes a sub-window.
enum class SizeRule { Resize, MinWidthFixedHeight, Fixed, Minimum };
// Pixels, read as the rule says: MinWidthFixedHeight with 850 and 600 lets the window grow wider
// than 850 but pins its height at 600.
struct Placement {
    SizeRule rule;
    int width;
    int height;
};

// What closing a tool window does to its sub-window: it leaves the area
// (the next opening adds it again) or stays in it, hidden.
enum class OnClose { LeaveArea, StayHidden };

// Gives every window class the same factory signature, so that a table row can hold a plain
// function pointer. The window starts without a parent; toolWindow() gives it to its sub-window.
template <class Window>
QWidget *make()
{
    return new Window;
}

template <class Window>
void refreshWindow(QWidget *window)
{
    // The cast is unchecked: a row must name the same class for make and refresh.
    static_cast<Window *>(window)->refresh();
}

struct ToolDesc {
    QWidget *(*make)();
    Placement placement;
    OnClose onClose;
    bool watchSub;                // the close events come from the sub-window (the exit prompt)
    void (*refresh)(QWidget *);   // nullptr: not refreshed with the shown windows
};

// One row per MainWindow::Tool, in its order.
const ToolDesc kTools[] = {
    {make<SendWindows>, {SizeRule::Resize, 680, 340}, OnClose::LeaveArea, false, refreshWindow<SendWindows>},
    {make<GateView>, {SizeRule::Resize, 620, 340}, OnClose::LeaveArea, false, refreshWindow<GateView>},
    {make<CompView>, {SizeRule::Resize, 620, 380}, OnClose::LeaveArea, false, refreshWindow<CompView>},
    {make<PeqView>, {SizeRule::MinWidthFixedHeight, 850, 600}, OnClose::LeaveArea, false, refreshWindow<PeqView>},
    {make<EffParam>, {SizeRule::Fixed, 700, 380}, OnClose::LeaveArea, false, refreshWindow<EffParam>},
    {make<DynamicBassWindows>, {SizeRule::Resize, 300, 260}, OnClose::LeaveArea, false,
     refreshWindow<DynamicBassWindows>},
    {make<CopyWindows>, {SizeRule::Resize, 380, 190}, OnClose::LeaveArea, false, nullptr},
    {make<LHPassView>, {SizeRule::Minimum, 300, 300}, OnClose::LeaveArea, false, refreshWindow<LHPassView>},
    {make<NetworkSet>, {SizeRule::Resize, 310, 200}, OnClose::StayHidden, false, nullptr},
    {make<MaxVolView>, {SizeRule::Resize, 550, 370}, OnClose::StayHidden, false, refreshWindow<MaxVolView>},
    {make<CopyOutView>, {SizeRule::Resize, 630, 200}, OnClose::LeaveArea, false, nullptr},
    {make<exitPrompt>, {SizeRule::MinWidthFixedHeight, 200, 150}, OnClose::StayHidden, true, nullptr},
};

const ToolDesc &descOf(int tool)
{
    return kTools[tool];
}
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    // The sheet is in place before any child exists: each widget is polished
    // once, under it, instead of once more when a late sheet repolishes the
    // whole tree.
    setStyleSheet(QStringLiteral("color: rgb(0,0,0);"));
    ui->setupUi(this);

    mdiArea = new QMdiArea;
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    mdiArea->setBackground(Qt::NoBrush);

    AllData::Version = QStringLiteral("V3.0.9");
    AllData::Model = QStringLiteral("TV6-4");
    AllData::ReleaseDate = QStringLiteral("2023.04.15");
    setWindowTitle(AllData::Model + QLatin1Char(' ') + AllData::Version);

    QFont tipFont = font();
    tipFont.setPointSize(11);
    tipFont.setWeight(QFont::Bold);

    refusedReplies = new RefusalLog(lcShell, QStringLiteral("MainWindow"), this);

    // A child of the main window made after the central widget, and so stacked above it. It is in
    // no layout.
    busyIndicator = new QProgressIndicator(this);
    busyIndicator->setStyleSheet(QStringLiteral("color: rgb(255,255,255);background-color: rgba(0,0,0,200);"));
    busyIndicator->setFont(tipFont);
    busyIndicator->hide();

    tipTimer = new QTimer(this);
    tipTimer->setSingleShot(true);
    // A coarse timer may run out up to 5 % early; a tip lasts its full time.
    tipTimer->setTimerType(Qt::PreciseTimer);
    connect(tipTimer, &QTimer::timeout, this, &MainWindow::onTimeoutTips);

    dspUpdateWatch = new QTimer(this);
    dspUpdateWatch->setSingleShot(true);
    connect(dspUpdateWatch, &QTimer::timeout, this, &MainWindow::onDspUpdateLost);

    // The order counts: createMenus() refreshes the console, which must exist by then, from the
    // values that loadDefaults() sets. updateChargeText() needs the action made by createMenus(),
    // and connectWindows() needs the console.
    createToolWindows();
    loadDefaults();
    createMenus();
    updateChargeText();
    connectWorkers();
    connectWindows();
    // Emitted only after connectWorkers(), since before that the signal has no receiver.
    emit sigDeviceInit();

    exitConfirmed = false;
}

// A sub-window still in the area is the area's descendant; deleting it here detaches it first, so
// the area does not delete it again. Tools that were not opened hold null, which delete ignores.
MainWindow::~MainWindow()
{
    // Sub-windows outside the area have no parent; each takes its window along.
    for (const ToolWindow &entry : toolWindows)
        delete entry.sub;
    delete ui;
}

void MainWindow::createToolWindows()
{
    // A Tool added without a row stops the build; rows in the wrong order do not, and would open
    // the wrong window.
    static_assert(std::size(kTools) == std::size_t(Tool::Count), "one row per tool window");
    // The console is built inside its sub-window, already in the area: its
    // widgets are polished once, under the window's sheet, and not again
    // when a finished page joins the area.
    homeSub = new QMdiSubWindow;
    homeSub->setAttribute(Qt::WA_DeleteOnClose);
    mdiArea->addSubWindow(homeSub);
    homeSub->setWindowFlags(Qt::WindowTitleHint);
    homeWindow = new HomeWindow(homeSub);
    homeSub->setWidget(homeWindow);
    // A scroll area polishes its scroll bars while it is made, before the
    // page's form gives the area its sheet, and a sheet set on a widget not
    // yet polished does not reach children already polished: these few are
    // polished again under the sheets now in place.
    for (QScrollBar *bar : homeWindow->findChildren<QScrollBar *>()) {
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

// Gives the same window on every call. setWidget() makes the sub-window its owner, and the
// sub-window itself has no parent until openSubWindow() adds it to the area.
QWidget *MainWindow::toolWindow(Tool which)
{
    ToolWindow &entry = toolWindows[int(which)];
    if (entry.window)
        return entry.window;
    // Made on first use: a window that was never opened shows nothing, and
    // each opening loads it from the tables.
    entry.window = descOf(int(which)).make();
    entry.sub = new QMdiSubWindow;
    entry.sub->setWidget(entry.window);
    // closeSource() and connectTool() read the entry, so window and sub must both be set before
    // these calls.
    closeSource(which)->installEventFilter(this);
    connectTool(which);
    return entry.window;
}

// Asks without the side effect of toolWindow(), which would make the window.
bool MainWindow::isMade(Tool which) const
{
    return toolWindows[int(which)].window != nullptr;
}

void MainWindow::loadDefaults()
{
    AllData::setStartValues();
    loadTargetAddress();
}

void MainWindow::loadTargetAddress()
{
    QString stored;
    if (!IniFile::readValue(kIniPath, kIniKey, stored)) {
        targetAddress = kDefaultAddress;
        qCWarning(lcShell).noquote() << QStringLiteral("MainWindow: %1 is no regular file: the target address is %2, "
                                                       "and nothing is written there")
                                            .arg(kIniPath, targetAddress);
        return;
    }
    // Kept in canonical form: replies come back under that key, and a part
    // with leading zeros would be read as octal.
    const QString canonical = AllData::canonicalAddress(stored);
    // An empty entry gives the default, an entry for which canonicalAddress() returns nothing is
    // kept as stored, and any other takes its canonical form.
    targetAddress = stored.isEmpty() ? kDefaultAddress : canonical.isEmpty() ? stored : canonical;
    // An entry that is already canonical leaves the file alone; a default or a rewritten one is
    // saved, so the next start reads it unchanged.
    if (targetAddress != stored)
        storeTargetAddress();
}

void MainWindow::storeTargetAddress()
{
    if (!IniFile::writeValue(kIniPath, kIniKey, targetAddress))
        qCWarning(lcShell) << "MainWindow: the target address could not be written to" << kIniPath;
}

// The font is copied when the action is made, so the menu bar must have its font before the first
// call.
QAction *MainWindow::addMenuAction(const QString &text)
{
    QAction *action = menuBar()->addAction(text);
    action->setFont(menuBar()->font());
    return action;
}

void MainWindow::createMenus()
{
    QFont menuFont = menuBar()->font();
    // The cast drops the fraction: 8.25 points become 8.
    menuFont.setPointSize(static_cast<int>(menuPointSize));
    menuBar()->setFont(menuFont);

    connectAction = addMenuAction(tr("&连接"));
    connect(connectAction, &QAction::triggered, this, &MainWindow::onConnect);
    connect(addMenuAction(tr("&目标IP")), &QAction::triggered, this, &MainWindow::onNetworkConfigure);

    QMenu *modeMenu = menuBar()->addMenu(tr("&加载/保存"));
    QMenu *loadMenu = modeMenu->addMenu(tr("&加载"));
    QMenu *saveMenu = modeMenu->addMenu(tr("&保存"));
    loadMenu->setFont(menuFont);
    saveMenu->setFont(menuFont);
    modeMenu->menuAction()->setFont(menuFont);

    auto *loadGroup = new QActionGroup(this);
    auto *saveGroup = new QActionGroup(this);
    loadGroup->setExclusive(true);
    saveGroup->setExclusive(true);
    // Mode n sits at index n - 1 of both lists, which setCurrentMode() counts on.
    for (int n = 1; n <= 10; ++n) {
        QAction *load = loadMenu->addAction(QString::number(n));
        load->setCheckable(true);
        load->setFont(menuFont);
        loadGroup->addAction(load);
        loadModeActions.append(load);

        QAction *save = saveMenu->addAction(QString::number(n));
        save->setCheckable(true);
        save->setFont(menuFont);
        saveGroup->addAction(save);
        saveModeActions.append(save);
    }
    presetAction = loadMenu->addAction(tr("预设模式"));
    presetAction->setFont(menuFont);
    loadFileAction = loadMenu->addAction(tr("电脑..."));
    loadFileAction->setFont(menuFont);
    saveFileAction = saveMenu->addAction(tr("电脑..."));
    saveFileAction->setFont(menuFont);
    // One connection serves the whole menu: QMenu::triggered passes the chosen action, and the
    // slot tells them apart by it.
    connect(loadMenu, &QMenu::triggered, this, &MainWindow::onUserModeLoad);
    connect(saveMenu, &QMenu::triggered, this, &MainWindow::onUserModeSave);

    connect(addMenuAction(tr("&恢复出厂设置")), &QAction::triggered, this, &MainWindow::onRestoreFactory);
    connect(addMenuAction(tr("&固件更新")), &QAction::triggered, this, &MainWindow::onUpdate);
    chargeAction = addMenuAction(tr("充电开"));
    connect(chargeAction, &QAction::triggered, this, &MainWindow::onCheckedChange);
    connect(addMenuAction(tr("设置网络")), &QAction::triggered, this, &MainWindow::onSetNetwork);
    connect(addMenuAction(tr("最大音量")), &QAction::triggered, this, &MainWindow::onSetMaxVol);
    connect(addMenuAction(tr("&关于")), &QAction::triggered, this, &MainWindow::about);

    homeSub->setGeometry(0, 0, 1280, 800);
    homeWindow->refreshAll();
}

void MainWindow::connectWorkers()
{
    HVSendDatahandle *queue = HVSendDatahandle::getInstance();
    auto *link = communication::CommunicationExecute::getInstance();

    // The send queue is guarded by its own lock: a request joins it at once
    // from the GUI thread, and only the link thread is woken to write it.
    connect(this, &MainWindow::sigDisposeData, queue, &HVSendDatahandle::onDisposeData, Qt::DirectConnection);
    connect(queue, &HVSendDatahandle::sigUpdateWrite,
            link, &communication::CommunicationExecute::onUpdateWrite);
    // With the default connection type these slots run in this window's thread even when the link
    // emits from its own, so they may touch widgets and tables shown here.
    connect(link, &communication::CommunicationExecute::sigReadyRead, this, &MainWindow::onReadyRead);
    connect(link, &communication::CommunicationExecute::sigDeviceStatus, this, &MainWindow::onDeviceStatus);
    connect(link, &communication::CommunicationExecute::sigWriteTimeout, this, &MainWindow::onWriteTimeout);
    // An answer may be what leaves the queue empty, the moment at which an outdated dump can be
    // asked for again.
    connect(link, &communication::CommunicationExecute::sigAnswered, this, &MainWindow::askForDumpAgainWhenIdle);
    connect(this, QOverload<>::of(&MainWindow::sigDeviceInit),
            link, QOverload<>::of(&communication::CommunicationExecute::onDeviceInit));
    connect(this, QOverload<QString, int>::of(&MainWindow::sigDeviceInit),
            link, QOverload<QString, int>::of(&communication::CommunicationExecute::onDeviceInit));
    connect(this, &MainWindow::sigCloseDevice, link, &communication::CommunicationExecute::Close);
}

void MainWindow::connectWindows()
{
    connect(homeWindow, &HomeWindow::sigSendWind, this, &MainWindow::onSendWind);
    connect(homeWindow, &HomeWindow::sigGateWind, this, &MainWindow::onGateWind);
    connect(homeWindow, &HomeWindow::sigCompWind, this, &MainWindow::onCompWind);
    connect(homeWindow, &HomeWindow::sigPeqWind, this, &MainWindow::onPeqWind);
    connect(homeWindow, &HomeWindow::sigFxParamWind, this, &MainWindow::onFxParamWind);
    connect(homeWindow, &HomeWindow::sigDynamicBassWind, this, &MainWindow::onDynamicBassWind);
    connect(homeWindow, &HomeWindow::sigCopyWind, this, &MainWindow::onCopyWind);
    connect(homeWindow, &HomeWindow::sigLHPassWind, this, &MainWindow::onLHPassWind);
    connect(homeWindow, &HomeWindow::sigCopyOutWind, this, &MainWindow::onCopyOutWind);
    connect(homeWindow, &HomeWindow::sigDataChange, this, &MainWindow::onMessageHandle);
}

// Runs once per tool, from toolWindow(); a second run would deliver each signal twice. The class
// of the window, not its Tool value, decides what is connected, so a new EditorWindow needs no
// line here for its changes.
void MainWindow::connectTool(Tool which)
{
    QWidget *window = toolWindows[int(which)].window;
    if (auto *editor = qobject_cast<EditorWindow *>(window))
        connect(editor, &EditorWindow::sigDataChange, this, &MainWindow::onMessageHandle);
    if (auto *network = qobject_cast<NetworkSet *>(window)) {
        connect(network, &NetworkSet::sigNetworkReset, this, &MainWindow::onNetworkReset);
        connect(network, &NetworkSet::sigNetworkRefresh, this, &MainWindow::onNetworkRefresh);
    }
    if (auto *maxVol = qobject_cast<MaxVolView *>(window)) {
        connect(maxVol, &MaxVolView::sigDataChange, this, &MainWindow::onMessageHandle);
        // Goes straight to the console, beside the change message that this window handles.
        connect(maxVol, &MaxVolView::sigMaxVolChange, homeWindow, &HomeWindow::onMaxVolChange);
    }
    if (auto *copy = qobject_cast<CopyWindows *>(window)) {
        // Lets the copy window ask the console whether the targets may take the source's phantom
        // setting, without knowing the console itself.
        copy->setPhantomGuard(
            [this](int source, const QList<int> &targets) { return homeWindow->mayTakePhantom(source, targets); });
    }
    if (auto *effects = qobject_cast<EffParam *>(window))
        connect(effects, &EffParam::sigFxText, homeWindow, &HomeWindow::onFxText);
    if (auto *prompt = qobject_cast<exitPrompt *>(window))
        connect(prompt, &exitPrompt::sigMode, this, &MainWindow::onExitSaveData);
}

// Closing a sub-window also closes the widget inside it, so watching the inner window is enough
// for most tools. For the exit prompt the sub-window itself is watched. Null until the tool is
// made.
QObject *MainWindow::closeSource(Tool which) const
{
    const ToolWindow &entry = toolWindows[int(which)];
    return descOf(int(which)).watchSub ? static_cast<QObject *>(entry.sub) : entry.window;
}

// False for a tool not yet made, one that left the area and one that stays in it hidden.
bool MainWindow::isShown(Tool which) const
{
    QMdiSubWindow *sub = toolWindows[int(which)].sub;
    return sub && mdiArea->subWindowList().contains(sub) && !sub->isHidden();
}

void MainWindow::openSubWindow(Tool which)
{
    toolWindow(which);
    const ToolWindow &entry = toolWindows[int(which)];
    QMdiSubWindow *sub = entry.sub;
    // A LeaveArea tool is outside after each close; a StayHidden one only before its first
    // opening.
    if (!mdiArea->subWindowList().contains(sub))
        mdiArea->addSubWindow(sub, Qt::WindowSystemMenuHint);

    const Placement &placement = descOf(int(which)).placement;
    // Applied at each opening: Resize replaces a size the user dragged with the table's, while
    // Minimum keeps a larger one.
    switch (placement.rule) {
    case SizeRule::Resize:
        sub->resize(placement.width, placement.height);
        break;
    case SizeRule::MinWidthFixedHeight:
        sub->setMinimumWidth(placement.width);
        sub->setFixedHeight(placement.height);
        break;
    case SizeRule::Fixed:
        sub->setFixedSize(placement.width, placement.height);
        break;
    case SizeRule::Minimum:
        sub->setMinimumSize(placement.width, placement.height);
        break;
    }

    // Read after the sizing above, so that the new size is the one centred; only the position
    // changes here.
    QRect frame = sub->geometry();
    frame.moveCenter(centralWidget()->geometry().center());
    sub->move(frame.topLeft());
    sub->show();
    // Closing hid the inner window explicitly, and showing a parent does not bring back a child
    // hidden that way.
    entry.window->show();
    sub->setFocus();
}

void MainWindow::onSendWind(MessageCtl ctl)
{
    // The channel is set before the window opens, so it does not appear with the previous one; the
    // openers below keep this order. The class given to tool() must match the tool's row, as the
    // cast is unchecked.
    tool<SendWindows>(Tool::Send)->setChannel(channelOf(ctl));
    openSubWindow(Tool::Send);
}

void MainWindow::onGateWind(MessageCtl ctl)
{
    tool<GateView>(Tool::Gate)->setChannel(channelOf(ctl));
    openSubWindow(Tool::Gate);
}

void MainWindow::onCompWind(MessageCtl ctl)
{
    tool<CompView>(Tool::Comp)->setChannel(channelOf(ctl));
    openSubWindow(Tool::Comp);
}

void MainWindow::onPeqWind(MessageCtl ctl)
{
    // A channel type without traits falls back to the largest band count.
    const ChannelTraits *traits = ChannelTraits::of(ctl.type);
    tool<PeqView>(Tool::Peq)->setChannel(channelOf(ctl), traits ? traits->eqBands : ChannelTraits::MaxEqBands);
    openSubWindow(Tool::Peq);
}

void MainWindow::onFxParamWind(MessageCtl ctl)
{
    tool<EffParam>(Tool::Effects)->setChannel(channelOf(ctl), ctl.value);
    openSubWindow(Tool::Effects);
}

void MainWindow::onDynamicBassWind(MessageCtl ctl)
{
    tool<DynamicBassWindows>(Tool::DynamicBass)->setChannel(channelOf(ctl));
    openSubWindow(Tool::DynamicBass);
}

void MainWindow::onCopyWind(MessageCtl ctl)
{
    tool<CopyWindows>(Tool::Copy)->setChannel(channelOf(ctl));
    openSubWindow(Tool::Copy);
}

void MainWindow::onLHPassWind(MessageCtl ctl)
{
    const ChannelTraits *traits = ChannelTraits::of(ctl.type);
    tool<LHPassView>(Tool::LHPass)->setChannel(channelOf(ctl), traits ? traits->cutPoints : ChannelTraits::MaxEqBands);
    openSubWindow(Tool::LHPass);
}

void MainWindow::onCopyOutWind(MessageCtl ctl)
{
    tool<CopyOutView>(Tool::CopyOut)->setChannel(channelOf(ctl));
    openSubWindow(Tool::CopyOut);
}

void MainWindow::onSetNetwork()
{
    if (!LinkState::connectedOrRefuse(this, QStringLiteral("RM12-6")))
        return;
    // This window stays alive between openings, so it is given the current addresses each time.
    tool<NetworkSet>(Tool::Network)->setAddresses(AllData::IpAddress, AllData::SubnetMask, AllData::Gateway);
    openSubWindow(Tool::Network);
}

void MainWindow::onSetMaxVol()
{
    // refreshIfShown() passes over this window while it is hidden, so it may have missed changes
    // and is refreshed before it shows.
    tool<MaxVolView>(Tool::MaxVol)->refresh();
    openSubWindow(Tool::MaxVol);
}

// Covers the tools and the charge text but not the console. It needs chargeAction, so it must not
// run before createMenus().
void MainWindow::refreshShownWindows()
{
    updateChargeText();
    for (int n = 0; n < int(Tool::Count); ++n)
        refreshIfShown(Tool(n));
}

void MainWindow::refreshShownWindowsOf(ChannelId channel)
{
    for (int n = 0; n < int(Tool::Count); ++n) {
        // qobject_cast gives null for a tool not yet made as well as for one that is no editor, so
        // both are skipped.
        const auto *editor = qobject_cast<const EditorWindow *>(toolWindows[n].window);
        if (editor && editor->channel() == channel)
            refreshIfShown(Tool(n));
    }
}

void MainWindow::refreshIfShown(Tool which)
{
    // The copy windows, the network settings and the exit prompt have no refresh function and keep
    // what they show. isShown() also ensures that the window exists before it is used.
    if (descOf(int(which)).refresh && isShown(which))
        descOf(int(which)).refresh(toolWindows[int(which)].window);
}

void MainWindow::updateChargeText()
{
    chargeAction->setText(AllData::ChargeState != 0 ? tr("充电开") : tr("充电关"));
}

// A mode outside 1 to 10, such as 0, leaves no number checked. setChecked() emits toggled but not
// triggered, so marking a mode does not load or save it.
void MainWindow::setCurrentMode(int mode)
{
    for (int n = 1; n <= 10; ++n) {
        loadModeActions[n - 1]->setChecked(n == mode);
        saveModeActions[n - 1]->setChecked(n == mode);
    }
}

// A call while a tip is up replaces its text and callback and starts the time anew: a 3000 ms tip
// followed after 2000 ms by one of 1500 ms ends at 3500 ms, and only the second callback runs. A
// null callback just lets the tip end.
void MainWindow::showTip(int msec, const QString &text, TipCallback callback)
{
    busyIndicator->setText(text);
    if (busyIndicator->isHidden()) {
        busyIndicator->show();
        busyIndicator->startAnimation();
    }
    tipCallback = callback;
    tipTimer->start(msec);
    ++tipsShown;
}

void MainWindow::hideTip()
{
    busyIndicator->stopAnimation();
    busyIndicator->hide();
    // A tip taken down early therefore does not run its callback.
    tipTimer->stop();
}

bool MainWindow::tipShown() const
{
    // isHidden() tells only whether the indicator itself was hidden, so the answer holds while the
    // main window is minimized.
    return !busyIndicator->isHidden();
}

void MainWindow::onTimeoutTips()
{
    // Taken down before the callback runs, so that a tip shown by the callback stays up.
    hideTip();
    if (tipCallback)
        (this->*tipCallback)();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close)
        return QMainWindow::eventFilter(watched, event);
    for (int n = 0; n < int(Tool::Count); ++n) {
        if (watched != closeSource(Tool(n)))
            continue;
        // Removing the sub-window clears its parent without deleting it; the pointers in
        // toolWindows stay valid and openSubWindow() can add it again.
        if (descOf(n).onClose == OnClose::LeaveArea)
            mdiArea->removeSubWindow(toolWindows[n].sub);
        // The event stops here, so the watched widget's own closeEvent() does not run. It is still
        // accepted, as a close event is from the start, so Qt goes on to hide the widget.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // Stretched to the window's current size, whatever the picture's proportions.
    painter.drawPixmap(0, 0, width(), height(), QPixmap(kBackground));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Keeps the tip over the whole document area, since no layout does it.
    busyIndicator->setGeometry(centralWidget()->geometry());
}
