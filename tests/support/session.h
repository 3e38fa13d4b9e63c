#ifndef SESSION_H
#define SESSION_H

#include "MAIN/mainwindow.h"
#include "MAIN/serialportlist.h"
#include "SHOW/strips/inputitem.h"
#include "link/communicationexecute.h"
#include "support/programsetup.h"
#include "support/settled.h"
#include "support/simmixer.h"
#include "support/timing.h"

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

// The program against a simulated mixer on 127.0.0.1, as a user runs it:
// the main window shown, the serial ports that the system lists replaced by
// ports, the stored target address 127.0.0.1 (or another loopback text of
// it) and the loopback guard on.
class Session
{
public:
    bool start(const QList<SerialPortList::Port> &ports = {}, const QString &storedAddress = QString())
    {
        if (!mixer.listenUdp(0) || !prepareProgram(mixer.udpPort()))
            return false;
        if (!storedAddress.isEmpty()
            && !IniFile::writeValue(QStringLiteral("./translations/user.ini"), QStringLiteral("IP"), storedAddress))
            return false;
        SerialPortList::setSource([ports] { return ports; });
        statuses = std::make_unique<QSignalSpy>(communication::CommunicationExecute::getInstance(),
                                                &communication::CommunicationExecute::sigDeviceStatus);
        window = std::make_unique<MainWindow>();
        window->resize(1280, 800);
        window->show();
        return QTest::qWaitForWindowExposed(window.get())
            && QTest::qWaitFor([this] { return statusTexts().contains(QStringLiteral("SOCKET_INIT_DONE")); });
    }

    QAction *connectAction() const { return window->menuBar()->actions().at(0); }

    // Connects unless a mixer is connected, and waits until the connection
    // is made and the link has settled; false when that took over WaitMs.
    bool connectAndSettle()
    {
        if (AllData::DeviceAddress.isEmpty()) {
            if (!QTest::qWaitFor([this] { return connectAction()->isEnabled(); }, WaitMs))
                return false;
            connectAction()->trigger();
        }
        return QTest::qWaitFor(
                   [this] {
                       return connectAction()->isEnabled() && connectAction()->text() == QStringLiteral("&断开");
                   },
                   WaitMs)
            && QTest::qWaitFor(linkSettled, WaitMs);
    }

    InputItem *strip(int index) const
    {
        return window->findChild<InputItem *>(QStringLiteral("widget_%1").arg(index + 1));
    }

    // The request frames in the order received, each resend of a frame
    // (the same bytes again) counted once: the simulated mixer shares the GUI
    // thread and may answer later than the link's resend interval.
    // With payloadStart, only the frames whose payload starts with it.
    QList<QByteArray> frames(const QByteArray &payloadStart = QByteArray()) const
    {
        QList<QByteArray> result;
        const QList<SimMixer::Request> requests = mixer.requests();
        for (const SimMixer::Request &request : requests) {
            if (!request.payload.startsWith(payloadStart))
                continue;
            if (result.isEmpty() || result.last() != request.frame)
                result << request.frame;
        }
        return result;
    }

    // Frames of the requests whose payload starts with these bytes.
    QList<SimMixer::Request> requestsStartingWith(const QByteArray &payloadStart) const
    {
        QList<SimMixer::Request> result;
        const QList<SimMixer::Request> requests = mixer.requests();
        for (const SimMixer::Request &request : requests) {
            if (request.payload.startsWith(payloadStart))
                result << request;
        }
        return result;
    }

    QStringList statusTexts() const
    {
        QStringList result;
        for (const QList<QVariant> &arguments : *statuses)
            result << arguments.value(0).toString();
        return result;
    }

    // The link's statuses about opening the socket and the serial ports.
    QStringList openingStatuses() const
    {
        QStringList result;
        const QStringList texts = statusTexts();
        for (const QString &text : texts) {
            if (text.endsWith(QLatin1String("_INIT_DONE")) || text.endsWith(QLatin1String("_INIT_ERROR")))
                result << text;
        }
        return result;
    }

    SimMixer mixer;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QSignalSpy> statuses;
};

// The request payloads a simulated mixer received, each resend counted once.
inline QList<QByteArray> distinctPayloads(const SimMixer &mixer)
{
    QList<QByteArray> result;
    const QList<SimMixer::Request> requests = mixer.requests();
    for (const SimMixer::Request &request : requests) {
        if (result.isEmpty() || result.last() != request.payload)
            result << request.payload;
    }
    return result;
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

#endif
