#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "MAIN/staterequest.h"
#include "share/alldata.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

class HomeWindow;
class QProgressIndicator;
class RefusalLog;

namespace Ui {
class MainWindow;
}

// Point size of the application's default font, taken by main() for the menus.
extern float menuPointSize;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using TipCallback = void (MainWindow::*)();

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // One busy tip over the document area at a time; the last call wins.
    void showTip(int msec, const QString &text, TipCallback callback);
    void hideTip();
    bool tipShown() const;

    // Shows every shown tool window again from the tables.
    void refreshShownWindows();
    void updateChargeText();
    void setCurrentMode(int mode);

    // Requests to the mixer; -1 is an absent parameter. sendTo sends to any
    // key, sendToDevice only to the connected mixer and nothing without one.
    // Both give the request frame handed to the queue (empty: none).
    QByteArray sendTo(const QString &key, CommandIndex command, int p1 = -1, int p2 = -1, int p3 = -1);
    QByteArray sendToDevice(CommandIndex command, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1);
    // Sends the device command of a change message, if its op has one.
    void messageToCommand(const MessageCtl &msg);

signals:
    void sigDisposeData(QString device, ComData &data);
    void sigDeviceInit();
    void sigDeviceInit(QString port, int baud);
    void sigCloseDevice();

public slots:
    void onMessageHandle(MessageCtl msg);
    void onNetworkReset();
    void onNetworkRefresh();
    void onUpdate();
    void about();
    void onNetworkConfigure();
    void onConnect();
    void onRestoreFactory();
    void onUserModeLoad(QAction *action);
    void onUserModeSave(QAction *action);
    void onExitSaveData(int mode);
    void onSendWind(MessageCtl ctl);
    void onGateWind(MessageCtl ctl);
    void onCompWind(MessageCtl ctl);
    void onPeqWind(MessageCtl ctl);
    void onFxParamWind(MessageCtl ctl);
    void onDynamicBassWind(MessageCtl ctl);
    void onCopyWind(MessageCtl ctl);
    void onLHPassWind(MessageCtl ctl);
    void onCopyOutWind(MessageCtl ctl);
    void onSetNetwork();
    void onSetMaxVol();
    void onCheckedChange();
    // answers: the number of the request whose reply carried data, 0 for
    // none; started: data came in a frame the mixer started
    // (CommunicationExecute::sigReadyRead). In a reply, the dump, the
    // network settings and an effect's parameters are applied only as the
    // answer to the request asked for last.
    void onReadyRead(QString send, QByteArray data, quint64 answers = 0, bool started = false);
    void onWriteTimeout(QString key, QByteArray frame);
    void onDeviceStatus(QString status);
    void CopyHandle(MessageCtl msg);
    void LinkHandle(MessageCtl msg);
    void onTimeoutTips();
    void TimerNetwrokConnect();
    void TimerSerialConnect();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Arguments of the disconnect notice (F0 00) and of the user-mode
    // command (F3 00 n saves, F3 01 n loads mode n).
    static constexpr int DisconnectNotice = 0;
    static constexpr int SaveUserMode = 0;
    static constexpr int LoadUserMode = 1;
    // The link closes this long after the program let go of the mixer.
    static constexpr int CloseDelayMs = 500;

    // The tool windows, in the order they are made; how each is made, opened,
    // closed and refreshed is one row of a table in mainwindow.cpp.
    enum class Tool {
        Send, Gate, Comp, Peq, Effects, DynamicBass, Copy, LHPass, Network, MaxVol, CopyOut, ExitPrompt,
        Count
    };
    struct ToolWindow {
        QWidget *window = nullptr;
        QMdiSubWindow *sub = nullptr;
    };

    void createToolWindows();
    // The window of a tool, made on first use; as its class.
    QWidget *toolWindow(Tool which);
    template <class Window>
    Window *tool(Tool which)
    {
        return static_cast<Window *>(toolWindow(which));
    }
    bool isMade(Tool which) const;
    void loadDefaults();
    void loadTargetAddress();
    void storeTargetAddress();
    void createMenus();
    QAction *addMenuAction(const QString &text);
    void connectWorkers();
    void connectWindows();
    // Connects a tool window's signals once it is made.
    void connectTool(Tool which);
    // The object whose Close events the window filters for a tool.
    QObject *closeSource(Tool which) const;
    void openSubWindow(Tool which);
    bool isShown(Tool which) const;
    // Only the shown windows of a channel whose record changed.
    void refreshShownWindowsOf(ChannelId channel);
    void refreshIfShown(Tool which);

    // Hands a request of command to the queue; the frame, empty when key is.
    QByteArray handOver(const QString &key, CommandIndex command, ComData &request);
    // The request for the mixer's whole state (FF F2 00) to key.
    void askForDump(const QString &key);
    // After a dump that the mixer built before it had a change: the dump is
    // asked for again once no request waits in the queue.
    void askForDumpAgainWhenIdle();

    // Connecting and the link state
    void connectNext();
    void openNextPort();
    void queryModel(const QString &key);
    void queryNetworkModel(int msec, const QString &text);
    void endAttempt();
    void disconnectDevice();
    void clearLevels();
    void onPortNotOpened();
    void onPortLost();
    void onPortOpened();

    // User modes, files and the whole-mixer actions
    void loadUserModeFile();
    void saveUserModeFile();
    void loadMode(int mode);
    // A connection attempt, a disconnection or a link closing runs.
    bool linkChanging() const;
    // The network link closes once the new network settings have gone out.
    void closeAfterNetworkSet();
    void reportNetworkSet();
    // Exit
    void hideExitPrompt();
    void askToLeaveAfterSave();
    void closeLinkLater();

    // The mixer reports a DSP update once and unacknowledged: F1 00 7E as it
    // starts, F1 00 7F once it is done. send hands over a request that
    // updates the DSP (a mode load, the factory reset); once it is answered,
    // a lost report does not leave the mixer's new state unfetched.
    void sendUpdatingDsp(const std::function<void()> &send);
    // The update is done: the state is fetched from key.
    void onDspUpdated(const QString &key);
    // No report that the update is done came in the update tip's time.
    void onDspUpdateLost();

    // What carried a payload: a reply that completes the request numbered
    // answers (0: none), or a frame the mixer started.
    struct Carrier {
        quint64 answers = 0;
        bool started = false;
    };
    // Replies, by kind; body is the payload after its first byte
    void onProgressReply(const QString &key, const QByteArray &body, Carrier carrier);
    void onModelReply(const QString &key, const QByteArray &body);
    void onBlockReply(const QString &key, const QByteArray &body, Carrier carrier);
    void onDumpReply(const QByteArray &dump, Carrier carrier);
    void onEffectReply(const QByteArray &body, Carrier carrier);
    void onLevelReply(const QByteArray &body);
    void onChargeReply(const QString &key, const QByteArray &body, Carrier carrier);
    void onNetworkReply(const QString &key, const QByteArray &body, Carrier carrier);
    // Writes what a reply carries of the state that request asks for: the
    // answer to the one asked for last, with the changes sent after it
    // applied over it, or what the mixer sent of its own accord, as it came.
    // False, with nothing written, for any other.
    static bool takeAnswer(StateRequest &request, Carrier carrier, const char *what,
                           const std::function<void()> &write);

    Ui::MainWindow *ui;
    QMdiArea *mdiArea = nullptr;

    QMdiSubWindow *homeSub = nullptr;
    HomeWindow *homeWindow = nullptr;
    ToolWindow toolWindows[int(Tool::Count)];

    QProgressIndicator *busyIndicator = nullptr;
    QTimer *tipTimer = nullptr;
    RefusalLog *refusedReplies = nullptr; // replies of the mixer that are not whole
    TipCallback tipCallback = nullptr;
    int tipsShown = 0; // showTip calls so far: which tip is up

    QString targetAddress;
    QStringList portCandidates;
    QString currentPort;
    bool busy = false;
    bool exitConfirmed = false;
    // Runs from the answer to a request that updates the DSP, or from
    // F1 00 7E, until F1 00 7F; runs out when that report was lost.
    QTimer *dspUpdateWatch = nullptr;
    // An update report came since the last such request was handed over.
    bool dspUpdateReported = false;

    // The connection attempt: running from "&连接" until the model is accepted
    // or the attempt ends; the key last asked for the model, and whether it
    // answered with another model.
    bool attempting = false;
    QString modelQueryKey;
    bool modelAnswered = false;
    // From the model's acceptance until the first dump is taken.
    bool awaitingFirstDump = false;
    // The network link let go of for new network settings, until it closes.
    QString closingLink;
    // The requests asked for last whose answers carry state, and what went
    // to the mixer after each.
    StateRequest dumpRequest = StateRequest::dump();
    StateRequest networkRequest = StateRequest::network();
    StateRequest effectRequests[2] = {StateRequest::effect(0), StateRequest::effect(1)};
    // A dump that may lack a change was answered: the mixer's state is to be
    // fetched again.
    bool dumpOutdated = false;

    QAction *connectAction = nullptr;
    QAction *chargeAction = nullptr;
    QList<QAction *> loadModeActions;
    QList<QAction *> saveModeActions;
    QAction *presetAction = nullptr;
    QAction *loadFileAction = nullptr;
    QAction *saveFileAction = nullptr;
};

#endif
