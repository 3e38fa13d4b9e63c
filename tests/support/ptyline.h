#ifndef PTYLINE_H
#define PTYLINE_H

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The device's end of a serial line: the master side of a raw
// pseudo-terminal. The program opens path() as its serial port; what it
// writes arrives as received(), and write() sends to it.
class PtyLine : public QObject
{
    Q_OBJECT

public:
    explicit PtyLine(QObject *parent = nullptr);
    ~PtyLine() override;

    // A new pseudo-terminal; an earlier one is closed first.
    bool open();
    QString path() const;
    // The adapter is pulled: the line goes dead and every new open of path()
    // fails. The path stays reserved (no other process can get the same
    // pseudo-terminal) until close(). Safe from a slot of received().
    void hangUp();
    void close();

    // How many file descriptors of this process, other than the line's own,
    // are open on path(): 1 while the program holds the port open.
    int openedByProgram() const;

    // Writes all of bytes, waiting while the line is full; gives up when it
    // stays full for a second or the line is dead.
    void write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);

private:
    void readAvailable();

    int masterFd = -1;
    int slaveFd = -1;
    QString slavePath;
    QSocketNotifier *notifier = nullptr;
};

#endif
