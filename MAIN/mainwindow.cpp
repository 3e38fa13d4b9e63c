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
#include "share/inifile.h"
#include "widgets/qprogressindicator.h"

#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

float menuPointSize = 0;

namespace {
const QString kIniPath = QStringLiteral("./translations/user.ini");
const QString kIniKey = QStringLiteral("IP");
const QString kDefaultAddress = QStringLiteral("192.168.1.1");
const QString kIcon = QStringLiteral(":/img/image/ICO.ico");
const QString kBackground = QStringLiteral(":/img/image/background.jpg");

// Start-up centre frequencies of the fifteen PEQ bands, in Hz.
constexpr int kBandFreq[15] = {50, 130, 210, 290, 370, 450, 530, 630,
                               730, 830, 930, 1030, 1130, 1230, 1330};

ChannelId channelOf(const MessageCtl &ctl)
{
    return makeChannelId(ctl.type, ctl.index);
}
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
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

    busyIndicator = new QProgressIndicator(this);
    busyIndicator->setStyleSheet(QStringLiteral("color: rgb(255,255,255);background-color: rgba(0,0,0,200);"));
    busyIndicator->setFont(tipFont);
    busyIndicator->hide();

    tipTimer = new QTimer(this);
    tipTimer->setSingleShot(true);
    // A coarse timer may run out up to 5 % early; a tip lasts its full time.
    tipTimer->setTimerType(Qt::PreciseTimer);
    connect(tipTimer, &QTimer::timeout, this, &MainWindow::onTimeoutTips);

    createToolWindows();
    loadDefaults();
    createMenus();
    updateChargeText();
    connectWorkers();
    connectWindows();
    emit sigDeviceInit();

    setStyleSheet(QStringLiteral("color: rgb(0,0,0);"));
    exitConfirmed = false;
}

MainWindow::~MainWindow()
{
    // Sub-windows outside the area have no parent; each takes its window along.
    const QList<QMdiSubWindow *> subs = {sendSub, gateSub, compSub, peqSub, effParamSub,
                                         dynamicBassSub, copySub, lhPassSub, networkSub,
                                         maxVolSub, copyOutSub, exitPromptSub};
    qDeleteAll(subs);
    delete ui;
}

void MainWindow::createToolWindows()
{
    homeWindow = new HomeWindow;
    sendWindows = new SendWindows;
    gateView = new GateView;
    compView = new CompView;
    peqView = new PeqView;
    effParam = new EffParam;
    dynamicBassWindows = new DynamicBassWindows;
    copyWindows = new CopyWindows;
    lhPassView = new LHPassView;
    networkSet = new NetworkSet;
    maxVolView = new MaxVolView;
    copyOutView = new CopyOutView;
    exitPromptWindow = new exitPrompt;

    sendSub = wrap(sendWindows);
    gateSub = wrap(gateView);
    compSub = wrap(compView);
    peqSub = wrap(peqView);
    effParamSub = wrap(effParam);
    dynamicBassSub = wrap(dynamicBassWindows);
    copySub = wrap(copyWindows);
    lhPassSub = wrap(lhPassView);
    networkSub = wrap(networkSet);
    maxVolSub = wrap(maxVolView);
    copyOutSub = wrap(copyOutView);
    exitPromptSub = wrap(exitPromptWindow);

    const QList<QWidget *> watched = {sendWindows, gateView, compView, peqView, effParam,
                                      dynamicBassWindows, copyWindows, lhPassView,
                                      networkSet, maxVolView, copyOutView};
    for (QWidget *window : watched)
        window->installEventFilter(this);
    exitPromptSub->installEventFilter(this);
}

QMdiSubWindow *MainWindow::wrap(QWidget *window)
{
    window->setWindowIcon(QIcon(kIcon));
    auto *sub = new QMdiSubWindow;
    sub->setWidget(window);
    return sub;
}

void MainWindow::loadDefaults()
{
    for (int n = 0; n < 6; ++n)
        AllData::LinkPartner[n] = AllData::NotLinked;

    for (int row = 0; row < AllData::ChannelRows; ++row) {
        ChannelData &ch = AllData::AllChData[row];
        ch.level = 0;
        ch.mute = 127;
        ch.reserved2 = 127;
        ch.phase = 0;
        ch.balance = 100;
        ch.compOn = 0;
        ch.compGain = 0;
        ch.compKnee = 0;
        ch.toMainLeft = 0;
        ch.toMainRight = 0;
        ch.pan = 100;
        ch.lowCutFreq = 20;
        ch.highCutFreq = 20000;
        ch.eqOn = 0;
        for (int b = 0; b < 15; ++b) {
            ch.bandGain[b] = 180;
            ch.bandQ[b] = 3;
            ch.bandType[b] = 0;
            ch.bandFreq[b] = kBandFreq[b];
        }
    }
    AllData::AllChData[9].fxPreset = 1;
    AllData::AllChData[10].fxPreset = 1;

    for (int n = 0; n < AllData::ChannelRows; ++n)
        AllData::MaxVolume[n] = 250;

    loadTargetAddress();
}

