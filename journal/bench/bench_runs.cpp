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

} // namespace journal::bench
