#include "ctl/command_line.h"

#include "ctl/clock_input.h"
#include "ctl/help_text.h"
#include "ctl/options.h"
#include "ctl/schedule_input.h"
#include "meter/meter_link.h"

#include <QCommandLineParser>
#include <QFile>

#include <variant>

namespace ctl {

namespace {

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
    case Command::Read:
    case Command::Clock:
        return {};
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
    }
    return {};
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
    const CommandEntry* info = findCommand(first);
    if (!info)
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
