#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk with no room left, while the guard lives: every write that would make a file longer
// than `room` bytes fails (EFBIG, which SQLite reports as a disk I/O error), for every user, root
// included, and with no mount. The limit is the process's: nothing the test asserts may need to
// write a file meanwhile (its output goes to a pipe under ctest, yet not always by hand).
namespace journal::testing {

class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Else the first write past the limit kills the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = room;
        active_ = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether the limit took effect.
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool active_ = false;
};

} // namespace journal::testing
