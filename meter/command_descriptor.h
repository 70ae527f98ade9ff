#pragma once

#include <QtGlobal>

#include <array>
#include <chrono>
#include <cstdint>

// What the program knows of each meter command, written once: the link's waits, the reading and
// writing commands and vendrilctl's command table are all taken from these. The simulator keeps
// its own protocol table on purpose, so that the end-to-end tests hold the two against each
// other.
namespace meter {

enum class Access { Read, Write };

struct CommandDescriptor {
    // vendrilctl's subcommand name.
    const char* name;
    Access access;
    // The first byte on the wire.
    std::uint8_t code;
    // Every byte sent, the code included.
    int requestSize;
    // A reading's reply; 0 for a write, which awaits nothing.
    int replySize = 0;
    // Poll slots (kPollSlot) a reading waits for its reply; 0 for a write.
    int pollLimit = 0;
    // The link's PauseLoop count between the parts of a write sent in several parts.
    int pauseCount = 0;
    // What the journal window calls it: QT_TRANSLATE_NOOP("vendril_journal", ...), shown through
    // the window's catalogue.
    const char* title = "";
};

// A poll limit counts slots of this length from the start of the wait, so that it means the
// same time on any machine: 800000 polls give up after 4 s, 100000 after 0.5 s.
inline constexpr std::chrono::nanoseconds kPollSlot = std::chrono::microseconds(5);

// 0xC5: the 64-byte current-data block (schedule record, energy registers).
inline constexpr CommandDescriptor kCurrentDataRead{
    "read", Access::Read,
    0xC5,   1,
    64,     800000,
    0,      QT_TRANSLATE_NOOP("vendril_journal", "reading of the current data")};
// 0xA5: the seven clock bytes, then the summer-time byte right behind them.
inline constexpr CommandDescriptor kClockRead{
    "clock", Access::Read, 0xA5, 1,
    7,       100000,       0,    QT_TRANSLATE_NOOP("vendril_journal", "reading of the clock")};
// 0xC6 and the seven clock bytes.
inline constexpr CommandDescriptor kClockWrite{
    "set-clock", Access::Write,
    0xC6,        8,
    0,           0,
    0,           QT_TRANSLATE_NOOP("vendril_journal", "setting of the clock")};
// 0x4A and the changeover's on/off byte.
inline constexpr CommandDescriptor kSummerTimeWrite{
    "summer", Access::Write,
    0x4A,     2,
    0,        0,
    0,        QT_TRANSLATE_NOOP("vendril_journal", "switching of the summer-time changeover")};
// 0xC3, a pause the meter needs, then the confirming 0x22.
inline constexpr CommandDescriptor kClearWrite{
    "clear", Access::Write, 0xC3, 2, 0, 0, 10000, QT_TRANSLATE_NOOP("vendril_journal", "clearing")};
// 0xC4 and the 23 bytes of the schedule record.
inline constexpr CommandDescriptor kScheduleWrite{
    "write-schedule",
    Access::Write,
    0xC4,
    24,
    0,
    0,
    0,
    QT_TRANSLATE_NOOP("vendril_journal", "writing of the tariff schedule")};

// Every meter command, in the order the programs list them: what goes over a list of commands
// goes over this one.
inline constexpr std::array<const CommandDescriptor*, 6> kMeterCommands{
    &kCurrentDataRead, &kClockRead, &kClockWrite, &kSummerTimeWrite, &kClearWrite, &kScheduleWrite};

} // namespace meter
