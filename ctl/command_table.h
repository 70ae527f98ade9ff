#pragma once

#include "meter/command_descriptor.h"

#include <QString>

#include <array>

// vendrilctl's subcommands, one entry each: the name, whether it reads or writes, the settings
// switch that guards it and its help row. A meter command takes its name and its read/write
// split from its descriptor in meter/; a subcommand that talks to no meter is an ordinary entry
// with its own. The help, the parser, the dispatch and the manual page go by this table, and
// every switch over Command lists each one with no default, so a command that is added here and
// handled nowhere does not build.
namespace ctl {

enum class Command {
    Read,
    Clock,
    SetClock,
    Summer,
    Clear,
    WriteSchedule,
    Probe,
    Ports,
    Permissions,
    Journal
};

// What a command's options and output follow: a reading takes --format and prints what the
// meter holds; a writing takes --dry-run and --verify; a command with a parser of its own is
// handed the arguments after its name, and writes its own usage and help rows.
enum class CommandKind { Reading, Writing, OwnParser };

// The switch of the settings panel that must be on for the command, as a shell::HeaderField,
// with its name as the panel shows it and as `vendrilctl permissions` names it; field < 0 for a
// command that needs none.
struct Guard {
    int field = -1;
    const char* switchName = "";
    const char* permission = "";
};

struct CommandEntry {
    Command command;
    const char* name;
    CommandKind kind;
    // The meter command it runs; null for one that talks to no meter.
    const meter::CommandDescriptor* meter;
    // What follows "vendrilctl NAME [options]" in the usage line; empty for a command with a
    // parser of its own.
    const char* arguments;
    // The help row, English: pass it to UserText::tr() to show it; %1 stands for the meter
    // command's code ("0xC5"). Empty for a command with a parser of its own.
    const char* summary;
    Guard guard;
};

const std::array<CommandEntry, 10>& commandTable();

const CommandEntry& commandEntry(Command command);
// The entry of a subcommand name; null for a name that is none.
const CommandEntry* findCommand(const QString& name);

bool isWriting(Command command);
QString commandName(Command command);

} // namespace ctl
