/*
 * Plays the device on a pseudo-terminal: open() makes the pair and keeps both ends, a socket
 * notifier turns incoming bytes into received(), and write() pushes bytes the other way. hangUp()
 * gives up the master end alone, which kills the line, while close() also drops the slave end and
 * with it the reserved name.
 */
#include "ptyline.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int FullLineWaitMs = 1000;
}

PtyLine::PtyLine(QObject *parent)
    : QObject(parent)
{
}

PtyLine::~PtyLine()
{
    close();
}

bool PtyLine::open()
{
    close();
    termios raw{};
    // Raw mode passes bytes through unchanged, without echo or newline translation.
    cfmakeraw(&raw);
    if (openpty(&masterFd, &slaveFd, nullptr, &raw, nullptr) != 0) {
        qWarning() << "PtyLine: openpty failed:" << strerror(errno);
        return false;
    }
    slavePath = QString::fromLocal8Bit(ttyname(slaveFd));
    // readAvailable() reads until nothing is left, which on a blocking descriptor would hang the
    // event loop.
    fcntl(masterFd, F_SETFL, fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    notifier = new QSocketNotifier(masterFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &PtyLine::readAvailable);
    return true;
}

QString PtyLine::path() const
{
    return slavePath;
}

void PtyLine::hangUp()
{
    if (notifier) {
        notifier->setEnabled(false);
        // The call may come from a slot of received(), while the notifier is still emitting, so
        // its deletion waits for the event loop.
        notifier->deleteLater();
        notifier = nullptr;
    }
    if (masterFd >= 0)
        ::close(masterFd);
    masterFd = -1;
}

void PtyLine::close()
{
    hangUp();
    if (slaveFd >= 0)
        ::close(slaveFd);
    slaveFd = -1;
}

int PtyLine::openedByProgram() const
{
    if (slavePath.isEmpty())
        return 0;
    // Once the line is dead its device node is gone: the descriptors on it
    // are told by the target of the line's own.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    const QString own = slaveFd >= 0 ? QString::number(slaveFd) : QString();
    // With the slave end closed there is no descriptor to ask, and the saved path is compared
    // instead.
    const QString device = own.isEmpty() ? slavePath : QFileInfo(descriptors.filePath(own)).symLinkTarget();
    const QStringList entries = descriptors.entryList(QDir::Files | QDir::System);
    int count = 0;
    for (const QString &entry : entries) {
        if (entry != own && QFileInfo(descriptors.filePath(entry)).symLinkTarget() == device)
            ++count;
    }
    return count;
}

void PtyLine::write(const QByteArray &bytes)
{
    int written = 0;
    while (masterFd >= 0 && written < bytes.size()) {
        const ssize_t n = ::write(masterFd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        // A full line gives EAGAIN and goes on to the poll; another error ends the write with the
        // rest unsent.
        if (n < 0 && errno != EAGAIN) {
            qWarning() << "PtyLine: write failed:" << strerror(errno);
            return;
        }
        pollfd out{masterFd, POLLOUT, 0};
        if (::poll(&out, 1, FullLineWaitMs) <= 0) {
            qWarning() << "PtyLine: line blocked";
            return;
        }
    }
}

void PtyLine::readAvailable()
{
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(masterFd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        bytes.append(chunk, static_cast<int>(n));
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}
