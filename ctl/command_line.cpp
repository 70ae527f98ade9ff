#include "ctl/command_line.h"

#include "ctl/clock_input.h"
#include "ctl/permissions_command.h"
#include "ctl/schedule_input.h"
#include "meter/meter_link.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <array>
#include <variant>

namespace ctl {

namespace {

struct CommandInfo {
    Command command;
    const char* name;
    const char* arguments; // after "vendrilctl NAME [options]"
    const char* summary;
};

constexpr std::array<CommandInfo, 6> kCommands{{
    {Command::Read, "read", "",
     "Read the current data (0xC5): total and T1..T4 energy, the four switching times and the "
     "seven day schedules."},
    {Command::Clock, "clock", "",
     "Read the meter clock (0xA5): date, time, weekday, the summer-time changeover and the "
     "drift from this machine's clock in seconds."},
    {Command::SetClock, "set-clock", "--at \"YYYY-MM-DD HH:MM:SS\" | --now",
     "Set the meter clock (0xC6). With --now the block is timed so that the meter starts each "
     "second when this machine does, the wire time of its eight bytes included. Needs "
     "\"Изменение даты\" on in the settings file."},
    {Command::Summer, "summer", "on|off",
     "Switch the meter's automatic summer-time changeover on (0x4A 05) or off (0x4A 00)."},
    {Command::Clear, "clear", "--yes",
     "Clear the meter's energy registers (0xC3, a pause, 0x22). Refused without --yes. Needs "
     "\"Обнуление\" on in the settings file."},
    {Command::WriteSchedule, "write-schedule",
     "--preset 1..4 | --times HH:MM,HH:MM,HH:MM,HH:MM --days DAY,...,DAY | --from FILE",
     "Write the tariff schedule (0xC4 and its 23 bytes), checked as the tariff grid checks it. "
     "Needs \"Изменение Тарифов\" on in the settings file."},
}};

const char* const kDescription =
    "Reads, sets and checks an electricity meter over a serial line, with the codecs and the "
    "link of the Vendril program, and without a display.";

const char* const kExitStatus = "Exit status:\n"
                                "  0  done\n"
                                "  1  bad usage or input\n"
                                "  2  the port could not be opened (or took no bytes)\n"
                                "  3  no reply, or a short reply, from the meter\n"
                                "  4  --verify found that the meter does not hold what was "
                                "written\n"
                                "  5  refused: the settings file switches the command off (see "
                                "vendrilctl permissions)\n"
                                "With several ports the run goes on past a failing one and exits "
                                "with the worst status.\n";

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Show the program's version and exit.")};
    QCommandLineOption com{QStringLiteral("com"),
                           QStringLiteral("Serial port COMn, n 1..4, as the Vendril program maps "
                                          "it; a list such as 1,2,3 runs on each in turn. "
                                          "Default: the port in the settings file."),
                           QStringLiteral("n[,n...]")};
    QCommandLineOption device{QStringLiteral("device"),
                              QStringLiteral("Serial device to open instead of a COM port; give it "
                                             "more than once for several meters."),
                              QStringLiteral("path")};
    QCommandLineOption speed{QStringLiteral("speed"),
                             QStringLiteral("Line speed: 600, 1200, 2400, 4800 or 9600 (default "
                                            "600, as the Vendril program starts)."),
                             QStringLiteral("baud")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             QStringLiteral("Log every byte sent (>) and received (<) and every "
                                            "port open and close, with the milliseconds since "
                                            "the start, to file; - for standard error."),
                             QStringLiteral("file|-")};
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("Output: text (default), json or csv."),
                              QStringLiteral("text|json|csv")};
    QCommandLineOption dryRun{QStringLiteral("dry-run"),
                              QStringLiteral("Print the bytes that would be sent, in hex, and "
                                             "open no port.")};
    QCommandLineOption verify{QStringLiteral("verify"),
                              QStringLiteral("After the write, read the meter back and exit with "
                                             "4, naming the fields, when it does not hold what "
                                             "was written.")};
    QCommandLineOption at{QStringLiteral("at"),
                          QStringLiteral("The date and time to set, years 2002..2099."),
                          QStringLiteral("YYYY-MM-DD HH:MM:SS")};
    QCommandLineOption now{QStringLiteral("now"), QStringLiteral("Set this machine's local time.")};
    QCommandLineOption yes{QStringLiteral("yes"),
                           QStringLiteral("Confirm that the energy registers are to be cleared.")};
    QCommandLineOption preset{QStringLiteral("preset"),
                              QStringLiteral("One of the tariff grid's modes: 1 T1 all day, 2 "
                                             "T1-T1-T1-T2, 3 T1-T1-T2-T3, 4 T1-T2-T3-T4, every "
                                             "day, with the times 07:00,09:00,19:00,23:00."),
                              QStringLiteral("1..4")};
    QCommandLineOption times{QStringLiteral("times"),
                             QStringLiteral("The four switching times t1..t4, in ascending order."),
                             QStringLiteral("HH:MM,HH:MM,HH:MM,HH:MM")};
    QCommandLineOption days{QStringLiteral("days"),
                            QStringLiteral("The day schedules MON..SUN, each the tariffs of "
                                           "zones 1..4 such as T1-T2-T3-T4; one stands for "
                                           "every day."),
                            QStringLiteral("DAY,...,DAY")};
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("Take the times and days from a JSON reading, as "
                                           "\"read --format json\" prints it for one port."),
                            QStringLiteral("file")};
};

