#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The meter's end of the line: a pseudo-terminal pair and the link that names
// it as a serial port.
namespace sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // What one read of the master brings: bytes the program wrote, or the
    // news that the program set the terminal's line settings, which it does
    // when it opens its port and again when it closes it.
    struct Input {
        bool settingsChanged = false;
        std::vector<std::uint8_t> bytes;
    };

    // Opens the pair. A descriptor of the slave stays open for the object's
    // life: without it the master reads EIO each time the program closes its
    // port. The terminal is put in raw mode at once (a new one echoes and
    // translates line ends) with `baud` as its idle speed. The master runs in
    // packet mode with external processing flagged on the slave, so that the
    // kernel reports every change of the line settings to the master.
    bool open(int baud, std::string* error);
    void close();

    int masterFd() const { return master_; }
    // The next input, or nothing when none is waiting.
    std::optional<Input> read();
    // Writes one byte to the program; false when it cannot be taken now.
    bool write(std::uint8_t byte);
    const std::string& slavePath() const { return slavePath_; }

    // The speed in baud the terminal is set to now (by the program while it
    // has the port open); 0 when unknown.
    int currentBaud() const;
    // Sets the terminal's speed, which the program finds when it opens the
    // port and which its port restores on closing.
    bool setBaud(int baud);
    // Drops bytes written to the program that it has not read.
    void dropUnreadOutput();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

// Makes `path` a symbolic link to `target`. An existing link is replaced only
// when it points into /dev/pts/ at a terminal that no running simulator holds
// (one left behind by a simulator that died); any other file or link, dangling
// or not, stays exactly as it is and the call fails.
bool createLink(const std::string& path, const std::string& target, std::string* error);

// Removes `path` if it is still a link to `target` (a newer simulator may have
// taken the name over since).
void removeLinkTo(const std::string& path, const std::string& target);

} // namespace sim
