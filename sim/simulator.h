#pragma once

#include "sim/faults.h"
#include "sim/meter_state.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A meter on the far end of a serial line, simulated on a pseudo-terminal.
// The program under test opens slavePath() (or linkPath) as its serial port
// and talks to it as to a real meter:
//   0xC5            -> the 64-byte current-data block
//   0xA5            -> the 7 clock bytes, then the summer-time byte (1 on, 0 off)
//   0xC6 + 7 bytes  sets the clock, which runs on from then
//   0xC3 + 0x22     clears the energy registers
//   0x4A + 1 byte   switches the summer-time changeover (nonzero = on)
//   0xC4 + 23 bytes writes the tariff schedule record
// A command whose data bytes stop arriving for commandTimeout is dropped;
// bytes that start no command are ignored. A command takes effect, and the
// clock it reports is read, as of the moment its last byte would have arrived
// on a real wire: the terminal hands bytes over at once, so each byte taken is
// counted a byte time after the one before it (or after its reading, when the
// line was idle). A clock set at 600 baud is thus set 8 byte times (133 ms)
// after the program wrote it.
//
// Line speed: the meter has its own speed. Whenever bytes arrive it reads the
// speed the program set on the terminal; when the two differ, what arrives is
// line noise to the meter and it stays silent. Replies are paced as on a real
// wire: each byte is written at its due time, computed from the instant the
// command was received, with bitsPerByte(speed) bits a byte (see line_speed.h).
// The command byte itself also takes one byte time, so a 0xC5 exchange spans
// 65 byte times from the program's write to the last reply byte.
// The terminal's idle speed is the meter's own: a port that closes puts it
// back, so bytes written just before closing, and read by the meter only
// after, count as sent at the meter's speed. A mismatch is therefore sure to
// be noticed only while the program keeps its port open, as reading commands
// do while they wait for the reply.
//
// When the program opens or closes its port (it sets the line settings then,
// and a port such as QSerialPort puts the old settings back on closing)
// whatever it has not read of a reply is dropped, and a reply still going out
// stops, as on a real port. A new command also stops a reply still going out.
//
// Thread safety: every member may be called from any thread while the meter
// runs on its own thread.
namespace sim {

struct Options {
    // The meter's own line speed in baud: 300, 600, 1200, 2400, 4800, 9600,
    // 19200, 38400, 57600 or 115200.
    int speed = 600;
    // When not empty, a symbolic link to the terminal made at start() and
    // removed at stop() if it still points at this meter's terminal. An existing
    // link is replaced only when it points at a terminal of /dev/pts/ that no
    // running simulator holds; anything else there makes start() fail.
    std::string linkPath;
    // The state the meter starts with, unless stateFile holds a readable one.
    MeterState state = demoState();
    Faults faults;
    // When not empty: loaded at start() if the file exists (a damaged file is
    // reported on stderr, renamed aside to PATH.bad and `state` used instead),
    // and saved after every change of the state and at stop(), atomically.
    std::string stateFile;
    // How long the data bytes of one command may keep the meter waiting.
    std::chrono::milliseconds commandTimeout{2000};
};

class Simulator {
public:
    explicit Simulator(Options options);
    // Stops the meter if it is running.
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Creates the terminal (raw mode, the meter's speed), the link and the
    // meter's thread. Returns false with a message in *error (when given) if
    // any step fails; nothing is left behind then. Call once.
    bool start(std::string* error = nullptr);
    // Joins the thread, saves the state file, removes the link (only if it
    // still points at this meter's terminal) and closes the terminal.
    // Safe to call twice.
    void stop();

    // The terminal's device name, /dev/pts/N; empty before start().
    std::string slavePath() const;
    // The link made at start(), or empty.
    std::string linkPath() const;

    MeterState state() const;
    void setState(const MeterState& state);
    Faults faults() const;
    void setFaults(const Faults& faults);
    int speed() const;
    // Changes the meter's own speed. Call it between the program's operations:
    // it also sets the terminal's idle speed, which a program that has the
    // port open would see.
    // Returns false, changing nothing, for an unsupported speed.
    bool setSpeed(int baud);

    // Every byte that reached the meter at its own speed, command bytes and
    // data bytes alike, in order of arrival. Line noise is not included.
    std::vector<std::uint8_t> receivedBytes() const;
    void clearReceived();
    // Blocks until receivedBytes() holds at least `count` bytes, and the
    // command they complete has taken effect on the state, or until timeout.
    // Returns whether the count was reached.
    bool waitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sim