void MainWindow::loadTargetAddress()
{
    if (!IniFile::readValue(kIniPath, kIniKey, targetAddress) || targetAddress.isEmpty()) {
        targetAddress = kDefaultAddress;
        if (!IniFile::writeValue(kIniPath, kIniKey, targetAddress))
            qWarning() << "MainWindow: cannot write" << kIniPath;
    }
}

QAction *MainWindow::addMenuAction(const QString &text)
{
    QAction *action = menuBar()->addAction(text);
    action->setFont(menuBar()->font());
    return action;
}

void MainWindow::createMenus()
{
    QFont menuFont = menuBar()->font();
    menuFont.setPointSize(static_cast<int>(menuPointSize));
    menuBar()->setFont(menuFont);

    connectAction = addMenuAction(tr("&连接"));
    connect(connectAction, &QAction::triggered, this, &MainWindow::onConnect);
    addMenuAction(tr("&目标IP"));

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

    addMenuAction(tr("&恢复出厂设置"));
    addMenuAction(tr("&固件更新"));
    chargeAction = addMenuAction(tr("充电开"));
    connect(addMenuAction(tr("设置网络")), &QAction::triggered, this, &MainWindow::onSetNetwork);
    connect(addMenuAction(tr("最大音量")), &QAction::triggered, this, &MainWindow::onSetMaxVol);
    addMenuAction(tr("&关于"));

    QMdiSubWindow *homeSub = mdiArea->addSubWindow(homeWindow, Qt::WindowTitleHint);
    homeSub->setGeometry(0, 0, 1280, 800);
    homeWindow->refreshAll();
}

