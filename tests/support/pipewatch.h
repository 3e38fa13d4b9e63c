#ifndef PIPEWATCH_H
#define PIPEWATCH_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// While it lives, watches a named pipe for readers: a reader that opens it
// is counted and let go at once (it reads the pipe's end), so that a program
// that must not read the pipe fails its test instead of hanging in it.
class PipeWatch
{
public:
    explicit PipeWatch(const QString &path)
        : name(QFile::encodeName(path))
        , watcher([this] { watch(); })
    {
    }
    ~PipeWatch()
    {
        stopped = true;
        watcher.join();
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    // The times a reader held the pipe open.
    int readers() const { return seen; }

private:
    void watch()
    {
        // Opening to write without blocking succeeds only while a reader
        // has it open.
        while (!stopped) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++seen;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const QByteArray name;
    std::atomic<bool> stopped{false};
    std::atomic<int> seen{0};
    std::thread watcher;
};

#endif
