#include "journal/bench/large_journal.h"

#include "journal/bench/bench_runs.h"
#include "journal/reading_values.h"
#include "journal/record_count.h"
#include "journal/record_format.h"
#include "journal/record_row.h"
#include "journal/schema.h"
#include "meter/outcome.h"
#include "platform/platform_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

namespace journal::bench {

namespace {

constexpr qint64 kMinutes = (365 + 31) * 24 * 60;
constexpr int kMinutesPerTransaction = 5000;
constexpr char kConnection[] = "large-journal";

// The reply to the reading of current data that the simulator's demo meter gives.
const QByteArray& currentReply()
{
    static const QByteArray reply =
        QByteArray::fromHex("07000700100010001700170021002100d5e4e4e4e4e4d500000001234567000061"
                            "72840000308642000018518500001234560000000000000000000000000000");
    return reply;
}

QString twoPlaces(double kwh)
{
    return QString::number(kwh, 'f', 2);
}

QJsonObject currentValuesAt(qint64 minute, int meter)
{
    meter::CurrentData data;
    data.TimeT = {QStringLiteral("07:00"), QStringLiteral("10:00"), QStringLiteral("17:00"),
                  QStringLiteral("21:00")};
    const QString weekday = QStringLiteral("T1-T2-T3-T4");
    const QString weekend = QStringLiteral("T2-T2-T2-T4");
    data.Text = {weekday, weekday, weekday, weekday, weekday, weekend, weekend};
    // A household's few kilowatt-hours a day, spread over the tariffs.
    const double total = 1000.0 * (meter + 1) + double(minute) * 0.0025 * (meter % 5 + 1);
    data.TarAll = twoPlaces(total);
    const double shares[] = {0.5, 0.25, 0.15, 0.1};
    for (int t = 0; t < 4; ++t)
        data.Tar[std::size_t(t)] = twoPlaces(total * shares[t]);
    return currentRecordValues(data);
}

QJsonObject clockValuesAt(const QDateTime& time)
{
    meter::ClockData clock;
    const QDate date = time.date();
    const QTime at = time.time();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    clock.Year = QString::number(date.year());
    clock.Month = two(date.month());
    clock.Day = two(date.day());
    clock.Hour = two(at.hour());
    clock.Minute = two(at.minute());
    clock.Second = two(at.second());
    clock.DoW = QString::number(date.dayOfWeek());
    clock.SummerKnown = true;
    return clockRecordValues(clock, 2);
}

QString failure(const QSqlQuery& query)
{
    return query.lastError().text();
}

// Every record of the journal, a transaction per few thousand minutes.
QString fill(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.prepare(insertStatement());
    const QDateTime first = firstReading();
    for (qint64 minute = 0; minute < kMinutes; ++minute) {
        if (minute % kMinutesPerTransaction == 0 && !db.transaction())
            return db.lastError().text();
        const QDateTime at = first.addSecs(minute * 60);
        for (int meter = 0; meter < kMeters; ++meter) {
            // The meters of one minute are read one after another.
            bindRecord(query, realisticRecord(minute, meter, at.addMSecs(meter * 150)));
            if (!query.exec())
                return failure(query);
        }
        if ((minute + 1) % kMinutesPerTransaction == 0 || minute + 1 == kMinutes)
            if (!db.commit())
                return db.lastError().text();
    }
    return {};
}

QString make(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open())
        return db.lastError().text();
    QSqlQuery query(db);
    // No log while it is made: a file cut short by a stop is never taken, as it is made under
    // another name.
    for (const char* pragma :
         {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF", "PRAGMA cache_size = -1000000"})
        if (!query.exec(QLatin1String(pragma)))
            return failure(query);
    if (const QSqlError failed = migrate(db); failed.isValid())
        return failed.text();
    if (QString failed = fill(db); !failed.isEmpty())
        return failed;
    if (!setRecordCount(query, kMinutes * kMeters))
        return failure(query);
    // As the programs leave it.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return failure(query);
    return {};
}

// Takes the journal at `path` up to the current schema version; returns why it could not.
QString migrateFrom(const QString& path)
{
    QString failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        if (!db.open())
            failed = db.lastError().text();
        else if (const QSqlError error = migrate(db); error.isValid())
            failed = error.text();
    }
    QSqlDatabase::removeDatabase(kConnection);
    return failed;
}

void removeJournal(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QDateTime firstReading()
{
    return QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone(3 * 3600));
}

QDateTime yearEnd()
{
    return firstReading().addYears(1);
}

Record realisticRecord(qint64 minute, int meter, const QDateTime& time)
{
    Record r;
    r.time = time;
    r.program = QStringLiteral("vendrilctl");
    r.user = QStringLiteral("operator");
    r.host = QStringLiteral("substation-pc");
    r.port = QStringLiteral("COM%1").arg(meter + 1);
    r.device = platform::serialDeviceName(meter + 1);
    r.lineSettings = QStringLiteral("9600,O,8,1");
    r.durationMs = 128 + (minute + meter) % 9;
    const qint64 n = minute * kMeters + meter;
    if (n % 997 == 0) {
        r.command = QLatin1String(kReadCommand);
        r.sent = QByteArray(1, char(meter::kCurrentDataRead.code));
        r.outcome = meter::outcomeCode(meter::Outcome::NoReply);
        r.durationMs = 1000;
    } else if (minute % (24 * 60) == meter) {
        r.command = QLatin1String(meter::kClockRead.name);
        r.sent = QByteArray(1, char(meter::kClockRead.code));
        r.received = QByteArray::fromHex("0021101530451403");
        r.outcome = meter::outcomeCode(meter::Outcome::Ok);
        r.values = clockValuesAt(time);
    } else {
        r.command = QLatin1String(kReadCommand);
        r.sent = QByteArray(1, char(meter::kCurrentDataRead.code));
        r.received = currentReply();
        // The energy registers as the meter's bytes carry them.
        r.received[26] = char(minute & 0xff);
        r.received[27] = char(meter);
        r.outcome = meter::outcomeCode(meter::Outcome::Ok);
        r.values = currentValuesAt(minute, meter);
    }
    return r;
}

LargeJournal largeJournal(const QString& path)
{
    LargeJournal journal;
    journal.records = kMinutes * kMeters;
    const int version = QFileInfo::exists(path) ? schemaVersionOf(path) : -1;
    if (version == currentSchemaVersion()) {
        journal.path = path;
        return journal;
    }
    // Made by an earlier run of the bench, which began at schema 2: its records are of the
    // versions the programs migrate.
    if (version >= 2 && version < currentSchemaVersion()) {
        QElapsedTimer timer;
        timer.start();
        if (const QString failed = migrateFrom(path); failed.isEmpty()) {
            journal.migratedInSeconds = double(timer.nsecsElapsed()) / 1e9;
            journal.path = path;
            return journal;
        }
    }
    removeJournal(path);
    const QString making = path + QStringLiteral(".making");
    removeJournal(making);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QElapsedTimer timer;
    timer.start();
    const QString failed = make(making);
    QSqlDatabase::removeDatabase(kConnection);
    if (!failed.isEmpty() || !QFile::rename(making, path)) {
        removeJournal(making);
        journal.error = failed.isEmpty() ? QStringLiteral("cannot rename %1").arg(making) : failed;
        return journal;
    }
    journal.madeInSeconds = double(timer.nsecsElapsed()) / 1e9;
    journal.path = path;
    return journal;
}

} // namespace journal::bench
