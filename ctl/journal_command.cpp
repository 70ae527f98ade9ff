#include "ctl/journal_command.h"

#include "ctl/central_command.h"
#include "ctl/central_text.h"
#include "ctl/consumption_command.h"
#include "ctl/exit_status.h"
#include "ctl/meters_file.h"
#include "ctl/parser_fault.h"
#include "ctl/user_text.h"
#include "journal/consumption_of_visits.h"
#include "journal/consumption_sheet.h"
#include "journal/record_commands.h"
#include "journal/record_format.h"
#include "journal/store.h"
#include "journal/switch.h"
#include "meter/outcome.h"
#include "platform/file_kind.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <optional>
#include <variant>

namespace ctl {

namespace {

enum class JournalFormat { Text, Json, Csv };

struct JournalRequest {
    journal::Filter filter;
    JournalFormat format = JournalFormat::Text;
    bool readings = false;
    // --consumption or --billing: a sheet of the energy the readings show.
    std::optional<SheetRequest> sheet;
    std::optional<QDateTime> pruneBefore;
    std::optional<bool> switchTo;
    // --file: another journal file to list, such as one kept aside after damage; empty for the
    // user's journal.
    QString file;
    // --central: the central store's records, of every journal pushed to it; the filter may
    // name their machine and technician.
    bool central = false;
};

const char* const kUsage =
    "vendrilctl journal [--since DATE] [--until DATE] [--last N] [--port P] [--command C] "
    "[--outcome O] [--meter M] [--readings] [--format text|json|csv] [--file PATH | --central "
    "[--host H] [--user U]] | --consumption --by day|week|month [--since DATE] [--until DATE] "
    "[--meter M] | --billing --period YYYY-MM [--meter M] | --prune-before DATE | --off | --on | "
    "push | central";

// A local date ("2026-03-01", the start of that day) or date and time ("2026-03-01 10:30" or
// with seconds, a "T" also taken between them).
std::optional<QDateTime> dateArgument(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate day = QDate::fromString(trimmed, Qt::ISODate);
    if (day.isValid() && trimmed.size() == 10)
        return day.startOfDay();
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm"}) {
        const QDateTime time = QDateTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

// --consumption --by KIND and --billing --period MONTH, each apart from the record listings.
std::optional<QString> parseSheet(const QCommandLineParser& parser,
                                  const QCommandLineOption& consumption,
                                  const QCommandLineOption& billing, const QCommandLineOption& by,
                                  const QCommandLineOption& period, JournalRequest& request)
{
    if (parser.isSet(consumption) && parser.isSet(billing))
        return UserText::tr("only one of --consumption and --billing");
    if (parser.isSet(by) && !parser.isSet(consumption))
        return UserText::tr("--by is for --consumption");
    if (parser.isSet(period) && !parser.isSet(billing))
        return UserText::tr("--period is for --billing");
    if (!parser.isSet(consumption) && !parser.isSet(billing))
        return std::nullopt;
    for (const char* listing : {"readings", "command", "outcome", "last"})
        if (parser.isSet(QLatin1String(listing)))
            return UserText::tr("--%1 lists records; the consumption and billing sheets take "
                                "none of it")
                .arg(QLatin1String(listing));
    SheetRequest sheet;
    if (parser.isSet(consumption)) {
        if (!parser.isSet(by))
            return UserText::tr("--consumption needs --by day, week or month");
        const auto kind = periodKindOf(parser.value(by));
        if (!kind)
            return UserText::tr("--by «%1» is not day, week or month").arg(parser.value(by));
        sheet.kind = *kind;
    } else {
        if (!parser.isSet(period))
            return UserText::tr("--billing needs --period YYYY-MM");
        if (request.filter.since || request.filter.until)
            return UserText::tr("--billing takes its month from --period, not --since or --until");
        const auto month = billingMonth(parser.value(period));
        if (!month)
            return UserText::tr("--period «%1» is not a month (YYYY-MM)").arg(parser.value(period));
        sheet.sheet = journal::Sheet::Billing;
        sheet.kind = journal::PeriodKind::Month;
        request.filter.since = month->start;
        request.filter.until = month->end;
    }
    request.sheet = sheet;
    return std::nullopt;
}

std::variant<JournalRequest, QString> parse(QCommandLineParser& parser, const QStringList& args)
{
    const QCommandLineOption since{QStringLiteral("since"),
                                   UserText::tr("Records from this local date or time on."),
                                   QStringLiteral("DATE")};
    const QCommandLineOption until{QStringLiteral("until"),
                                   UserText::tr("Records before this local date or time."),
                                   QStringLiteral("DATE")};
    const QCommandLineOption last{QStringLiteral("last"),
                                  UserText::tr("Only the newest N of the records chosen."),
                                  QStringLiteral("N")};
    const QCommandLineOption port{QStringLiteral("port"),
                                  UserText::tr("Records of this port (COM2, or a device)."),
                                  QStringLiteral("P")};
    const QCommandLineOption meterNumber{QStringLiteral("meter"),
                                         UserText::tr("Records of the meter with this number."),
                                         QStringLiteral("M")};
    const QCommandLineOption command{
        QStringLiteral("command"),
        UserText::tr("Records of this command (%1).")
            .arg(journal::recordCommandNames().join(QStringLiteral(", "))),
        QStringLiteral("C")};
    const QCommandLineOption outcome{QStringLiteral("outcome"),
                                     UserText::tr("Records with this outcome (ok, no-reply, ...)."),
                                     QStringLiteral("O")};
    const QCommandLineOption consumption{
        QStringLiteral("consumption"),
        UserText::tr("The consumption sheet: per meter and period, the energy of each tariff and "
                     "the total, from the readings at the period's ends.")};
    const QCommandLineOption by{QStringLiteral("by"),
                                UserText::tr("The consumption sheet's periods: day, week (from "
                                             "Monday) or month, in local time."),
                                QStringLiteral("day|week|month")};
    const QCommandLineOption billing{
        QStringLiteral("billing"),
        UserText::tr("The billing sheet: per meter, the registers at the start and end of "
                     "--period and the energy between them.")};
    const QCommandLineOption period{QStringLiteral("period"),
                                    UserText::tr("The billing sheet's month, local time."),
                                    QStringLiteral("YYYY-MM")};
    const QCommandLineOption readings{
        QStringLiteral("readings"),
        UserText::tr("The readings sheet: one row per successful reading of current data.")};
    const QCommandLineOption format{QStringLiteral("format"),
                                    UserText::tr("Output format: text, json or csv."),
                                    QStringLiteral("text|json|csv"), QStringLiteral("text")};
    const QCommandLineOption file{
        QStringLiteral("file"),
        UserText::tr("List the records of this journal file instead, such as one kept aside as "
                     "journal.sqlite.bad; it is only read."),
        QStringLiteral("PATH")};
    const QCommandLineOption prune{QStringLiteral("prune-before"),
                                   UserText::tr("Remove the records made before DATE."),
                                   QStringLiteral("DATE")};
    const QCommandLineOption off{QStringLiteral("off"),
                                 UserText::tr("Keep no journal from now on (vendril and "
                                              "vendrilctl); the records made stay.")};
    const QCommandLineOption on{QStringLiteral("on"), UserText::tr("Keep the journal again.")};
    const QCommandLineOption central{
        QStringLiteral("central"),
        UserText::tr("List the records of the central store that journal.conf names instead: "
                     "every journal pushed to it.")};
    const QCommandLineOption host{QStringLiteral("host"),
                                  UserText::tr("With --central: records made on this machine."),
                                  QStringLiteral("H")};
    const QCommandLineOption user{QStringLiteral("user"),
                                  UserText::tr("With --central: records of this technician."),
                                  QStringLiteral("U")};
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  UserText::tr("Show this help.")};
    parser.addOptions({since,    until,       last, port,    meterNumber, command, outcome,
                       readings, consumption, by,   billing, period,      format,  file,
                       central,  host,        user, prune,   off,         on,      help});
    if (!parser.parse(QStringList{QStringLiteral("vendrilctl")} + args))
        return parserFault(parser);
    if (!parser.positionalArguments().isEmpty())
        return UserText::tr("journal takes no argument «%1»")
            .arg(parser.positionalArguments().first());

    JournalRequest request;
    for (const auto& [option, target] :
         {std::pair{&since, &request.filter.since}, std::pair{&until, &request.filter.until},
          std::pair{&prune, &request.pruneBefore}}) {
        if (!parser.isSet(*option))
            continue;
        const auto time = dateArgument(parser.value(*option));
        if (!time)
            return UserText::tr("--%1 «%2» is not a date (YYYY-MM-DD [HH:MM[:SS]])")
                .arg(option->names().first(), parser.value(*option));
        *target = time;
    }
    if (parser.isSet(last)) {
        bool isNumber = false;
        const int n = parser.value(last).toInt(&isNumber);
        if (!isNumber || n < 1)
            return UserText::tr("--last «%1» is not a positive number").arg(parser.value(last));
        request.filter.last = n;
    }
    request.filter.port = parser.value(port);
    request.filter.meter = parser.value(meterNumber);
    if (parser.isSet(meterNumber))
        if (const QString fault = meterNumberFault(request.filter.meter); !fault.isEmpty())
            return QStringLiteral("--meter: ") + fault;
    // Names are taken in any letter case, as the other commands take theirs.
    request.filter.command = parser.value(command).toLower();
    request.filter.outcome = parser.value(outcome).toLower();
    if (parser.isSet(outcome) && !meter::outcomeFromCode(request.filter.outcome))
        return UserText::tr("--outcome «%1» is no outcome (ok, no-reply, ...)")
            .arg(parser.value(outcome));
    const QString formatName = parser.value(format).toLower();
    if (formatName == QLatin1String("json"))
        request.format = JournalFormat::Json;
    else if (formatName == QLatin1String("csv"))
        request.format = JournalFormat::Csv;
    else if (formatName != QLatin1String("text"))
        return UserText::tr("--format «%1» is not text, json or csv").arg(parser.value(format));
    request.readings = parser.isSet(readings);
    if (const auto fault = parseSheet(parser, consumption, billing, by, period, request))
        return *fault;
    if (parser.isSet(off) && parser.isSet(on))
        return UserText::tr("only one of --off and --on");
    if (parser.isSet(off) || parser.isSet(on))
        request.switchTo = parser.isSet(on);
    const bool reading = parser.isSet(since) || parser.isSet(until) || parser.isSet(last) ||
                         parser.isSet(port) || parser.isSet(meterNumber) || parser.isSet(command) ||
                         parser.isSet(outcome) || parser.isSet(readings) || parser.isSet(format) ||
                         request.sheet;
    if ((request.pruneBefore || request.switchTo) && reading)
        return UserText::tr("--prune-before, --off and --on take none of the reading options");
    request.file = parser.value(file);
    if (parser.isSet(file) && request.file.isEmpty())
        return UserText::tr("--file needs a path");
    // Another file is only listed: what changes a journal changes the user's own.
    if ((request.pruneBefore || request.switchTo) && parser.isSet(file))
        return UserText::tr("--file only lists a journal file; --prune-before, --off and --on "
                            "change the user's own journal");
    if (request.pruneBefore && request.switchTo)
        return UserText::tr("only one of --prune-before, --off and --on");
    request.central = parser.isSet(central);
    request.filter.host = parser.value(host);
    request.filter.user = parser.value(user);
    if ((parser.isSet(host) || parser.isSet(user)) && !request.central)
        return UserText::tr("--host and --user choose among the central store's records: "
                            "with --central");
    if (request.central && (parser.isSet(file) || request.pruneBefore || request.switchTo))
        return UserText::tr("--central lists the central store; --file, --prune-before, --off "
                            "and --on are for a local journal");
    return request;
}

QString jsonText(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

journal::SheetFormat sheetFormat(JournalFormat format)
{
    switch (format) {
    case JournalFormat::Text:
        return journal::SheetFormat::Text;
    case JournalFormat::Json:
        return journal::SheetFormat::Json;
    case JournalFormat::Csv:
        return journal::SheetFormat::Csv;
    }
    return journal::SheetFormat::Text;
}

// Each matching record to `see`, oldest first; returns how many, or the reason it could not.
using Visit = journal::RecordVisit;

// The records that `visit` gives, as the request asks: the central store's readings sheet names
// the machine and the technician of each reading.
int list(const Visit& visit, const JournalRequest& request, QTextStream& out)
{
    journal::Filter filter = request.filter;
    if (request.readings) {
        filter.command = QLatin1String(journal::kReadCommand);
        filter.outcome = QStringLiteral("ok");
    }
    QJsonArray array;
    QString text;
    QStringList sheetHeader = journal::readingsCsvHeader();
    if (request.central)
        sheetHeader << QStringLiteral("host") << QStringLiteral("user");
    if (request.format == JournalFormat::Csv)
        text += journal::csvText(request.readings ? sheetHeader : journal::recordCsvHeader());
    const auto seen = visit(filter, [&](const journal::StoredRecord& stored) {
        if (request.readings) {
            if (request.format == JournalFormat::Json) {
                if (auto object = journal::readingJson(stored)) {
                    if (request.central) {
                        object->insert(QStringLiteral("host"), stored.record.host);
                        object->insert(QStringLiteral("user"), stored.record.user);
                    }
                    array.append(*object);
                }
            } else if (auto row = journal::readingCsvFields(stored)) {
                if (request.central)
                    *row << stored.record.host << stored.record.user;
                text += journal::csvText(*row);
            }
            return;
        }
        switch (request.format) {
        case JournalFormat::Json:
            array.append(journal::recordJson(stored));
            break;
        case JournalFormat::Csv:
            text += journal::csvText(journal::recordCsvFields(stored));
            break;
        case JournalFormat::Text:
            text += journal::recordText(stored);
            break;
        }
    });
    if (!seen.ok())
        return -1;
    out << (request.format == JournalFormat::Json ? jsonText(array) : text);
    return Done;
}

int list(journal::Store& store, const JournalRequest& request, QTextStream& out, QTextStream& err)
{
    if (request.sheet)
        return printSheet(store, request.filter, *request.sheet, sheetFormat(request.format), out,
                          err);
    QString failed;
    const int status = list(
        [&](const journal::Filter& filter, const auto& see) {
            auto seen = store.visit(filter, see);
            failed = seen.error;
            return seen;
        },
        request, out);
    if (status >= 0)
        return status;
    err << "vendrilctl: journal " << store.path() << ": "
        << systemReason(failed, UserText::tr("the journal cannot be read")) << '\n';
    return BadInput;
}

// The records of the central store, every journal's, the newest revision of each.
int listCentral(const JournalRequest& request, QTextStream& out, QTextStream& err)
{
    ExitStatus status = Done;
    const auto settings = loadCentralSettings(err, status);
    if (!settings)
        return status;
    journal::central::CentralStore central(*settings);
    journal::central::Failure failure;
    const Visit visit = [&](const journal::Filter& filter,
                            const auto& see) -> journal::Result<qint64> {
        const auto seen = central.visit(filter, [&](const journal::central::CentralRecord& r) {
            see({r.number, r.record});
        });
        if (!seen.ok()) {
            failure = seen.failure;
            return {std::nullopt, seen.failure.reason};
        }
        return {*seen.value, {}};
    };
    if (request.sheet) {
        const auto rows = journal::consumptionOfVisited(visit, request.filter, request.sheet->kind);
        if (rows.ok()) {
            out << journal::sheetText(request.sheet->sheet, sheetFormat(request.format),
                                      request.sheet->kind, *rows.value);
            return Done;
        }
    } else if (const int listed = list(visit, request, out); listed >= 0) {
        return listed;
    }
    err << "vendrilctl: journal --central: " << centralFailureText(failure) << '\n';
    return centralFaultText(failure.fault).status;
}

// The records of a file named with --file, opened read only as the user's journal is for a
// listing: nothing there is created, migrated, repaired, moved aside or written.
int listFile(const JournalRequest& request, QTextStream& out, QTextStream& err)
{
    QString refusal = platform::notRegularFileRefusal(request.file);
    if (refusal.isEmpty() && platform::fileKind(request.file) == platform::FileKind::Missing)
        refusal = UserText::tr("%1 does not exist").arg(request.file);
    if (!refusal.isEmpty()) {
        err << "vendrilctl: journal: " << refusal << '\n';
        return BadInput;
    }
    journal::Store store(request.file);
    return list(store, request, out, err);
}

} // namespace

QString journalUsage()
{
    return QStringLiteral(
               "  vendrilctl journal [--since DATE] [--until DATE] [--last N] [--port P]\n"
               "                     [--meter M] [--command C] [--outcome O] [--readings]\n"
               "                     [--format F] [--file PATH]\n"
               "  vendrilctl journal --consumption --by day|week|month | --billing --period "
               "YYYY-MM\n"
               "  vendrilctl journal --prune-before DATE | --off | --on\n") +
           UserText::tr(
               "      The operation journal of every exchange with a meter; --readings "
               "--format csv\n"
               "      gives the readings sheet, --consumption and --billing the energy of each\n"
               "      meter. --off keeps no journal (vendril and vendrilctl).\n") +
           QStringLiteral("  vendrilctl journal --central [--host H] [--user U] ...\n") +
           journalActionsUsage();
}

int runJournal(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (const auto ran = runJournalAction(arguments, out, err))
        return *ran;
    QCommandLineParser parser;
    const auto parsed = parse(parser, arguments);
    if (const QString* fault = std::get_if<QString>(&parsed)) {
        err << "vendrilctl: journal: " << *fault << '\n'
            << UserText::tr("Run \"%1\" for usage.")
                   .arg(QStringLiteral("vendrilctl journal --help"))
            << '\n';
        return BadInput;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << UserText::tr("Usage: %1").arg(QLatin1String(kUsage)) << '\n'
            << UserText::tr("Reads the operation journal that vendrilctl and Vendril keep in "
                            "%1.\nDATE is local: YYYY-MM-DD or YYYY-MM-DD HH:MM[:SS].")
                   .arg(QStringLiteral("${XDG_DATA_HOME:-~/.local/share}/vendril/journal.sqlite"))
            << "\n\n"
            << optionList(parser);
        return Done;
    }
    const JournalRequest& request = std::get<JournalRequest>(parsed);
    if (!request.file.isEmpty())
        return listFile(request, out, err);
    if (request.central)
        return listCentral(request, out, err);
    const QString path = journal::defaultPath();
    if (request.switchTo) {
        const QString failed =
            *request.switchTo ? journal::switchOn(path) : journal::switchOff(path);
        if (!failed.isEmpty()) {
            err << "vendrilctl: journal: "
                << systemReason(failed, UserText::tr("the journal's switch file cannot be changed"))
                << '\n';
            return BadInput;
        }
        out << (*request.switchTo ? UserText::tr("journal on")
                                  : UserText::tr("journal off: nothing is recorded"))
            << '\n';
        return Done;
    }
    journal::Store store(path);
    if (request.pruneBefore) {
        const auto pruned = store.prune(*request.pruneBefore);
        if (!pruned.ok()) {
            err << "vendrilctl: journal " << path << ": "
                << systemReason(pruned.error, UserText::tr("the records cannot be removed"))
                << '\n';
            return BadInput;
        }
        out << UserText::tr("removed %n records made before %1", nullptr, int(*pruned.value))
                   .arg(request.pruneBefore->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            << '\n';
        return Done;
    }
    return list(store, request, out, err);
}

} // namespace ctl
