#ifndef NOFILE_H
#define NOFILE_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Things that are no regular file, made under the name where the program
// expects one, in the test's own working directory: a pipe, a device node
// that is no device (number 0:0), a socket, a folder, links to each (the
// thing itself made beside the link, under the link's name followed by
// ".target"), a link to itself and a link to a name that is not there.
// Never a link to a real device or to a path outside the test's directory.
struct NoFile {
    static QStringList kinds()
    {
        return {QStringLiteral("pipe"),
                QStringLiteral("device node"),
                QStringLiteral("socket"),
                QStringLiteral("folder"),
                QStringLiteral("link to a pipe"),
                QStringLiteral("link to a device node"),
                QStringLiteral("link to a socket"),
                QStringLiteral("link to a folder"),
                QStringLiteral("link loop"),
                QStringLiteral("link to nothing")};
    }

    static bool isLink(const QString &kind) { return kind.startsWith(QLatin1String("link")); }

    // What path leads to: for a link the name beside it (nothing there for
    // a link to nothing), path itself for the others and a link loop.
    static QString target(const QString &kind, const QString &path)
    {
        return isLink(kind) && kind != QLatin1String("link loop") ? path + QStringLiteral(".target") : path;
    }

    // Makes kind at path. Empty when made, else why not: the caller skips
    // the row with it (a device node needs CAP_MKNOD).
    static QString make(const QString &kind, const QString &path)
    {
        if (!isLink(kind))
            return makeThing(kind, path);
        const QString leadsTo = target(kind, path);
        if (kind != QLatin1String("link loop") && kind != QLatin1String("link to nothing")) {
            const QString why = makeThing(kind.mid(QStringLiteral("link to a ").size()), leadsTo);
            if (!why.isEmpty())
                return why;
        }
        // Relative, so that the link stays within the folder.
        const QByteArray relative = QFile::encodeName(QFileInfo(leadsTo).fileName());
        return ::symlink(relative.constData(), QFile::encodeName(path).constData()) == 0
                   ? QString()
                   : QStringLiteral("no link can be made here");
    }

    // Removes what make made.
    static void remove(const QString &kind, const QString &path)
    {
        for (const QString &name : {path, target(kind, path)}) {
            QDir(name).removeRecursively();
            ::unlink(QFile::encodeName(name).constData());
        }
    }

    // What is at path now, and beside it: its kind, node, device number and
    // size, the kind it leads to, the names in its folder.
    static QString state(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat own {};
        struct stat led {};
        if (lstat(name.constData(), &own) != 0)
            return QStringLiteral("missing");
        const mode_t ledKind = stat(name.constData(), &led) == 0 ? led.st_mode & S_IFMT : 0;
        const QStringList beside =
            QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        return QStringLiteral("kind %1, node %2, device %3, size %4, leads to kind %5; beside it: %6")
            .arg(own.st_mode & S_IFMT, 0, 8)
            .arg(own.st_ino)
            .arg(own.st_rdev)
            .arg(own.st_size)
            .arg(ledKind, 0, 8)
            .arg(beside.join(QLatin1Char(' ')));
    }

private:
    static QString makeThing(const QString &thing, const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (thing == QLatin1String("pipe"))
            return ::mkfifo(name.constData(), 0600) == 0 ? QString() : QStringLiteral("no pipe can be made here");
        if (thing == QLatin1String("device node"))
            return ::mknod(name.constData(), S_IFCHR | 0600, makedev(0, 0)) == 0
                       ? QString()
                       : QStringLiteral("no device node can be made here (mknod needs CAP_MKNOD)");
        if (thing == QLatin1String("folder"))
            return QDir().mkdir(path) ? QString() : QStringLiteral("no folder can be made here");
        if (thing == QLatin1String("socket"))
            return makeSocket(name);
        return QStringLiteral("no such kind: ") + thing;
    }

    // A socket's node stays once the socket is closed.
    static QString makeSocket(const QByteArray &name)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (name.size() >= int(sizeof address.sun_path))
            return QStringLiteral("the socket's name is too long");
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound ? QString() : QStringLiteral("no socket can be made here");
    }
};

#endif