void MainWindow::connectWorkers()
{
    HVSendDatahandle *queue = HVSendDatahandle::getInstance();
    auto *link = communication::CommunicationExecute::getInstance();

    connect(this, &MainWindow::sigDisposeData, queue, &HVSendDatahandle::onDisposeData);
    connect(queue, &HVSendDatahandle::sigUpdateWrite,
            link, &communication::CommunicationExecute::onUpdateWrite);
    connect(link, &communication::CommunicationExecute::sigReadyRead, this, &MainWindow::onReadyRead);
    connect(link, &communication::CommunicationExecute::sigDeviceStatus, this, &MainWindow::onDeviceStatus);
    connect(link, &communication::CommunicationExecute::sigWriteTimeout, this, &MainWindow::onWriteTimeout);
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
    connect(sendWindows, &SendWindows::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(peqView, &PeqView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(gateView, &GateView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(compView, &CompView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(effParam, &EffParam::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(dynamicBassWindows, &DynamicBassWindows::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(copyWindows, &CopyWindows::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(lhPassView, &LHPassView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(maxVolView, &MaxVolView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(copyOutView, &CopyOutView::sigDataChange, this, &MainWindow::onMessageHandle);

    connect(maxVolView, &MaxVolView::sigMaxVolChange, homeWindow, &HomeWindow::onMaxVolChange);
    connect(effParam, &EffParam::sigFxText, homeWindow, &HomeWindow::onFxText);
}

bool MainWindow::isShown(const QMdiSubWindow *sub) const
{
    return mdiArea->subWindowList().contains(const_cast<QMdiSubWindow *>(sub)) && !sub->isHidden();
}

void MainWindow::openSubWindow(QMdiSubWindow *sub, QWidget *window, const Placement &placement)
{
    if (!mdiArea->subWindowList().contains(sub))
        mdiArea->addSubWindow(sub, Qt::WindowSystemMenuHint);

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

    QRect frame = sub->geometry();
    frame.moveCenter(centralWidget()->geometry().center());
    sub->move(frame.topLeft());
    sub->show();
    window->show();
    sub->setFocus();
}

void MainWindow::onSendWind(MessageCtl ctl)
{
    sendWindows->setChannel(channelOf(ctl));
    openSubWindow(sendSub, sendWindows, {SizeRule::Resize, 680, 340});
}

void MainWindow::onGateWind(MessageCtl ctl)
{
    gateView->setChannel(channelOf(ctl));
    openSubWindow(gateSub, gateView, {SizeRule::Resize, 620, 340});
}

void MainWindow::onCompWind(MessageCtl ctl)
{
    compView->setChannel(channelOf(ctl));
    openSubWindow(compSub, compView, {SizeRule::Resize, 620, 380});
}

void MainWindow::onPeqWind(MessageCtl ctl)
{
    int bands = 15;
    if (ctl.type == CH)
        bands = 8;
    else if (ctl.type == DIG || ctl.type == FX)
        bands = 5;
    peqView->setChannel(channelOf(ctl), bands);
    openSubWindow(peqSub, peqView, {SizeRule::MinWidthFixedHeight, 850, 600});
}

void MainWindow::onFxParamWind(MessageCtl ctl)
{
    effParam->setChannel(channelOf(ctl), ctl.value);
    openSubWindow(effParamSub, effParam, {SizeRule::Fixed, 700, 380});
}

void MainWindow::onDynamicBassWind(MessageCtl ctl)
{
    dynamicBassWindows->setChannel(channelOf(ctl));
    openSubWindow(dynamicBassSub, dynamicBassWindows, {SizeRule::Resize, 300, 260});
}

void MainWindow::onCopyWind(MessageCtl ctl)
{
    copyWindows->setChannel(channelOf(ctl));
    openSubWindow(copySub, copyWindows, {SizeRule::Resize, 380, 190});
}

void MainWindow::onLHPassWind(MessageCtl ctl)
{
    const int points = (ctl.type == DIG || ctl.type == FX) ? 5 : 15;
    lhPassView->setChannel(channelOf(ctl), points);
    openSubWindow(lhPassSub, lhPassView, {SizeRule::Minimum, 300, 300});
}

void MainWindow::onCopyOutWind(MessageCtl ctl)
{
    copyOutView->setChannel(channelOf(ctl));
    openSubWindow(copyOutSub, copyOutView, {SizeRule::Resize, 630, 200});
}

void MainWindow::onSetNetwork()
{
    if (AllData::DeviceAddress.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("RM12-6"), tr("网络未连接!"));
        return;
    }
    networkSet->setAddresses(AllData::IpAddress, AllData::SubnetMask, AllData::Gateway);
    openSubWindow(networkSub, networkSet, {SizeRule::Resize, 310, 200});
}

void MainWindow::onSetMaxVol()
{
    maxVolView->refresh();
    openSubWindow(maxVolSub, maxVolView, {SizeRule::Resize, 550, 370});
}

void MainWindow::refreshShownWindows()
{
    updateChargeText();
    if (isShown(sendSub))
        sendWindows->refresh();
    if (isShown(gateSub))
        gateView->refresh();
    if (isShown(compSub))
        compView->refresh();
    if (isShown(peqSub))
        peqView->refresh();
    if (isShown(effParamSub))
        effParam->refresh();
    if (isShown(dynamicBassSub))
        dynamicBassWindows->refresh();
    if (isShown(lhPassSub))
        lhPassView->refresh();
    if (isShown(maxVolSub))
        maxVolView->refresh();
    if (isShown(effParamSub))
        effParam->refresh();
}

void MainWindow::updateChargeText()
{
    chargeAction->setText(AllData::ChargeState != 0 ? tr("充电开") : tr("充电关"));
}

void MainWindow::setCurrentMode(int mode)
{
    for (int n = 1; n <= 10; ++n) {
        loadModeActions[n - 1]->setChecked(n == mode);
        saveModeActions[n - 1]->setChecked(n == mode);
    }
}

void MainWindow::showTip(int msec, const QString &text, TipCallback callback)
{
    busyIndicator->setText(text);
    if (busyIndicator->isHidden()) {
        busyIndicator->show();
        busyIndicator->startAnimation();
    }
    tipCallback = callback;
    tipTimer->start(msec);
}

void MainWindow::hideTip()
{
    busyIndicator->stopAnimation();
    busyIndicator->hide();
    tipTimer->stop();
}

void MainWindow::onTimeoutTips()
{
    hideTip();
    if (tipCallback)
        (this->*tipCallback)();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close)
        return QMainWindow::eventFilter(watched, event);

    struct Leaving {
        QObject *window;
        QMdiSubWindow *sub;
    };
    const Leaving leaving[] = {
        {sendWindows, sendSub},   {gateView, gateSub},     {compView, compSub},
        {peqView, peqSub},        {effParam, effParamSub}, {dynamicBassWindows, dynamicBassSub},
        {copyWindows, copySub},   {lhPassView, lhPassSub}, {copyOutView, copyOutSub},
    };
    for (const Leaving &entry : leaving) {
        if (entry.window == watched) {
            mdiArea->removeSubWindow(entry.sub);
            return true;
        }
    }
    if (watched == networkSet || watched == maxVolView || watched == exitPromptSub)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawPixmap(0, 0, width(), height(), QPixmap(kBackground));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    busyIndicator->setGeometry(centralWidget()->geometry());
}
