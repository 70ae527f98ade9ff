// The central store's timing figures against their goals: a push of 100,000 records over
// loopback, and the window's first rows on a store of five million records (made once, and
// kept under the build's bench-data/). Exits non-zero when a goal is missed.
#include "journal/bench/bench_runs.h"
#include "journal/central/central_schema.h"
#include "journal/central/push.h"
#include "journal/central/tests/postgres_server.h"
#include "journal/window/central_source.h"
#include "journal/window/journal_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using journal::central::testing::PostgresServer;

constexpr qint64 kPushed = 100000;
constexpr qint64 kStored = 5000000;

const char* verdict(bool met, const char* goal)
{
    static char text[128];
    std::snprintf(text, sizeof text, met ? "  (%s)" : "  MISSED: %s", goal);
    return text;
}

double seconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// A store made in `database` by the office, the technician its pusher.
bool makeStore(PostgresServer& server, const QString& database)
{
    journal::central::CentralStore owner(server.officeSettings(database));
    if (const auto failed = owner.initialise(journal::central::currentCentralVersion())) {
        std::fprintf(stderr, "central_bench: %s\n", qPrintable(failed->reason));
        return false;
    }
    return server
        .officeSql(database, QStringLiteral("GRANT %1 TO %2")
                                 .arg(QLatin1String(journal::central::kPusherRole),
                                      QLatin1String(journal::central::testing::kTechnician)))
        .isEmpty();
}

// 100,000 records of a local journal, made in one statement, pushed to a new store.
bool pushFigure(PostgresServer& server)
{
    const QString database = server.createDatabase(QStringLiteral("push_bench"));
    if (database.isEmpty() || !makeStore(server, database))
        return false;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    {
        journal::Store local(path);
        journal::Record first;
        first.time = QDateTime::currentDateTime();
        first.command = QStringLiteral("read");
        first.outcome = QStringLiteral("ok");
        local.append(first);
    }
    journal::bench::fillReadings(path, kPushed - 1, 40);
    journal::Store local(path);
    journal::central::CentralStore central(server.technicianSettings(database));
    QElapsedTimer timer;
    timer.start();
    const auto result = journal::central::push(local, central);
    const double took = seconds(timer);
    const bool all = !result.failure && result.pushed.records == kPushed;
    const double rate = static_cast<double>(result.pushed.records) / took;
    const bool met = all && rate >= 20000;
    std::printf(
        "central_push_100k: %.0f records/s (%lld records in %.3f s)%s\n", rate,
        static_cast<long long>(result.pushed.records), took,
        verdict(met, all ? "goal >= 20,000 records/s" : "goal: every record pushed, which failed"));
    if (result.failure)
        std::fprintf(stderr, "central_bench: %s\n", qPrintable(result.failure->reason));
    return met;
}

qint64 storedIn(PostgresServer& server, const QString& database)
{
    qint64 count = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("count"));
        db.setConnectOptions(journal::central::connectionString(server.officeSettings(database)));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT count(*) FROM vendril.records")) && query.next())
                count = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

// Five million records of 20 machines over four ports, a year and some, made on the server in
// one statement (the trigger that marks replaced revisions off: there are none) and kept.
bool makeLargeStore(PostgresServer& server, const QString& database)
{
    if (storedIn(server, database) == kStored)
        return true;
    std::printf("central_bench: making a store of %lld records (once; kept in bench-data)\n",
                static_cast<long long>(kStored));
    std::fflush(stdout);
    if (server.createDatabase(database).isEmpty() || !makeStore(server, database))
        return false;
    const QString failed = server.officeSql(
        database,
        QStringLiteral(
            "ALTER TABLE vendril.records DISABLE TRIGGER records_supersede;"
            "INSERT INTO vendril.records (origin, local_id, revision, time_ms, utc_offset_s, "
            "program, os_user, host, port, meter, device, line_settings, command, sent_hex, "
            "received_hex, outcome, values_json, duration_ms, verifies) "
            "SELECT 'origin-' || (i % 20), i / 20, 0, 1735689600000 + i::bigint * 7000, 10800, "
            "'vendrilctl', 'tech' || (i % 7), 'pc-' || (i % 20), 'COM' || (1 + i % 4), NULL, "
            "'/dev/ttyUSB0', '9600,O,8,1', 'read', 'c5', md5(i::text), 'ok', "
            "'{\"energy_kwh\":{\"total\":' || i || '}}', 70, NULL "
            "FROM generate_series(1, %1) AS i;"
            "ALTER TABLE vendril.records ENABLE TRIGGER records_supersede;"
            "VACUUM ANALYZE vendril.records")
            .arg(kStored));
    if (!failed.isEmpty())
        std::fprintf(stderr, "central_bench: %s\n", qPrintable(failed));
    return failed.isEmpty();
}

bool windowFigure(PostgresServer& server)
{
    const QString database = QStringLiteral("window_5m");
    if (!makeLargeStore(server, database)) {
        std::printf("central_window_5m: the store could not be made%s\n",
                    verdict(false, "goal <= 0.5 s"));
        return false;
    }
    // Qt's own start (fonts, style) is paid by the first window whatever it shows.
    {
        journal::JournalWindow empty(QStringLiteral("/nonexistent/journal.sqlite"));
        empty.show();
        QApplication::processEvents();
    }
    QElapsedTimer timer;
    timer.start();
    journal::JournalWindow window(
        std::make_unique<journal::CentralSource>(server.technicianSettings(database)));
    window.show();
    const bool rows = window.model()->rowCount() > 0;
    const double opened = seconds(timer);
    const bool met = rows && opened <= 0.5;
    std::printf("central_window_5m: %.3f s to the first rows%s\n", opened,
                verdict(met, rows ? "goal <= 0.5 s" : "goal: rows shown, none were"));
    QApplication::processEvents();
    timer.restart();
    window.hostBox()->setCurrentIndex(window.hostBox()->findData(QStringLiteral("pc-7")));
    std::printf("central_window_5m_one_machine: %.3f s to the first rows of one machine's "
                "(no goal)\n",
                seconds(timer));
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PostgresServer server(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../bench-data/central"));
    if (!server.available()) {
        std::printf("central_bench: no PostgreSQL server: %s%s\n", qPrintable(server.why()),
                    verdict(false, "goal: a server to measure"));
        return 1;
    }
    bool met = pushFigure(server);
    met = windowFigure(server) && met;
    return met ? 0 : 1;
}
