/*
 * Drives a terminal device through a non-blocking descriptor: the constructor opens it, saves its
 * settings and makes it raw, and close() puts the settings back. Reads wait in poll() against a
 * deadline, so a silent line cannot hang a test. Check isOpen() after construction, since a failed
 * open only leaves fd_ at -1.
 */
#include "test_port.h"

#include "sim/line_speed.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim::testing {

TestPort::TestPort(const std::string& device, int baud)
{
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) {
        ::tcgetattr(fd_, &saved_);
        setBaud(baud);
    }
}

TestPort::~TestPort()
{
    close();
}

void TestPort::setBaud(int baud)
{
    termios tio{};
    ::tcgetattr(fd_, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speedConstant(baud));
    ::cfsetospeed(&tio, speedConstant(baud));
    ::tcsetattr(fd_, TCSANOW, &tio);
}

void TestPort::write(const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The device may take only part of the bytes, so done marks where the next call goes on.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else
            break;
    }
}

std::vector<std::uint8_t> TestPort::read(std::size_t count, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd pfd{fd_, POLLIN, 0};
        // A timeout or an interrupted wait goes back to the deadline check.
        if (::poll(&pfd, 1, int(left.count())) <= 0)
            continue;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

std::vector<std::uint8_t> TestPort::readFor(std::chrono::milliseconds window)
{
    // No read can reach this count, so only the window ends it.
    return read(std::size_t(-1), window);
}

void TestPort::close()
{
    if (fd_ >= 0) {
        ::tcsetattr(fd_, TCSANOW, &saved_);
        ::close(fd_);
    }
    // Makes a second call harmless, as when the destructor follows an explicit close().
    fd_ = -1;
}

} // namespace sim::testing
