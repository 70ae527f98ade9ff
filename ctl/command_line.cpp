#include "ctl/command_line.h"

#include "ctl/clock_input.h"
#include "ctl/help_text.h"
#include "ctl/line_speed.h"
#include "ctl/meters_file.h"
#include "ctl/options.h"
#include "ctl/output_formats.h"
#include "ctl/parser_fault.h"
#include "ctl/round_schedule.h"
#include "ctl/schedule_input.h"
#include "ctl/user_text.h"
#include "meter/meter_link.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <variant>

namespace ctl {

namespace {

// The command stays empty while the arguments have not yet named a known one; later faults pass
// its name along.
CommandLine failure(const QString& why, const QString& command = {})
{
    CommandLine line;
    line.error = why;
    line.command = command;
    return line;
}

// The edits that turn one word into the other: a letter added, dropped or changed.
int editDistance(const QString& a, const QString& b)
{
    // One row of the edit table is kept: after round i, row[j] is the distance between the first i
    // letters of a and the first j of b. It starts with i = 0, where j letters must be added.
    std::vector<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, because the next column needs it as
            // its diagonal neighbour.
            const int above = row[j];
            // The three choices are a letter dropped, a letter added, and a letter kept or
            // changed. Case does not count as a change.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// «; did you mean «x»?» for the closest name within two edits, or nothing.
QString didYouMean(const QString& word, const QStringList& names)
{
    QString best;
    // Starting at 3 lets only distances of 0 to 2 win, and the strict comparison keeps the first
    // of several equally close names. «raed» is two changed letters away from «read», so it still
    // finds it.
    int bestDistance = 3;
    for (const QString& name : names) {
        const int d = editDistance(word, name);
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return best.isEmpty() ? QString() : UserText::tr("; did you mean «%1»?").arg(best);
}

// "a, b and c".
QString listText(QStringList items)
{
    // An empty list gives an empty text and a single item stands alone, so takeLast() below always
    // leaves at least one item to join.
    if (items.size() < 2)
        return items.join(QString());
    const QString last = items.takeLast();
    return UserText::tr("%1 and %2", "the last two of a list")
        .arg(items.join(QStringLiteral(", ")), last);
}

QStringList commandNames()
{
    QStringList names;
    for (const CommandEntry& entry : commandTable())
        names.append(QLatin1String(entry.name));
    return names;
}

// The options that take a value: their value may look like a command name and is skipped.
bool takesValue(const QString& argument)
{
    static const QStringList withValue{
        QStringLiteral("--com"),           QStringLiteral("--device"),
        QStringLiteral("--speed"),         QStringLiteral("--trace"),
        QStringLiteral("--format"),        QStringLiteral("--at"),
        QStringLiteral("--preset"),        QStringLiteral("--times"),
        QStringLiteral("--days"),          QStringLiteral("--from"),
        QStringLiteral("--jobs"),          QStringLiteral("--every"),
        QStringLiteral("--count"),         QStringLiteral("--since"),
        QStringLiteral("--until"),         QStringLiteral("--last"),
        QStringLiteral("--port"),          QStringLiteral("--command"),
        QStringLiteral("--outcome"),       QStringLiteral("--prune-before"),
        QStringLiteral("--allow"),         QStringLiteral("--deny"),
        QStringLiteral("--login"),         QStringLiteral("--new-login"),
        QStringLiteral("--journal"),       QStringLiteral("--file"),
        QStringLiteral("--meter"),         QStringLiteral("--by"),
        QStringLiteral("--if-drift-over"), QStringLiteral("--period"),
        QStringLiteral("--host"),          QStringLiteral("--user"),
        QStringLiteral("--batch")};
    return withValue.contains(argument);
}

} // namespace

QStringList commandFirst(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // The first argument without a leading dash that is not an option's value counts as the
        // command; the others keep their order.
        if (!a.startsWith(QLatin1Char('-'))) {
            QStringList reordered = arguments;
            reordered.move(i, 0);
            return reordered;
        }
        // Steps over the value: in «--com 3 read» the 3 is passed by and the result is «read --com
        // 3».
        if (takesValue(a))
            ++i;
    }
    // Without a command word the order is kept, so a leading --help or --version is still found in
    // first place.
    return arguments;
}

namespace {

// «; did you mean ...» among the command's own options, or, for an option that another
// command takes, which one: the user has the right word for the wrong command.
QString unknownOptionText(const QString& unknown, Command command)
{
    const Options o;
    // One-letter names are left out, since the comparison is between words written with two
    // dashes.
    const auto longNames = [](const QList<QCommandLineOption>& options) {
        QStringList names;
        for (const QCommandLineOption& option : options)
            for (const QString& n : option.names())
                if (n.size() > 1)
                    names.append(QStringLiteral("--") + n);
        return names;
    };
    const QString option = QStringLiteral("--") + unknown;
    // The search runs over the whole table. The current command's parser has already refused the
    // option, so a hit points to another command.
    QStringList takenBy;
    for (const CommandEntry& entry : commandTable())
        if (longNames(commandOptions(o, entry.command)).contains(option))
            takenBy.append(QLatin1String(entry.name));
    if (!takenBy.isEmpty())
        return UserText::tr("«%1» is not an option of %2 (%3 takes it)")
            .arg(option, commandName(command), takenBy.join(QStringLiteral(", ")));
    return UserText::tr("unknown option «%1»%2")
        .arg(option, didYouMean(option, longNames(commandOptions(o, command))));
}

// The same port twice, served at once, would be opened twice and the second opening would find
// it held by the first: each port is named once, unless --jobs 1 serves them in turn.
QString repeatedPort(const Request& request)
{
    // Needs request.jobs to be filled in already. The default 0 serves all ports at once, so the
    // check applies to it too.
    if (request.jobs == 1)
        return {};
    const QString fix = UserText::tr("give each port once, or --jobs 1 to serve it again in "
                                     "turn");
    QStringList seen;
    for (const QString& device : request.devices) {
        // Resolves symbolic links, so two names of one device give the same key. The canonical
        // path is empty for a path that does not exist, and then the name as given is compared.
        const QString canonical = QFileInfo(device).canonicalFilePath();
        const QString key = canonical.isEmpty() ? device : canonical;
        if (seen.contains(key))
            return UserText::tr("--device «%1»: the port is given twice (or two names lead to "
                                "it); %2")
                .arg(device, fix);
        seen.append(key);
    }
    // Each number is compared with those before it, after the ranges are expanded: «1-3,2» becomes
    // 1, 2, 3, 2 and is refused at the last one.
    for (std::size_t i = 0; i < request.coms.size(); ++i)
        if (std::find(request.coms.begin(), request.coms.begin() + i, request.coms[i]) !=
            request.coms.begin() + i)
            return UserText::tr("--com: COM%1 is given twice; %2").arg(request.coms[i]).arg(fix);
    return {};
}

// Windows numbers its serial ports up to COM256, and a dosdevices folder links as many.
constexpr int kHighestCom = 256;

// --com n[,n...] with ranges n-m, each n from 1 to kHighestCom.
std::optional<QString> takePorts(const QStringList& items, std::vector<int>& coms)
{
    // At most six digits are accepted, so toInt() cannot overflow and a number that is too large
    // reaches the range check below.
    static const QRegularExpression range(QStringLiteral("^(\\d{1,6})(?:-(\\d{1,6}))?$"));
    for (const QString& item : items) {
        const QRegularExpressionMatch m = range.match(item.trimmed());
        // Text that does not match becomes 0 and so meets the same refusal as a number out of
        // range. A single number is a range of one, while «5-3» fails because its end lies before
        // its start.
        const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int last = m.hasMatch() && m.hasCaptured(2) ? m.captured(2).toInt() : first;
        if (first < 1 || last < first || last > kHighestCom)
            return UserText::tr("--com «%1»: a port is a number n from 1 to %2, or a range n-m "
                                "such as 1-8")
                .arg(item)
                .arg(kHighestCom);
        // Ports are added item by item in the order given, so «4,1-2» yields 4, 1, 2.
        for (int n = first; n <= last; ++n)
            coms.push_back(n);
    }
    return std::nullopt;
}

// Joins repeated options and comma lists: «1,3» followed by «5» gives three items. Empty items are
// kept, so «1,,2» reaches the caller with an empty one, which takePorts refuses.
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
    // Relies on takeCommonValues having run before it. Each case asks only for options that belong
    // to its own command.
    switch (command) {
    case Command::Read:
    case Command::Clock:
        if (parser.isSet(o.every)) {
            request.every = parsePeriod(parser.value(o.every));
            if (!request.every)
                return UserText::tr("--every «%1»: give a period such as 500ms, 30s, 15m or "
                                    "1h, at least 100ms")
                    .arg(parser.value(o.every));
        }
        if (parser.isSet(o.count)) {
            bool ok = false;
            // Zero is refused because a count of 0 in the request means rounds without end;
            // leaving the option out is the way to ask for that.
            request.count = parser.value(o.count).toInt(&ok);
            if (!ok || request.count < 1)
                return UserText::tr("--count «%1»: give a number of rounds, 1 or more")
                    .arg(parser.value(o.count));
            // request.every holds a value here only if --every was given and understood, so it
            // serves as the test for the option.
            if (!request.every)
                return UserText::tr("--count goes with --every");
        }
        return {};
    case Command::Probe:
    case Command::Ports:
    case Command::Permissions:
    case Command::Journal:
        return {};
    case Command::SetClock: {
        if (parser.isSet(o.at) && parser.isSet(o.now))
            return UserText::tr("only one of --at and --now");
        // Checked before the test for a missing source, so --if-drift-over on its own is told
        // about --now and not that --at or --now is needed.
        if (parser.isSet(o.ifDriftOver) && !parser.isSet(o.now))
            return UserText::tr("--if-drift-over goes with --now");
        if (!parser.isSet(o.at) && !parser.isSet(o.now))
            return UserText::tr("set-clock needs --at \"YYYY-MM-DD HH:MM:SS\" or --now");
        if (parser.isSet(o.ifDriftOver)) {
            request.driftLimit = parsePeriod(parser.value(o.ifDriftOver));
            if (!request.driftLimit)
                return UserText::tr("--if-drift-over «%1»: give a time such as 500ms, 30s, 15m "
                                    "or 1h, at least 100ms")
                    .arg(parser.value(o.ifDriftOver));
        }
        // Leaves request.clockAt empty, which is how the request says that the current time is to
        // be sent.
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
        // value(0) gives an empty string when there is no argument, so the lookup may come before
        // the size check. Case is ignored: «ON» counts as on.
        const QString value = positional.value(0).toLower();
        if (positional.size() != 1 ||
            (value != QLatin1String("on") && value != QLatin1String("off")))
            return UserText::tr("summer needs one argument, on or off");
        request.summerOn = value == QLatin1String("on");
        return {};
    }
    case Command::Clear:
        if (!parser.isSet(o.yes))
            return UserText::tr("clear sets every energy register of the meter to zero, and "
                                "nothing brings the readings back; give --yes to do it");
        return {};
    case Command::WriteSchedule: {
        // --times and --days count as one source, even when only one of them is given. A lone
        // --times thus passes the two checks below and is then told that the two go together.
        const int sources = (parser.isSet(o.preset) ? 1 : 0) +
                            (parser.isSet(o.times) || parser.isSet(o.days) ? 1 : 0) +
                            (parser.isSet(o.from) ? 1 : 0);
        if (sources > 1)
            return UserText::tr("only one of --preset, --times with --days, and --from");
        if (sources == 0)
            return UserText::tr("write-schedule needs --preset, --times with --days, or "
                                "--from");
        ScheduleInput input;
        if (parser.isSet(o.preset)) {
            bool ok = false;
            // Only text that is not a number is refused here; a fault that presetSchedule returns
            // is passed on by the check after the branches.
            const int preset = parser.value(o.preset).toInt(&ok);
            if (!ok)
                return UserText::tr("--preset «%1»: the presets are 1..4")
                    .arg(parser.value(o.preset));
            input = presetSchedule(preset);
        } else if (parser.isSet(o.from)) {
            // Only the file's name is kept. No schedule exists yet, so this returns ahead of the
            // check that would look for one.
            request.scheduleFile = parser.value(o.from);
            return {};
        } else {
            if (!parser.isSet(o.times) || !parser.isSet(o.days))
                return UserText::tr("--times and --days go together");
            input =
                scheduleFrom(commaList(parser.values(o.times)), commaList(parser.values(o.days)));
        }
        if (const QString* fault = std::get_if<QString>(&input))
            return *fault;
        request.schedule = std::get<tariff::ScheduleRecord>(input);
        return {};
    }
    }
    // Every case returns by itself, so only a value outside the enum gets here.
    return {};
}

// --journal, else the configuration file's mode.
QString takeJournalMode(const QCommandLineParser& parser, const Options& o, Request& request)
{
    // The option wins, and the configuration is then not loaded at all, so a fault in that file
    // cannot stop a run that names its mode.
    if (parser.isSet(o.journal)) {
        const auto mode = journalModeOf(parser.value(o.journal));
        if (!mode)
            return UserText::tr("--journal «%1»: the modes are best-effort and required")
                .arg(parser.value(o.journal));
        request.journal = *mode;
        return {};
    }
    const auto configuration = loadConfiguration();
    if (const QString* fault = std::get_if<QString>(&configuration))
        return *fault;
    // A configuration that sets no mode falls back to best effort.
    request.journal =
        std::get<Configuration>(configuration).journal.value_or(JournalMode::BestEffort);
    return {};
}

// Whether the command's parser was given the option: asked for any other, QCommandLineParser
// answers "not set" and warns on standard error.
bool takes(Command command, const Options& o, const QCommandLineOption& option)
{
    // Options are matched by their lists of names, against the same list the command's parser is
    // built from.
    const QList<QCommandLineOption> options = commandOptions(o, command);
    return std::any_of(options.begin(), options.end(), [&](const QCommandLineOption& given) {
        return given.names() == option.names();
    });
}

// How many ports the request names: the settings file's one when it names none.
qsizetype portCount(const Request& request)
{
    return std::max<qsizetype>(1, qsizetype(request.coms.size()) + request.devices.size());
}

// --speed, one for all or one a port, and --meter, one a port, in the order of the ports.
QString takeSpeedsAndMeters(const QCommandLineParser& parser, const Options& o, Request& request)
{
    const qsizetype ports = portCount(request);
    // Given again, --speed is the last one's, as before it took a list.
    const QStringList speeds =
        parser.isSet(o.speed) ? parser.value(o.speed).split(QLatin1Char(',')) : QStringList();
    for (const QString& speed : speeds) {
        const auto rate = rateOfSpeed(speed, true);
        if (!rate)
            return UserText::tr("--speed «%1»: the speeds are %2 and auto")
                .arg(speed, speedNames().join(QStringLiteral(", ")));
        request.rates.push_back(*rate);
    }
    if (request.rates.size() > 1 && qsizetype(request.rates.size()) != ports)
        return UserText::tr("--speed: %1 speeds for %n port(s); give one for all of them, or one "
                            "a port in their order",
                            nullptr, int(ports))
            .arg(request.rates.size());
    if (!parser.isSet(o.meter))
        return {};
    for (const QString& meter : commaList(parser.values(o.meter))) {
        if (const QString fault = meterNumberFault(meter.trimmed()); !fault.isEmpty())
            return QStringLiteral("--meter: ") + fault;
        if (request.meters.contains(meter.trimmed()))
            return UserText::tr("--meter: the meter %1 is given twice").arg(meter.trimmed());
        request.meters.append(meter.trimmed());
    }
    if (request.meters.size() != ports)
        return UserText::tr("--meter: %1 meter numbers for %n port(s); give one a port, in their "
                            "order",
                            nullptr, int(ports))
            .arg(request.meters.size());
    return {};
}

// The ports to serve and how: --com or --device, --jobs, --speed, --meter, --trace.
QString takePortValues(const QCommandLineParser& parser, const Options& o, Request& request)
{
    if (parser.isSet(o.com) && parser.isSet(o.device))
        return UserText::tr("only one of --com and --device");
    if (const auto fault = takePorts(commaList(parser.values(o.com)), request.coms))
        return *fault;
    for (const QString& device : parser.values(o.device)) {
        if (device.isEmpty())
            return UserText::tr("--device needs a path");
        request.devices.append(device);
    }
    if (parser.isSet(o.jobs)) {
        bool ok = false;
        request.jobs = parser.value(o.jobs).toInt(&ok);
        if (!ok || request.jobs < 1)
            return UserText::tr("--jobs «%1»: give a number of ports, 1 or more")
                .arg(parser.value(o.jobs));
    }
    if (const QString twice = repeatedPort(request); !twice.isEmpty())
        return twice;
    if (QString fault = takeSpeedsAndMeters(parser, o, request); !fault.isEmpty())
        return fault;
    if (parser.isSet(o.trace)) {
        request.trace = parser.value(o.trace);
        if (request.trace.isEmpty())
            return UserText::tr("--trace needs a file, or - for standard error");
    }
    return {};
}

QString takeCommonValues(Command command, const QCommandLineParser& parser, const Options& o,
                         Request& request)
{
    // Commands that are not given --com skip the whole group, including --jobs, --speed and
    // --trace.
    if (takes(command, o, o.com))
        if (QString fault = takePortValues(parser, o, request); !fault.isEmpty())
            return fault;
    if (parser.isSet(o.format)) {
        // The command is passed along because the formats on offer depend on it; the error text
        // lists those of the same command.
        const auto format = formatOf(parser.value(o.format), command);
        if (!format)
            return UserText::tr("--format «%1»: the formats are %2")
                .arg(parser.value(o.format), listText(formatNames(command)));
        request.format = *format;
    }
    // For a command that does not write, the journal mode keeps its default and the configuration
    // is not loaded here.
    if (isWriting(command)) {
        request.dryRun = parser.isSet(o.dryRun);
        request.verify = parser.isSet(o.verify);
        if (QString fault = takeJournalMode(parser, o, request); !fault.isEmpty())
            return fault;
    }
    // Only summer takes a positional argument and checks it itself; for the other commands a stray
    // word is an error and not silently dropped.
    if (command != Command::Summer && !parser.positionalArguments().isEmpty())
        return UserText::tr("unexpected argument «%1»").arg(parser.positionalArguments().first());
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList& given)
{
    // After this a leading --help means that no command word was given: «--help read» has become
    // «read --help» and shows the help of read.
    QStringList arguments = commandFirst(given);
    QString first = arguments.value(0);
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
        return failure(UserText::tr("no command given"));
    // `help COMMAND` is `COMMAND --help`.
    if (first == QLatin1String("help")) {
        // A bare help goes round once more as --help and ends in the general help text.
        if (arguments.size() == 1)
            return parseCommandLine({QStringLiteral("--help")});
        // Words after the named command are dropped, and first is updated because the lookup below
        // goes by it.
        arguments = {arguments[1], QStringLiteral("--help")};
        first = arguments[0];
    }
    const CommandEntry* info = findCommand(first);
    if (!info)
        return failure(
            UserText::tr("unknown command «%1»%2").arg(first, didYouMean(first, commandNames())));
    // Nothing after the name is checked here; the command's own parser receives it as it stands,
    // --help included.
    if (info->kind == CommandKind::OwnParser) {
        Request request;
        request.command = info->command;
        request.arguments = arguments.mid(1);
        CommandLine line;
        line.request = request;
        return line;
    }
    const QString name = QLatin1String(info->name);

    Options o;
    QCommandLineParser parser;
    // Lets a single dash introduce a long name, so «-com 3» is read as «--com 3» and not as the
    // letters c, o and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addCommandOptions(parser, o, info->command);
    QStringList toParse = arguments;
    // parse() skips the first element as the program's name, so the command word does not turn up
    // among the positional arguments.
    toParse[0] = QStringLiteral("vendrilctl");
    // parse() reports a fault by returning false, where process() would print a message and exit
    // by itself.
    if (!parser.parse(toParse)) {
        QString why = parserFault(parser);
        if (!parser.unknownOptionNames().isEmpty())
            why = unknownOptionText(parser.unknownOptionNames().first(), info->command);
        return failure(why, name);
    }
    // Asked for before any value is checked, so «read --count 0 --help» still prints the help. An
    // unknown option has already failed above.
    if (parser.isSet(o.help)) {
        CommandLine line;
        line.output = commandHelp(*info, parser);
        return line;
    }

    Request request;
    request.command = info->command;
    // The common values go first so that the ports and the format are in the request if the
    // command's own values fail. A fault among the common ones leaves rejected empty.
    if (QString fault = takeCommonValues(info->command, parser, o, request); !fault.isEmpty())
        return failure(fault, name);
    if (QString fault = takeCommandValues(info->command, parser, o, request); !fault.isEmpty()) {
        CommandLine line = failure(fault, name);
        line.rejected = request;
        return line;
    }
    CommandLine line;
    line.request = request;
    return line;
}

} // namespace ctl
