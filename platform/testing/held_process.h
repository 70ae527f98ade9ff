#pragma once

#include <QFile>
#include <QtGlobal>

#include <chrono>
#include <csignal>
#include <thread>

// A running process held still (SIGSTOP) for as long as the guard lives, and let go on: what it
// has written by then is what a disk holds at one instant, whatever it was doing. A copy of its
// files made file by file while it runs would not be: a checkpoint between the copy of one file
// and the next gives a pair that no disk ever held.
namespace platform::testing {

class HeldProcess {
public:
    explicit HeldProcess(qint64 pid) : pid_(static_cast<pid_t>(pid))
    {
        held_ = ::kill(pid_, SIGSTOP) == 0 && waitUntilStopped();
    }
    ~HeldProcess() { ::kill(pid_, SIGCONT); }
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    // Whether it stopped: a process that ended first is not held.
    bool held() const { return held_; }

private:
    // The signal is delivered on the process's way back from the kernel, so that a write under
    // way is whole first; the state letter says when that has happened.
    bool waitUntilStopped() const
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = stat.readAll();
            // The state follows the name, which is in parentheses and may hold any byte.
            const qsizetype after = line.lastIndexOf(')');
            if (after < 0 || after + 2 >= line.size())
                return false;
            const char state = line.at(after + 2);
            if (state == 'T' || state == 't')
                return true;
            if (state == 'Z' || state == 'X')
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return false;
    }

    pid_t pid_;
    bool held_ = false;
};

} // namespace platform::testing
