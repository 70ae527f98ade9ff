#pragma once

#include "ctl/command_table.h"
#include "ctl/output_formats.h"
#include "ctl/user_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

// vendrilctl's options, and which of them each command takes. The parser and the help text
// both go by these.
namespace ctl {

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            UserText::tr("Show this help and exit.")};
    QCommandLineOption version{QStringLiteral("version"),
                               UserText::tr("Show the program's version and exit.")};
    QCommandLineOption com{QStringLiteral("com"),
                           UserText::tr("Serial port COMn, n 1..256, as the Vendril program "
                                        "maps it; a list such as 1,2,3 or a range such as "
                                        "1-8 runs on all of them at once. Default: the port "
                                        "in the settings file."),
                           QStringLiteral("n[,n-m...]")};
    QCommandLineOption device{QStringLiteral("device"),
                              UserText::tr("Serial device to open instead of a COM port; give it "
                                           "more than once for several meters."),
                              QStringLiteral("path")};
    QCommandLineOption jobs{QStringLiteral("jobs"),
                            UserText::tr("Serve at most N of the ports at once (default: all); "
                                         "1 serves them one after another."),
                            QStringLiteral("N")};
    QCommandLineOption speed{QStringLiteral("speed"),
                             UserText::tr("Line speed: 600, 1200, 2400, 4800 or 9600, or auto, "
                                          "the speed the port's meter last answered at (found "
                                          "once when none is known); one for every port, or one "
                                          "a port in their order (600,9600,auto). Default: the "
                                          "meters file's, else 600, as the Vendril program "
                                          "starts."),
                             QStringLiteral("baud|auto[,...]")};
    QCommandLineOption meter{QStringLiteral("meter"),
                             UserText::tr("The number of the meter on each port, in the order of "
                                          "the ports, for its records and the journal. Default: "
                                          "the meters file's, else none."),
                             QStringLiteral("id[,id...]")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             UserText::tr("Log every byte sent (>) and received (<) and every "
                                          "port open and close, with the milliseconds since "
                                          "the start, to file; - for standard error."),
                             QStringLiteral("file|-")};
    QCommandLineOption format{QStringLiteral("format"),
                              UserText::tr("Output: text (default); json, an array of one "
                                           "record per port; jsonl, one record per line; or "
                                           "csv, a header and one row per port. A write's "
                                           "record says whether it was sent and verified."),
                              formatNames(Command::Probe).join(QLatin1Char('|'))};
    // read and clock print their readings as metrics too.
    QCommandLineOption readingFormat{
        QStringLiteral("format"),
        UserText::tr("Output: text (default); json, an array of one record per port; jsonl, "
                     "one record per line; csv, a header and one row per port; or "
                     "openmetrics, the readings as metrics for Prometheus (node_exporter's "
                     "textfile collector), ending in # EOF."),
        formatNames(Command::Read).join(QLatin1Char('|'))};
    QCommandLineOption every{QStringLiteral("every"),
                             UserText::tr("Read every port once a period, on the period's grid "
                                          "of the local clock, until Ctrl+C or SIGTERM (then "
                                          "exit 0 after the round under way); best with "
                                          "--format jsonl or csv."),
                             QStringLiteral("500ms|30s|15m|1h")};
    QCommandLineOption count{QStringLiteral("count"),
                             UserText::tr("With --every: stop after N rounds, with the worst "
                                          "status of them."),
                             QStringLiteral("N")};
    QCommandLineOption dryRun{QStringLiteral("dry-run"),
                              UserText::tr("Print the bytes that would be sent, in hex, and "
                                           "open no port.")};
    QCommandLineOption verify{QStringLiteral("verify"),
                              UserText::tr("After the write, read the meter back and exit with "
                                           "4, naming the fields, when it does not hold what "
                                           "was written.")};
    QCommandLineOption journal{
        QStringLiteral("journal"),
        UserText::tr("best-effort: the write's record is kept after it, and one that cannot be "
                     "is said on standard error; required: a record that cannot be kept before "
                     "anything is sent refuses the write (exit 6), and one that cannot be "
                     "completed after it exits 7. Default: the configuration file's, else "
                     "best-effort."),
        QStringLiteral("best-effort|required")};
    QCommandLineOption at{QStringLiteral("at"),
                          UserText::tr("The date and time to set, years 2002..2099."),
                          QStringLiteral("YYYY-MM-DD HH:MM:SS")};
    QCommandLineOption now{QStringLiteral("now"), UserText::tr("Set this machine's local time.")};
    QCommandLineOption ifDriftOver{
        QStringLiteral("if-drift-over"),
        UserText::tr("With --now: read each meter's clock first and set only those that are "
                     "further than this from this machine's clock, either way, reading each "
                     "one set back as --verify does; a clock within it is left as it is. The "
                     "record holds the drift before and after."),
        QStringLiteral("500ms|30s|15m|1h")};
    QCommandLineOption yes{QStringLiteral("yes"),
                           UserText::tr("Confirm that the energy registers are to be cleared.")};
    QCommandLineOption preset{QStringLiteral("preset"),
                              UserText::tr("One of the tariff grid's modes: 1 T1 all day, 2 "
                                           "T1-T1-T1-T2, 3 T1-T1-T2-T3, 4 T1-T2-T3-T4, every "
                                           "day, with the times 07:00,09:00,19:00,23:00."),
                              QStringLiteral("1..4")};
    QCommandLineOption times{QStringLiteral("times"),
                             UserText::tr("The four switching times t1..t4, in ascending order."),
                             QStringLiteral("HH:MM,HH:MM,HH:MM,HH:MM")};
    QCommandLineOption days{QStringLiteral("days"),
                            UserText::tr("The day schedules MON..SUN, each the tariffs of "
                                         "zones 1..4 such as T1-T2-T3-T4; one stands for "
                                         "every day."),
                            QStringLiteral("DAY,...,DAY")};
    QCommandLineOption from{QStringLiteral("from"),
                            UserText::tr("Take the times and week from a reading as \"read "
                                         "--format json\" or \"--format jsonl\" prints it "
                                         "for one port."),
                            QStringLiteral("file")};
};

// --help and the port options that every command takes.
void addCommonOptions(QCommandLineParser& parser, const Options& o);
// The common options, those of the command's kind, then the command's own; none for a command
// with a parser of its own.
QList<QCommandLineOption> commandOptions(const Options& o, Command command);
void addCommandOptions(QCommandLineParser& parser, const Options& o, Command command);

} // namespace ctl
