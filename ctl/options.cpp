#include "ctl/options.h"

namespace ctl {

void addCommonOptions(QCommandLineParser& parser, const Options& o)
{
    parser.addOptions({o.help, o.com, o.device, o.jobs, o.speed, o.meter, o.trace});
}

QList<QCommandLineOption> commandOptions(const Options& o, Command command)
{
    const CommandKind kind = commandEntry(command).kind;
    // Its own parser knows its options.
    if (kind == CommandKind::OwnParser)
        return {};
    // Listing the ports opens none of them.
    if (command == Command::Ports)
        return {o.help, o.format};
    const QCommandLineOption& format =
        printsFormat(command, Format::OpenMetrics) ? o.readingFormat : o.format;
    QList<QCommandLineOption> options{o.help,  o.com,   o.device, o.jobs,
                                      o.speed, o.meter, o.trace,  format};
    if (kind == CommandKind::Writing)
        options << o.dryRun << o.verify << o.journal;
    switch (command) {
    case Command::Read:
    case Command::Clock:
        options << o.every << o.count;
        break;
    case Command::Probe:
    case Command::Ports:
    case Command::Summer:
    case Command::Permissions:
    case Command::Journal:
        break;
    case Command::SetClock:
        options << o.at << o.now << o.ifDriftOver;
        break;
    case Command::Clear:
        options << o.yes;
        break;
    case Command::WriteSchedule:
        options << o.preset << o.times << o.days << o.from;
        break;
    }
    return options;
}

void addCommandOptions(QCommandLineParser& parser, const Options& o, Command command)
{
    parser.addOptions(commandOptions(o, command));
    if (command == Command::Summer)
        parser.addPositionalArgument(QStringLiteral("on|off"),
                                     UserText::tr("Switch the changeover on or off."));
}

} // namespace ctl
