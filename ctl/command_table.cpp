/*
 * Holds the constant table of subcommands and the lookups by command and by name. Checks at build
 * time tie the table to the Command enum and to the list of meter commands. Because each entry
 * sits at the index of its enum value, the lookup by command is plain indexing, and the questions
 * about a command's kind and name go through it. The lookup by name searches the table and can
 * come back empty.
 */
#include "ctl/command_table.h"

#include "journal/record_commands.h"
#include "shell/settings/settings_file.h"

#include <QCoreApplication>

#include <algorithm>
#include <string_view>

namespace ctl {

namespace {

// Takes the name and the kind from the descriptor, so neither is written twice: write access gives
// Writing, anything else Reading. The entry keeps the descriptor's address, so the descriptor must
// live as long as the table. The default guard has field -1 and asks for no switch.
constexpr CommandEntry meterEntry(Command command, const meter::CommandDescriptor& descriptor,
                                  const char* arguments, const char* summary, Guard guard = {})
{
    return {command,
            descriptor.name,
            descriptor.access == meter::Access::Write ? CommandKind::Writing : CommandKind::Reading,
            &descriptor,
            arguments,
            summary,
            guard};
}

// QT_TRANSLATE_NOOP only marks a text for translation and leaves it as it is, which keeps the
// table constant; the translation happens when the text is shown. Probe is written out in full
// because it shares the clock read's descriptor but needs a name of its own.
constexpr std::array<CommandEntry, 10> kCommands{{
    meterEntry(Command::Read, meter::kCurrentDataRead, "",
               QT_TRANSLATE_NOOP("vendrilctl",
                                 "Read the current data (%1): total and T1..T4 energy, the "
                                 "four switching times and the seven day schedules.")),
    meterEntry(Command::Clock, meter::kClockRead, "",
               QT_TRANSLATE_NOOP("vendrilctl",
                                 "Read the meter clock (%1): date, time, weekday, the "
                                 "summer-time changeover and the drift from this "
                                 "machine's clock in seconds.")),
    meterEntry(Command::SetClock, meter::kClockWrite,
               "--at \"YYYY-MM-DD HH:MM:SS\" | --now [--if-drift-over DURATION]",
               QT_TRANSLATE_NOOP("vendrilctl",
                                 "Set the meter clock (%1). With --now the block is timed "
                                 "so that the meter starts each second when this "
                                 "machine does, the wire time of the whole block "
                                 "included. Needs «Изменение даты» on in the "
                                 "settings file."),
               {shell::DataCheckField, "Изменение даты", "date"}),
    meterEntry(Command::Summer, meter::kSummerTimeWrite, "on|off",
               QT_TRANSLATE_NOOP("vendrilctl",
                                 "Switch the meter's automatic summer-time changeover on "
                                 "(%1 05) or off (%1 00).")),
    meterEntry(Command::Clear, meter::kClearWrite, "--yes",
               QT_TRANSLATE_NOOP("vendrilctl",
                                 "Clear the meter's energy registers (%1, a pause, 0x22). "
                                 "Refused without --yes. Needs «Обнуление» on in "
                                 "the settings file."),
               {shell::CLRCheckField, "Обнуление", "clear"}),
    meterEntry(Command::WriteSchedule, meter::kScheduleWrite,
               "--preset 1..4 | --times HH:MM,HH:MM,HH:MM,HH:MM --days DAY,...,DAY | --from FILE",
               QT_TRANSLATE_NOOP("vendrilctl",
                                 "Write the tariff schedule (%1 and its 23 bytes), checked "
                                 "as the tariff grid checks it. Needs «Изменение "
                                 "Тарифов» on in the settings file."),
               {shell::ReadCheckField, "Изменение Тарифов", "tariffs"}),
    {Command::Probe,
     journal::kProbeCommand,
     CommandKind::Reading,
     &meter::kClockRead,
     "",
     QT_TRANSLATE_NOOP("vendrilctl",
                       "Find the line speed the meter answers at: ask for the clock (%1) "
                       "at 600, 1200, 2400, 4800 and 9600 baud in turn until a whole reply "
                       "comes, and print that speed and the clock. Exits with 3 when no speed "
                       "answers."),
     {}},
    {Command::Ports,
     "ports",
     CommandKind::Reading,
     nullptr,
     "",
     QT_TRANSLATE_NOOP("vendrilctl",
                       "List the COM links (COM1..COMn in the dosdevices folder, what "
                       "each points to and whether that exists) and this machine's serial "
                       "devices (description, manufacturer, serial number, VID:PID, the "
                       "/dev/serial/by-id name). Opens no port."),
     {}},
    {Command::Permissions, "permissions", CommandKind::OwnParser, nullptr, "", "", {}},
    {Command::Journal, "journal", CommandKind::OwnParser, nullptr, "", "", {}},
}};

// In the enum's order, so that an entry is found by its command.
constexpr bool inCommandOrder()
{
    // Ports, for example, has the value 7 and must be the eighth entry. An entry left out at the
    // end would be filled with zeros, read as Command::Read and fail here as well.
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (kCommands[i].command != static_cast<Command>(i))
            return false;
    return true;
}
static_assert(inCommandOrder());

// Whether a value is one of the commands. A new command does not build until it is listed here,
// and then not until the table holds its entry, so an entry is never looked up past the table.
constexpr bool isCommand(Command command)
{
    switch (command) {
    case Command::Read:
    case Command::Clock:
    case Command::SetClock:
    case Command::Summer:
    case Command::Clear:
    case Command::WriteSchedule:
    case Command::Probe:
    case Command::Ports:
    case Command::Permissions:
    case Command::Journal:
        return true;
    }
    return false;
}
// With ten entries this tests the value 10. An eleventh command added at the end of the enum and
// listed above makes it true, and the build stops until the table has grown too.
static_assert(!isCommand(static_cast<Command>(kCommands.size())));

// A meter command the program knows and vendrilctl does not offer is a build error here. Its
// name tells it: addresses do not compare in a constant expression in every build.
constexpr bool everyMeterCommandHasAnEntry()
{
    // Goes from the meter's list to the table and not back, so entries that run no meter command,
    // such as ports, are allowed.
    for (const meter::CommandDescriptor* descriptor : meter::kMeterCommands)
        if (std::none_of(kCommands.begin(), kCommands.end(), [&](const CommandEntry& e) {
                // The string_view compares the characters; two plain char pointers would compare
                // addresses.
                return std::string_view(e.name) == descriptor->name;
            }))
            return false;
    return true;
}
static_assert(everyMeterCommandHasAnEntry());

} // namespace

// The size is part of the type, so a new entry means changing the 10 here, in the header and at
// the table itself.
const std::array<CommandEntry, 10>& commandTable()
{
    return kCommands;
}

const CommandEntry& commandEntry(Command command)
{
    // There is no range check: the argument must be one of the enum's values, and the assertions
    // above make sure that each of those has its entry.
    return kCommands[static_cast<std::size_t>(command)];
}

const CommandEntry* findCommand(const QString& name)
{
    // The match is exact and takes case into account, so «Read» is not found. The pointer returned
    // leads into the constant table and stays valid for the whole run.
    const auto entry = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandEntry& e) {
        return name == QLatin1String(e.name);
    });
    return entry == kCommands.end() ? nullptr : &*entry;
}

bool isWriting(Command command)
{
    // False does not mean that the command is a reading one: those with a parser of their own give
    // false as well.
    return commandEntry(command).kind == CommandKind::Writing;
}

QString commandName(Command command)
{
    return QLatin1String(commandEntry(command).name);
}

} // namespace ctl