void addCommonOptions(QCommandLineParser& parser, const Options& o)
{
    parser.addOptions({o.help, o.com, o.device, o.speed, o.trace});
}

void addCommandOptions(QCommandLineParser& parser, const Options& o, Command command)
{
    addCommonOptions(parser, o);
    if (!isWriting(command))
        parser.addOption(o.format);
    else
        parser.addOptions({o.dryRun, o.verify});
    switch (command) {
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
    default:
        break;
    }
}

// The parser's help from its option list on; the usage line is written here, since the parser
// would name the running binary.
QString optionsHelp(const QCommandLineParser& parser)
{
    const QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral("Options:"));
    return options < 0 ? QString() : text.mid(options);
}

// Words filled into lines of at most 80 columns, each indented.
QString wrapped(const QString& text, int indent)
{
    constexpr int kWidth = 80;
    QString result;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
            result += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return result + QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
}

QString usageLine(const CommandInfo& info)
{
    QString line = QStringLiteral("vendrilctl %1 [options]").arg(QLatin1String(info.name));
    if (*info.arguments)
        line += QLatin1Char(' ') + QString::fromUtf8(info.arguments);
    return line;
}

QString topHelp()
{
    QCommandLineParser parser;
    Options o;
    addCommonOptions(parser, o);
    parser.addOption(o.version);
    QString text = QStringLiteral("Usage: vendrilctl COMMAND [options]\n") +
                   wrapped(QString::fromUtf8(kDescription), 0) + QStringLiteral("\nCommands:\n");
    for (const CommandInfo& info : kCommands)
        text += QStringLiteral("  %1\n").arg(usageLine(info)) +
                wrapped(QString::fromUtf8(info.summary), 6);
    text += permissionsSummary();
    text += QStringLiteral("\nRun \"vendrilctl COMMAND --help\" for the options of a command.\n\n");
    text += optionsHelp(parser) + QLatin1Char('\n') + QLatin1String(kExitStatus);
    return text;
}

QString commandHelp(const CommandInfo& info, const QCommandLineParser& parser)
{
    return QStringLiteral("Usage: %1\n").arg(usageLine(info)) +
           wrapped(QString::fromUtf8(info.summary), 0) + QLatin1Char('\n') + optionsHelp(parser) +
           QLatin1Char('\n') + QLatin1String(kExitStatus);
}

CommandLine failure(const QString& why)
{
    CommandLine line;
    line.error = why;
    return line;
}

std::optional<int> rateOf(const QString& baud)
{
    for (int rate = 1; rate <= 5; ++rate)
        if (meter::rateSettings(rate).section(QLatin1Char(','), 0, 0) == baud)
            return rate;
    return std::nullopt;
}

QStringList commaList(const QStringList& values)
{
    QStringList items;
    for (const QString& value : values)
        items += value.split(QLatin1Char(','));
    return items;
}

