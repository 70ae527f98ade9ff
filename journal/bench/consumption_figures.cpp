#include "journal/bench/consumption_figures.h"

#include "journal/bench/bench_runs.h"
#include "journal/reading_values.h"
#include "journal/record_format.h"
#include "journal/record_row.h"
#include "journal/schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace journal::bench {

namespace {

constexpr int kMeters = 8;
constexpr qint64 kMinutes = qint64(365) * 24 * 60;
constexpr char kConnection[] = "consumption-journal";

const char* verdict(bool met, const char* goal)
{
    static char text[96];
    std::snprintf(text, sizeof text, met ? "  (%s)" : "  MISSED: %s", goal);
    return text;
}

QString twoPlaces(double kwh)
{
    return QString::number(kwh, 'f', 2);
}

// A meter's registers after `minute`: a few kWh a day, the third meter cleared half way.
QJsonObject valuesAt(qint64 minute, int meter)
{
    const qint64 counted = meter == 2 && minute >= kMinutes / 2 ? minute - kMinutes / 2 : minute;
    const double total = (meter == 2 && minute >= kMinutes / 2 ? 0 : 1000.0 * (meter + 1)) +
                         double(counted) * 0.0025 * (meter % 5 + 1);
    meter::CurrentData data;
    data.TimeT = {QStringLiteral("07:00"), QStringLiteral("10:00"), QStringLiteral("17:00"),
                  QStringLiteral("21:00")};
    data.Text.fill(QStringLiteral("T1-T2-T3-T4"));
    data.TarAll = twoPlaces(total);
    const double shares[] = {0.5, 0.25, 0.15, 0.1};
    for (int t = 0; t < 4; ++t)
        data.Tar[std::size_t(t)] = twoPlaces(total * shares[t]);
    return currentRecordValues(data);
}

Record recordAt(qint64 minute, int meter, const QDateTime& first)
{
    Record r;
    r.time = first.addSecs(minute * 60).addMSecs(meter * 150);
    r.program = QStringLiteral("vendrilctl");
    r.user = QStringLiteral("operator");
    r.host = QStringLiteral("substation-pc");
    r.port = QStringLiteral("COM%1").arg(meter + 1);
    r.meter = QStringLiteral("01000%1").arg(meter + 1, 2, 10, QLatin1Char('0'));
    r.device = QStringLiteral("/dev/ttyUSB%1").arg(meter);
    r.lineSettings = QStringLiteral("9600,O,8,1");
    r.command = QLatin1String(kReadCommand);
    r.sent = QByteArray::fromHex("c5");
    r.received = QByteArray(64, '\x11');
    r.outcome = QStringLiteral("ok");
    r.values = valuesAt(minute, meter);
    r.durationMs = 130;
    return r;
}

QString fill(QSqlDatabase& db)
{
    QSqlQuery query(db);
    for (const char* pragma : {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF"})
        if (!query.exec(QLatin1String(pragma)))
            return query.lastError().text();
    if (const QSqlError failed = migrate(db); failed.isValid())
        return failed.text();
    query.prepare(insertStatement());
    const QDateTime first(QDate(2025, 1, 1), QTime(0, 0), QTimeZone(3 * 3600));
    constexpr qint64 kPerTransaction = 5000;
    for (qint64 minute = 0; minute < kMinutes; ++minute) {
        if (minute % kPerTransaction == 0 && !db.transaction())
            return db.lastError().text();
        for (int meter = 0; meter < kMeters; ++meter) {
            bindRecord(query, recordAt(minute, meter, first));
            if (!query.exec())
                return query.lastError().text();
        }
        if (((minute + 1) % kPerTransaction == 0 || minute + 1 == kMinutes) && !db.commit())
            return db.lastError().text();
    }
    // As the programs leave it.
    return query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) ? QString()
                                                                   : query.lastError().text();
}

// The year's journal at `path`, made where an earlier run left none of the current schema.
QString yearJournal(const QString& path)
{
    if (QFileInfo::exists(path) && schemaVersionOf(path) == currentSchemaVersion())
        return {};
    const QString making = path + QStringLiteral(".making");
    for (const QString& name : {path, making})
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(name + QLatin1String(suffix));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QElapsedTimer timer;
    timer.start();
    QString failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(making);
        failed = db.open() ? fill(db) : db.lastError().text();
    }
    QSqlDatabase::removeDatabase(kConnection);
    if (failed.isEmpty() && !QFile::rename(making, path))
        failed = QStringLiteral("cannot rename %1").arg(making);
    if (failed.isEmpty())
        std::printf("journal_consumption_4m: %lld readings made in %.1f s and kept in %s\n",
                    static_cast<long long>(kMinutes * kMeters), double(timer.nsecsElapsed()) / 1e9,
                    qPrintable(path));
    return failed;
}

} // namespace

bool consumptionFigures(const QString& dataFolder, const QString& ctl)
{
    const QString dataHome = dataFolder + QStringLiteral("/kept");
    if (const QString failed = yearJournal(dataHome + QStringLiteral("/vendril/journal.sqlite"));
        !failed.isEmpty()) {
        std::printf("journal_consumption_4m: the journal could not be made: %s%s\n",
                    qPrintable(failed), verdict(false, "goal: a journal to measure"));
        return false;
    }
    const QStringList arguments = {QStringLiteral("journal"),  QStringLiteral("--consumption"),
                                   QStringLiteral("--by"),     QStringLiteral("day"),
                                   QStringLiteral("--format"), QStringLiteral("csv")};
    // The first run brings the file's pages into memory, as any earlier use of it would.
    const Run warm = runCtl(ctl, dataHome, arguments);
    // A header and a row for each day of each meter (a day more where the machine's local days
    // are not the meters'), the clear flagged on one of them.
    const qint64 lines = warm.out.count('\n');
    bool counted = warm.ok && lines >= 1 + 365 * kMeters && lines <= 1 + 366 * kMeters &&
                   warm.out.count(",true\n") == 1;
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        const Run run = runCtl(ctl, dataHome, arguments);
        counted = counted && run.ok && run.out == warm.out;
        times.push_back(run.seconds);
    }
    std::sort(times.begin(), times.end());
    const double took = times[times.size() / 2];
    const bool met = counted && took <= 2.0;
    std::printf(
        "journal_consumption_by_day_4m: %.3f s for the sheet of a year of %d meters read "
        "every minute (first run %.3f s)%s\n",
        took, kMeters, warm.seconds,
        verdict(met, counted ? "goal <= 2 s" : "goal: a row per day and meter, which failed"));
    return met;
}

} // namespace journal::bench
