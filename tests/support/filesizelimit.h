#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <csignal>
#include <sys/resource.h>

// While it lives, a write of this process beyond the given size of a file
// fails with EFBIG, as a full disk fails it (the signal that such a write
// raises is ignored meanwhile). Needs no privilege. Output the test writes
// to a file meanwhile is lost beyond the size too: keep the span short.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previous = std::signal(SIGXFSZ, SIG_IGN);
        held = getrlimit(RLIMIT_FSIZE, &saved) == 0;
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        set = held && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (held)
            setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return set; }

private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
    bool held = false;
    bool set = false;
};

#endif
