#ifndef ROUNDTRIP_H
#define ROUNDTRIP_H

#include "support/modaldesk.h"
#include "support/session.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QMessageBox;
class QWidget;

// What a round trip compares: the program's tables or the simulated
// mixer's, rows 0-17, the DCA groups, the links and the maximum volumes.
struct TableImage {
    static TableImage ofProgram();
    static TableImage of(const MixerState &state);

    ChannelData rows[AllData::ChannelRows];
    DcaData dca[AllData::DcaGroups];
    int linkPartner[16];
    int maxVolume[AllData::ChannelNumbers];
};

// Every byte in which two images differ, one line each, named by table,
// row, field and offset.
QStringList differences(const TableImage &before, const TableImage &after);

// A change message and its value as a round trip records them.
struct OpValue {
    static constexpr int AnyValue = -100;
    int op;
    int value;
};

// A scripted session of changes made through the program's own widgets
// against the simulated mixer of a Session: each step drives a control of
// a strip or a tool window and names the change messages it must cause.
// Modal boxes are answered Yes where they ask, else closed, and recorded.
class RoundTrip : public QObject
{
    Q_OBJECT

public:
    struct Step {
        const char *name;
        QList<OpValue> ops;
        std::function<void(RoundTrip &)> act;
    };

    explicit RoundTrip(Session &session);

    // The scripted table: every strip kind, every tool window, every op the
    // program sends.
    static QList<Step> script();
    // The ops (and values) that the script must cover: every op of the
    // change messages that the program sends (44 is the mixer's report and
    // sends nothing).
    static QList<OpValue> requiredOps();

    // Runs the steps in order; each step's failures are collected.
    void run(const QList<Step> &steps);
    QStringList failures() const { return m_failures; }
    QStringList boxTexts() const { return m_boxes; }
    // The (op, value) pairs of required that no message carried.
    QStringList uncovered(const QList<OpValue> &required) const;

    // Waits until the link has written and seen answered every request, and
    // the replies handled sent nothing more.
    bool waitForIdleLink(int timeoutMs = 30000);
    // Disconnects, then connects again and waits for the dump and the end
    // of the transfer.
    bool reconnect();

    // Tools for the steps
    template <class Widget>
    Widget *find(QWidget *parent, const char *name)
    {
        auto *w = parent ? parent->findChild<Widget *>(QLatin1String(name)) : nullptr;
        expect(w != nullptr, QStringLiteral("no %1").arg(QLatin1String(name)));
        return w;
    }
    template <class Strip>
    Strip *strip(const char *name)
    {
        return find<Strip>(session.window.get(), name);
    }
    QWidget *home() const;
    // The tool window of a class, once it has been opened.
    template <class Window>
    Window *tool()
    {
        auto *w = session.window->findChild<Window *>();
        expect(w && w->isVisible(), QStringLiteral("tool window not shown"));
        watchEmitters();
        return w;
    }
    void expect(bool ok, const QString &what);
    void keys(QWidget *w, Qt::Key key, int times = 1);
    void click(QWidget *w);
    // Clicks a button that the program keeps hidden (its signal is wired all
    // the same).
    void clickHidden(QAbstractButton *button);
    // A click into the entry, the new text, Return.
    void type(QLineEdit *edit, const QString &text);
    // A left drag with the pointer over the main window from one point of w
    // to another, in steps.
    void drag(QWidget *w, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
    void scrollIntoView(QWidget *w);

    Session &session;

private slots:
    void record(MessageCtl msg);

private:
    void watchEmitters();
    void answerBox(QMessageBox *box);

    QSet<QObject *> m_watched;
    QList<MessageCtl> m_messages;
    QStringList m_failures;
    QStringList m_boxes;
    QString m_step;
    ModalAnswerer m_boxAnswerer;
};

// The round trip as a test: connect over one link, drive the script,
// disconnect, connect again; the tables that the new dump brings must be
// the tables that the program held before, byte for byte, and the mixer
// must have applied every request it got.
class RoundTripTest : public QObject
{
    Q_OBJECT

protected:
    explicit RoundTripTest(SimMixer::Link link);

private slots:
    void initTestCase();
    void scriptCoversEveryOp();
    void changesComeBackAfterReconnect();

private:
    SimMixer::Link m_link;
    Session session;
};

#endif
