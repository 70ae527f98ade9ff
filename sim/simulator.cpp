#include "sim/simulator.h"

#include "sim/command_reader.h"
#include "sim/line_speed.h"
#include "sim/meter_protocol.h"
#include "sim/pseudo_terminal.h"
#include "sim/reply_schedule.h"
#include "sim/state_file.h"
#include "sim/user_text.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace sim {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct OutgoingByte {
    SteadyClock::time_point due;
    std::uint8_t value;
    // In place of a byte: the line goes away at `due`.
    bool vanish = false;
};

void warn(const std::string& text)
{
    std::fprintf(stderr, "metersim: %s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace

struct Simulator::Impl {
    explicit Impl(Options o)
        : options(std::move(o)), reader(options.commandTimeout), state(options.state),
          faults(options.faults), speed(options.speed)
    {}

    Options options;
    PseudoTerminal pty;
    std::string slavePath;
    std::string linkPath;
    int wakeFd = -1;
    std::thread thread;
    std::atomic<bool> stopping{false};
    bool started = false;
    bool stopped = false;

    // Owned by the meter's thread alone.
    CommandReader reader;
    std::deque<OutgoingByte> outgoing;
    // When the last byte taken would have finished arriving on a real wire.
    SteadyClock::time_point lineBusyUntil{};

    // Shared with callers.
    mutable std::mutex mutex;
    mutable std::condition_variable receivedChanged;
    MeterState state;
    Faults faults;
    int speed;
    std::vector<std::uint8_t> received;

    std::mutex saveMutex;

    void run();
    void takeInput(SteadyClock::time_point now);
    // Called with `mutex` held; returns whether the state changed. `arrived` is when the
    // command's last byte came off the wire.
    bool execute(const Command& command, SteadyClock::time_point now,
                 SteadyClock::time_point arrived);
    void sendDueBytes();
    // Closes the terminal and removes its link, as an adapter pulled out.
    void vanish();
    std::optional<SteadyClock::time_point> nextWake() const;
    void saveState();
};

void Simulator::Impl::run()
{
    // Replies are paced to the microsecond; the default timer slack of 50 us
    // would blur that at high speeds.
    ::prctl(PR_SET_TIMERSLACK, 1UL);

    while (!stopping.load()) {
        pollfd fds[2] = {{pty.masterFd(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        timespec timeout{};
        timespec* timeoutPtr = nullptr;
        if (const auto wake = nextWake()) {
            const auto left = std::max(*wake - SteadyClock::now(), SteadyClock::duration::zero());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            timeout.tv_sec = ns / 1'000'000'000;
            timeout.tv_nsec = ns % 1'000'000'000;
            timeoutPtr = &timeout;
        }
        const int ready = ::ppoll(fds, 2, timeoutPtr, nullptr);
        if (ready < 0 && errno != EINTR) {
            warn(filled(UserText::tr("waiting for the line failed: %1"),
                        std::string(std::strerror(errno))));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (stopping.load())
            break;
        if (ready > 0 && (fds[0].revents & POLLIN))
            takeInput(SteadyClock::now());
        else if (ready > 0 && fds[0].revents)
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // do not spin on an error
        sendDueBytes();
        reader.expire(SteadyClock::now());
    }
}

std::optional<SteadyClock::time_point> Simulator::Impl::nextWake() const
{
    std::optional<SteadyClock::time_point> wake;
    if (!outgoing.empty())
        wake = outgoing.front().due;
    if (reader.inCommand() && (!wake || reader.deadline() < *wake))
        wake = reader.deadline();
    return wake;
}

void Simulator::Impl::takeInput(SteadyClock::time_point now)
{
    bool changed = false;
    bool tookBytes = false;
    {
        std::lock_guard lock(mutex);
        while (auto input = pty.read()) {
            if (input->settingsChanged) {
                // The program opened or closed its port: what it has not
                // read of a reply is lost, as on a real port.
                outgoing.clear();
                pty.dropUnreadOutput();
                continue;
            }
            // The speed is read as each piece of data is taken: reports of
            // settings come first, so this is the speed the program last set
            // (or, once it has closed its port, the idle speed it put back).
            if (pty.currentBaud() != speed) {
                // At the wrong speed the meter's receiver sees garbage:
                // nothing is understood and a command in progress is broken.
                reader.reset();
                continue;
            }
            tookBytes = true;
            for (const auto byte : input->bytes) {
                // A terminal hands over at once what a wire delivers a byte time at a
                // time; a command takes effect when its last byte would have arrived.
                lineBusyUntil = std::max(lineBusyUntil, now) + byteDuration(speed);
                received.push_back(byte);
                reader.expire(now);
                // A new command ends a reply still going out: the meter
                // turns to the new request.
                if (!reader.inCommand() && dataLength(byte))
                    outgoing.clear();
                if (const auto command = reader.take(byte, now))
                    changed = execute(*command, now, lineBusyUntil) || changed;
            }
        }
    }
    if (tookBytes)
        receivedChanged.notify_all();
    if (changed && !options.stateFile.empty())
        saveState();
}

bool Simulator::Impl::execute(const Command& command, SteadyClock::time_point now,
                              SteadyClock::time_point arrived)
{
    const auto wallArrived = std::chrono::system_clock::now() +
                             std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 arrived - SteadyClock::now());
    const bool changed =
        !faults.ignoresWrites && applyCommand(state, command.code, command.data, wallArrived);
    const auto reply = replyTo(state, command.code, wallArrived);
    if (!reply.empty()) {
        auto schedule = scheduleReply(reply, faults, speed, command.code == command::readClock);
        std::optional<std::chrono::nanoseconds> vanishAt;
        if (const int n = faults.vanishAfterBytes; n >= 0 && std::size_t(n) < schedule.size()) {
            vanishAt = schedule[n].due;
            schedule.resize(n);
        }
        for (const auto& timed : schedule)
            outgoing.push_back({now + timed.due, timed.value});
        if (vanishAt)
            outgoing.push_back({now + *vanishAt, 0, true});
    }
    return changed;
}

void Simulator::Impl::sendDueBytes()
{
    while (!outgoing.empty() && outgoing.front().due <= SteadyClock::now()) {
        if (outgoing.front().vanish) {
            vanish();
            return;
        }
        // A byte the terminal cannot take (nobody reads) is lost on the line.
        pty.write(outgoing.front().value);
        outgoing.pop_front();
    }
}

void Simulator::Impl::vanish()
{
    outgoing.clear();
    reader.reset();
    // The program's port finds its far end hung up, and the name it opened by is gone.
    if (!linkPath.empty())
        removeLinkTo(linkPath, slavePath);
    // Callers reach the terminal under the lock (its speed); its descriptors end here.
    std::lock_guard lock(mutex);
    pty.close();
}

void Simulator::Impl::saveState()
{
    std::lock_guard saveLock(saveMutex);
    MeterState copy;
    {
        std::lock_guard lock(mutex);
        copy = state;
    }
    std::string error;
    if (!saveStateFile(options.stateFile, copy, &error))
        warn(error);
}

Simulator::Simulator(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Simulator::~Simulator()
{
    stop();
}

bool Simulator::start(std::string* error)
{
    auto fail = [error](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    Impl& d = *impl_;
    if (d.started)
        return fail(filled(UserText::tr("the simulator was already started")));
    if (!isSupportedSpeed(d.speed))
        return fail(filled(UserText::tr("unsupported line speed %1"), std::to_string(d.speed)));

    if (!d.options.stateFile.empty()) {
        std::string why;
        if (auto loaded = loadStateFile(d.options.stateFile, &why)) {
            d.state = *loaded;
        } else if (!why.empty()) {
            std::string keepError;
            if (const auto aside = keepAside(d.options.stateFile, &keepError)) {
                warn(filled(UserText::tr("%1; kept as %2, using the demo state instead"), why,
                            *aside));
            } else {
                // Saving would destroy the user's file: this run keeps its state in memory.
                warn(filled(UserText::tr("%1; %2, so the demo state is used and not saved"), why,
                            keepError));
                d.options.stateFile.clear();
            }
        }
    }

    std::string why;
    if (!d.pty.open(d.speed, &why))
        return fail(why);
    d.slavePath = d.pty.slavePath();

    d.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (d.wakeFd < 0) {
        d.pty.close();
        return fail(filled(UserText::tr("cannot create an event descriptor: %1"),
                           std::string(std::strerror(errno))));
    }
    if (!d.options.linkPath.empty()) {
        if (!createLink(d.options.linkPath, d.slavePath, &why)) {
            ::close(d.wakeFd);
            d.wakeFd = -1;
            d.pty.close();
            return fail(why);
        }
        d.linkPath = d.options.linkPath;
    }

    d.started = true;
    d.thread = std::thread([&d] { d.run(); });
    return true;
}

void Simulator::stop()
{
    Impl& d = *impl_;
    if (!d.started || d.stopped)
        return;
    d.stopped = true;
    d.stopping.store(true);
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(d.wakeFd, &one, sizeof one);
    d.thread.join();

    if (!d.options.stateFile.empty())
        d.saveState();
    if (!d.linkPath.empty())
        removeLinkTo(d.linkPath, d.slavePath);
    d.pty.close();
    ::close(d.wakeFd);
    d.wakeFd = -1;
}

std::string Simulator::slavePath() const
{
    return impl_->slavePath;
}

std::string Simulator::linkPath() const
{
    return impl_->linkPath;
}

MeterState Simulator::state() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->state;
}

void Simulator::setState(const MeterState& state)
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->state = state;
    }
    if (impl_->started && !impl_->stopped && !impl_->options.stateFile.empty())
        impl_->saveState();
}

Faults Simulator::faults() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->faults;
}

void Simulator::setFaults(const Faults& faults)
{
    std::lock_guard lock(impl_->mutex);
    impl_->faults = faults;
}

int Simulator::speed() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->speed;
}

bool Simulator::setSpeed(int baud)
{
    if (!isSupportedSpeed(baud))
        return false;
    std::lock_guard lock(impl_->mutex);
    impl_->speed = baud;
    if (impl_->started && !impl_->stopped)
        impl_->pty.setBaud(baud);
    return true;
}

std::vector<std::uint8_t> Simulator::receivedBytes() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

void Simulator::clearReceived()
{
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

bool Simulator::waitForReceived(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl_->mutex);
    return impl_->receivedChanged.wait_for(lock, timeout,
                                           [&] { return impl_->received.size() >= count; });
}

} // namespace sim