// Sets what the command itself takes; returns the fault.
QString takeCommandValues(Command command, const QCommandLineParser& parser, const Options& o,
                          Request& request)
{
    switch (command) {
    case Command::SetClock: {
        if (parser.isSet(o.at) == parser.isSet(o.now))
            return QStringLiteral("set-clock needs either --at \"YYYY-MM-DD HH:MM:SS\" or --now");
        if (parser.isSet(o.now))
            return {};
        const ClockInput input = parseClockText(parser.value(o.at));
        if (const QString* fault = std::get_if<QString>(&input))
            return *fault;
        request.clockAt = std::get<meter::ClockSetting>(input);
        return {};
    }
    case Command::Summer: {
        const QStringList positional = parser.positionalArguments();
        if (positional.size() != 1 ||
            (positional[0] != QLatin1String("on") && positional[0] != QLatin1String("off")))
            return QStringLiteral("summer needs one argument, on or off");
        request.summerOn = positional[0] == QLatin1String("on");
        return {};
    }
    case Command::Clear:
        if (!parser.isSet(o.yes))
            return QStringLiteral("clear sets every energy register of the meter to zero, and "
                                  "nothing brings the readings back; give --yes to do it");
        return {};
    case Command::WriteSchedule: {
        const int sources = (parser.isSet(o.preset) ? 1 : 0) +
                            (parser.isSet(o.times) || parser.isSet(o.days) ? 1 : 0) +
                            (parser.isSet(o.from) ? 1 : 0);
        if (sources != 1)
            return QStringLiteral("write-schedule needs one of --preset, --times with --days, "
                                  "or --from");
        ScheduleInput input;
        if (parser.isSet(o.preset)) {
            bool ok = false;
            const int preset = parser.value(o.preset).toInt(&ok);
            if (!ok)
                return QStringLiteral("--preset «%1»: the presets are 1..4")
                    .arg(parser.value(o.preset));
            input = presetSchedule(preset);
        } else if (parser.isSet(o.from)) {
            const QString path = parser.value(o.from);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
            // A reading is a few hundred bytes; the cap keeps a wrong file from filling memory.
            input = scheduleFromJson(file.read(1 << 20), path);
        } else {
            if (!parser.isSet(o.times) || !parser.isSet(o.days))
                return QStringLiteral("--times and --days go together");
            input =
                scheduleFrom(commaList(parser.values(o.times)), commaList(parser.values(o.days)));
        }
        if (const QString* fault = std::get_if<QString>(&input))
            return *fault;
        request.schedule = std::get<tariff::ScheduleRecord>(input);
        return {};
    }
    default:
        return {};
    }
}

QString takeCommonValues(Command command, const QCommandLineParser& parser, const Options& o,
                         Request& request)
{
    if (parser.isSet(o.com) && parser.isSet(o.device))
        return QStringLiteral("give either --com or --device");
    for (const QString& item : commaList(parser.values(o.com))) {
        bool ok = false;
        const int com = item.toInt(&ok);
        if (!ok || com < 1 || com > 4)
            return QStringLiteral("--com «%1»: the ports are 1..4").arg(item);
        request.coms.push_back(com);
    }
    for (const QString& device : parser.values(o.device)) {
        if (device.isEmpty())
            return QStringLiteral("--device needs a path");
        request.devices.append(device);
    }
    if (parser.isSet(o.speed)) {
        const auto rate = rateOf(parser.value(o.speed));
        if (!rate)
            return QStringLiteral("--speed «%1»: the speeds are 600, 1200, 2400, 4800 and 9600")
                .arg(parser.value(o.speed));
        request.rate = *rate;
    }
    if (parser.isSet(o.trace)) {
        request.trace = parser.value(o.trace);
        if (request.trace.isEmpty())
            return QStringLiteral("--trace needs a file, or - for standard error");
    }
    if (!isWriting(command) && parser.isSet(o.format)) {
        const QString format = parser.value(o.format);
        if (format == QLatin1String("json"))
            request.format = Format::Json;
        else if (format == QLatin1String("csv"))
            request.format = Format::Csv;
        else if (format != QLatin1String("text"))
            return QStringLiteral("--format «%1»: the formats are text, json and csv").arg(format);
    }
    if (isWriting(command)) {
        request.dryRun = parser.isSet(o.dryRun);
        request.verify = parser.isSet(o.verify);
    }
    if (command != Command::Summer && !parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument «%1»").arg(parser.positionalArguments().first());
    return {};
}

} // namespace

bool isWriting(Command command)
{
    return command != Command::Read && command != Command::Clock;
}

QString commandName(Command command)
{
    for (const CommandInfo& info : kCommands)
        if (info.command == command)
            return QLatin1String(info.name);
    return {};
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        CommandLine line;
        line.output = topHelp();
        return line;
    }
    if (first == QLatin1String("--version")) {
        CommandLine line;
        line.output = QStringLiteral("vendrilctl %1\n").arg(QLatin1String(VENDRIL_VERSION));
        return line;
    }
    if (first.isEmpty())
        return failure(QStringLiteral("no command given"));
    const auto info = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandInfo& c) {
        return first == QLatin1String(c.name);
    });
    if (info == kCommands.end())
        return failure(QStringLiteral("unknown command «%1»").arg(first));

    Options o;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addCommandOptions(parser, o, info->command);
    QStringList toParse = arguments;
    toParse[0] = QStringLiteral("vendrilctl");
    if (!parser.parse(toParse))
        return failure(parser.errorText());
    if (parser.isSet(o.help)) {
        CommandLine line;
        line.output = commandHelp(*info, parser);
        return line;
    }

    Request request;
    request.command = info->command;
    if (QString fault = takeCommonValues(info->command, parser, o, request); !fault.isEmpty())
        return failure(fault);
    if (QString fault = takeCommandValues(info->command, parser, o, request); !fault.isEmpty())
        return failure(fault);
    CommandLine line;
    line.request = request;
    return line;
}

} // namespace ctl
