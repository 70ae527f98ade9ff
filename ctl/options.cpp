#include "ctl/options.h"

namespace ctl {

void addCommonOptions(QCommandLineParser& parser, const Options& o)
{
    parser.addOptions({o.help, o.com, o.device, o.speed, o.trace});
}

void addCommandOptions(QCommandLineParser& parser, const Options& o, Command command)
{
    addCommonOptions(parser, o);
    switch (commandEntry(command).kind) {
    case CommandKind::Reading:
        parser.addOption(o.format);
        break;
    case CommandKind::Writing:
        parser.addOptions({o.dryRun, o.verify});
        break;
    }
    switch (command) {
    case Command::Read:
    case Command::Clock:
        break;
    case Command::SetClock:
        parser.addOptions({o.at, o.now});
        break;
    case Command::Clear:
        parser.addOption(o.yes);
        break;
    case Command::WriteSchedule:
        parser.addOptions({o.preset, o.times, o.days, o.from});
        break;
    case Command::Summer:
        parser.addPositionalArgument(QStringLiteral("on|off"),
                                     QStringLiteral("Switch the changeover on or off."));
        break;
    }
}

} // namespace ctl
