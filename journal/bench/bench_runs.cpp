#include "journal/bench/bench_runs.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

namespace journal::bench {

Run runCtl(const QString& ctl, const QString& dataHome, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(ctl, arguments);
    const bool finished = process.waitForFinished(600000);
    Run run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.out = process.readAllStandardOutput();
    run.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok)
        std::fprintf(stderr, "%s", process.readAllStandardError().constData());
    return run;
}

int schemaVersionOf(const QString& path)
{
    static const QString connection = QStringLiteral("bench-schema-version");
    int version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            version = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(connection);
    return version;
}

void fillReadings(const QString& path, int count, int replyBytes)
{
    static const QString connection = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery fill(db);
        fill.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO records (time_ms, utc_offset_s, program, os_user, host, port, device, "
                "line_settings, command, sent_hex, received_hex, outcome, values_json, "
                "duration_ms) "
                "SELECT 1772348400000 + i * 60000, 10800, 'vendrilctl', 'op', 'pc', 'COM' || (1 + "
                "i % 4), '/dev/ttyS0', '9600,O,8,1', 'read', 'c5', hex(randomblob(%2)), 'ok', "
                "'{\"energy_kwh\":{\"total\":' || i || ',\"t1\":' || i || ',\"t2\":0,\"t3\":0,"
                "\"t4\":0}}', 70 FROM n")
                .arg(count)
                .arg(replyBytes));
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace journal::bench
