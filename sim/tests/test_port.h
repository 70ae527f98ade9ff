#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <termios.h>
#include <vector>

// The program's end of the line for tests: a terminal device opened as a
// serial port is, raw, at a chosen speed. Like the program's serial port it
// puts back the terminal's previous settings when it closes.
namespace sim::testing {

class TestPort {
public:
    TestPort(const std::string& device, int baud);
    ~TestPort();
    TestPort(const TestPort&) = delete;
    TestPort& operator=(const TestPort&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void setBaud(int baud);
    void write(const std::vector<std::uint8_t>& bytes);
    // Reads until `count` bytes have come or `timeout` has passed.
    std::vector<std::uint8_t> read(std::size_t count, std::chrono::milliseconds timeout);
    // Reads whatever comes within `window`.
    std::vector<std::uint8_t> readFor(std::chrono::milliseconds window);
    void close();

private:
    int fd_ = -1;
    termios saved_{};
};

} // namespace sim::testing
