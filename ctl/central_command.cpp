#include "ctl/central_command.h"

#include "ctl/central_text.h"
#include "ctl/exit_status.h"
#include "ctl/help_text.h"
#include "ctl/parser_fault.h"
#include "ctl/user_text.h"
#include "journal/central/central_schema.h"
#include "journal/central/push.h"
#include "journal/switch.h"

#include <QCommandLineParser>

namespace ctl {

namespace {

using journal::central::CentralStore;

int fail(QTextStream& err, const char* action, const journal::central::Failure& failure)
{
    err << "vendrilctl: journal " << action << ": " << centralFailureText(failure) << '\n';
    return centralFaultText(failure.fault).status;
}

int badUsage(QTextStream& err, const char* action, const QString& fault)
{
    err << "vendrilctl: journal " << action << ": " << fault << '\n'
        << UserText::tr("Run \"%1\" for usage.")
               .arg(QStringLiteral("vendrilctl journal %1 --help").arg(QLatin1String(action)))
        << '\n';
    return BadInput;
}

const JournalActionEntry& entryOf(JournalAction action)
{
    return journalActions()[static_cast<std::size_t>(action)];
}

void printHelp(QTextStream& out, JournalAction action, const QCommandLineParser& parser)
{
    const JournalActionEntry& entry = entryOf(action);
    out << UserText::tr("Usage: %1")
               .arg(QStringLiteral("vendrilctl journal %1 %2")
                        .arg(QLatin1String(entry.name), QLatin1String(entry.usage)))
        << '\n'
        << wrapped(UserText::tr(entry.summary), 0) << '\n'
        << optionList(parser);
}

int runPush(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption batch{QStringLiteral("batch"),
                                   UserText::tr("Records sent in one transaction (default %1).")
                                       .arg(journal::central::kPushBatch),
                                   QStringLiteral("N")};
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  UserText::tr("Show this help.")};
    parser.addOptions({batch, help});
    if (!parser.parse(QStringList{QStringLiteral("vendrilctl")} + arguments))
        return badUsage(err, "push", parserFault(parser));
    if (parser.isSet(help)) {
        printHelp(out, JournalAction::Push, parser);
        return Done;
    }
    if (!parser.positionalArguments().isEmpty())
        return badUsage(
            err, "push",
            UserText::tr("push takes no argument «%1»").arg(parser.positionalArguments().first()));
    int size = journal::central::kPushBatch;
    if (parser.isSet(batch)) {
        bool isNumber = false;
        size = parser.value(batch).toInt(&isNumber);
        if (!isNumber || size < 1 || size > 3000)
            return badUsage(
                err, "push",
                UserText::tr("--batch «%1» is not a number of 1..3000").arg(parser.value(batch)));
    }
    ExitStatus status = Done;
    const auto settings = loadCentralSettings(err, status);
    if (!settings)
        return status;
    journal::Store local(journal::defaultPath());
    CentralStore central(*settings);
    const auto result = journal::central::push(local, central, size);
    if (result.failure) {
        if (result.pushed.records + result.pushed.revisions > 0)
            out << UserText::tr("pushed %n record(s) before the failure", nullptr,
                                int(result.pushed.records + result.pushed.revisions))
                << '\n';
        return fail(err, "push", *result.failure);
    }
    out << UserText::tr("pushed %n record(s)", nullptr, int(result.pushed.records));
    if (result.pushed.revisions > 0)
        out << UserText::tr(" and %n newer revision(s)", nullptr, int(result.pushed.revisions));
    out << '\n';
    return Done;
}

int runCentral(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption printSql{
        QStringLiteral("print-sql"),
        UserText::tr("Print the store's schema and its pusher's role as SQL, for the DBA.")};
    const QCommandLineOption init{
        QStringLiteral("init"),
        UserText::tr("Make the store and its role in the database journal.conf names, or "
                     "migrate an older one; needs a user who may.")};
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  UserText::tr("Show this help.")};
    parser.addOptions({printSql, init, help});
    if (!parser.parse(QStringList{QStringLiteral("vendrilctl")} + arguments))
        return badUsage(err, "central", parserFault(parser));
    if (parser.isSet(help)) {
        printHelp(out, JournalAction::Central, parser);
        return Done;
    }
    if (!parser.positionalArguments().isEmpty())
        return badUsage(err, "central",
                        UserText::tr("central takes no argument «%1»")
                            .arg(parser.positionalArguments().first()));
    if (parser.isSet(printSql) == parser.isSet(init))
        return badUsage(err, "central", UserText::tr("one of --print-sql and --init"));
    if (parser.isSet(printSql)) {
        out << journal::central::setupScript();
        return Done;
    }
    ExitStatus status = Done;
    const auto settings = loadCentralSettings(err, status);
    if (!settings)
        return status;
    CentralStore central(*settings);
    if (const auto failed = central.initialise(journal::central::currentCentralVersion()))
        return fail(err, "central", *failed);
    out << UserText::tr("the central store is ready (schema version %1, role %2)")
               .arg(journal::central::currentCentralVersion())
               .arg(QLatin1String(journal::central::kPusherRole))
        << '\n';
    return Done;
}

} // namespace

const std::vector<JournalActionEntry>& journalActions()
{
    static const std::vector<JournalActionEntry> actions = {
        {JournalAction::Push, "push", "[--batch N]",
         QT_TRANSLATE_NOOP("vendrilctl",
                           "Send the central store that journal.conf names every record of the "
                           "local journal it has not acknowledged yet, in batches of one "
                           "transaction each.")},
        {JournalAction::Central, "central", "--print-sql | --init",
         QT_TRANSLATE_NOOP("vendrilctl",
                           "Print the central store's schema and its pusher's role for the "
                           "office's DBA, or make them.")},
    };
    return actions;
}

std::optional<int> runJournalAction(const QStringList& arguments, QTextStream& out,
                                    QTextStream& err)
{
    if (arguments.isEmpty())
        return std::nullopt;
    for (const JournalActionEntry& entry : journalActions()) {
        if (arguments.first() != QLatin1String(entry.name))
            continue;
        switch (entry.action) {
        case JournalAction::Push:
            return runPush(arguments.mid(1), out, err);
        case JournalAction::Central:
            return runCentral(arguments.mid(1), out, err);
        }
    }
    return std::nullopt;
}

QString journalActionsUsage()
{
    QString text;
    for (const JournalActionEntry& entry : journalActions())
        text += QStringLiteral("  vendrilctl journal %1 %2\n")
                    .arg(QLatin1String(entry.name), QLatin1String(entry.usage)) +
                wrapped(UserText::tr(entry.summary), 6);
    return text;
}

} // namespace ctl
