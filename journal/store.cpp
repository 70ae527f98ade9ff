#include "journal/store.h"

#include "journal/origin.h"
#include "journal/prune.h"
#include "journal/record_count.h"
#include "journal/record_row.h"
#include "journal/schema.h"
#include "platform/file_kind.h"

#include <QAtomicInteger>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimeZone>

#include <algorithm>

namespace journal {

namespace {

// SQLite's primary result codes for a lock held by another, and for a file that is not a
// database or whose pages are broken.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

qint64 wholeCheckBytes = kWholeCheckBytes;

QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("journal-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString errorOf(const QSqlError& error)
{
    return error.text().trimmed();
}

bool damaged(const QSqlError& error)
{
    return isDamage(error.nativeErrorCode());
}

// The records of a file of `version`: a file from before meters were numbered is read, not
// migrated, by a reader, so its records read as of no known meter.
QString recordsOf(int version)
{
    return version >= kMetersSchemaVersion
               ? QStringLiteral("records")
               : QStringLiteral("(SELECT *, NULL AS meter FROM records) AS records");
}

// The records that `filter` lets through, as a statement that `condition`, its own, binds.
QString matching(int version, const Filter& filter, const Condition& condition)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 %3")
                            .arg(storedColumns(), recordsOf(version), condition.where);
    if (!filter.last)
        return sql;
    // The newest N, picked newest first.
    return QStringLiteral("SELECT * FROM (%1 ORDER BY time_ms DESC, id DESC LIMIT %2)")
        .arg(sql)
        .arg(std::max(0, *filter.last));
}

void bind(QSqlQuery& query, const Condition& condition)
{
    for (const QVariant& value : condition.values)
        query.addBindValue(value);
}

// The file that a write to `path` reaches through its links, whether it exists yet or not:
// SQLite opens that one and keeps its log and shared memory beside it.
QString fileReached(const QString& path)
{
    QString file = path;
    // Bounded as the system bounds it: a loop of links is refused before this is used.
    for (int links = 0; links < 40 && QFileInfo(file).isSymLink(); ++links)
        file = QFileInfo(file).symLinkTarget();
    return file;
}

bool busy(const QSqlError& error)
{
    bool isNumber = false;
    return (error.nativeErrorCode().toInt(&isNumber) & 0xff) == kSqliteBusy && isNumber;
}

// Leaves the journal in WAL mode. The switch needs the file to itself, which SQLite does not wait
// for as it waits for a lock: where programs open a new journal at once, all but one would fail
// their first record. The switch is tried again for as long as a lock is waited for.
bool switchToWal(QSqlQuery& query)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next() &&
            query.value(0).toString() == QLatin1String("wal"))
            return true;
        if (query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return true;
        if (!busy(query.lastError()) || waited.elapsed() >= kLockWaitMs)
            return false;
        QThread::msleep(5);
    }
}

} // namespace

bool isDamage(const QString& nativeErrorCode)
{
    bool isNumber = false;
    // Extended codes carry the primary one in their low byte.
    const int primary = nativeErrorCode.toInt(&isNumber) & 0xff;
    return isNumber && (primary == kSqliteCorrupt || primary == kSqliteNotADatabase);
}

void setWholeCheckBytes(qint64 bytes)
{
    wholeCheckBytes = bytes < 0 ? kWholeCheckBytes : bytes;
}

Store::Store(QString path) : path_(std::move(path)), connection_(uniqueConnectionName()) {}

Store::~Store()
{
    close();
}

void Store::close()
{
    if (!QSqlDatabase::contains(connection_))
        return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
    open_ = false;
}

std::optional<Store::Failure> Store::openOnce(Access access)
{
    const bool create = access == Access::Create;
    const QString file = fileReached(path_);
    // A folder or a FIFO in the journal's place, or in its log's: SQLite would fail on the one
    // and block on the other, and a log that is a link to /dev/null would swallow the records.
    for (const QString& name :
         {path_, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
        if (const QString refusal = platform::notRegularFileRefusal(name); !refusal.isEmpty())
            return Failure{refusal};
    const QFileInfo info(file);
    if (!info.exists()) {
        if (!create)
            return Failure{QStringLiteral("%1 does not exist").arg(path_)};
        // The journal's own folder; not one a link leads to, which may be a disk not mounted.
        const QString folder = QFileInfo(path_).absolutePath();
        if (!QDir().mkpath(folder))
            return Failure{QStringLiteral("cannot create the folder %1").arg(folder)};
        // Created here rather than by SQLite, whose files take the umask's mode: what was sent
        // to which meter and by whom is for the user alone. The WAL files take this mode too.
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
            !created.exists())
            return Failure{
                QStringLiteral("cannot create %1: %2").arg(path_, created.errorString())};
    } else if (info.size() == 1) {
        // SQLite takes a file of one byte for an empty database and would write over it.
        return Failure{QStringLiteral("the file is one byte long, not a database"), true};
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs);
    if (access == Access::Read)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open())
        return Failure{errorOf(db.lastError()), damaged(db.lastError())};
    QSqlQuery query(db);
    // Before the first read: the WAL index then lives in this connection's memory, not in the
    // -shm file beside the journal, which a full disk cannot take.
    if (access == Access::Alone && !query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
        return Failure{errorOf(query.lastError()), damaged(query.lastError())};
    // Read first, so that a file this program cannot use is not even switched to WAL; the
    // read is also where a file that is no database shows itself.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Failure{errorOf(query.lastError()), damaged(query.lastError())};
    const int version = query.value(0).toInt();
    if (version > currentSchemaVersion())
        return Failure{newerVersionText(version)};
    if (version < 0)
        return Failure{unknownVersionText(version), true};
    query.finish();
    if (access == Access::Read || access == Access::Alone) {
        schemaVersion_ = version;
        access_ = access;
        open_ = true;
        return std::nullopt;
    }
    // Once per opening for writing, before anything is written: a broken page that no append
    // reaches would go unseen while records were added, and fail every reading of the whole
    // journal after. The whole check, as an index that no longer matches its records fails a
    // reading as surely, costs half as much again as the quick one, which leaves indexes out.
    // A larger file shows its damage where the opening's statements and the appends reach it,
    // but for a last page cut short, which SQLite would read as if the rest were zeros.
    if (info.size() <= wholeCheckBytes) {
        if (!query.exec(QStringLiteral("PRAGMA integrity_check(1)")) || !query.next())
            return Failure{errorOf(query.lastError()), damaged(query.lastError())};
        if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok"))
            return Failure{QStringLiteral("the journal is damaged: %1").arg(verdict), true};
    } else {
        if (!query.exec(QStringLiteral("PRAGMA page_size")) || !query.next())
            return Failure{errorOf(query.lastError()), damaged(query.lastError())};
        if (info.size() % query.value(0).toLongLong() != 0)
            return Failure{QStringLiteral("the journal is damaged: its last page is cut short"),
                           true};
    }
    query.finish();
    if (!switchToWal(query))
        return Failure{errorOf(query.lastError()), damaged(query.lastError())};
    // NORMAL keeps every committed record through a crash of the program and leaves the fsync
    // to the checkpoint, so that an append costs no disk flush of its own; FULL flushes each
    // commit, so that a record said to be kept is on the disk.
    for (const QString& pragma :
         {QStringLiteral("PRAGMA synchronous = %1")
              .arg(durable_ ? QLatin1String("FULL") : QLatin1String("NORMAL")),
          QStringLiteral("PRAGMA foreign_keys = ON")})
        if (!query.exec(pragma))
            return Failure{errorOf(query.lastError()), damaged(query.lastError())};
    query.finish();
    const QSqlError failed = migrate(db);
    if (failed.isValid())
        return Failure{errorOf(failed), damaged(failed)};
    schemaVersion_ = currentSchemaVersion();
    access_ = access;
    open_ = true;
    return std::nullopt;
}

std::optional<Store::Failure> Store::open(Access access)
{
    if (open_ && access_ >= access)
        return std::nullopt;
    close();
    auto failed = openOnce(access);
    if (failed)
        close();
    return failed;
}

std::optional<Store::Failure> Store::openForReading()
{
    auto failed = open(Access::Read);
    if (!failed)
        return std::nullopt;
    if (!open(Access::Alone))
        return std::nullopt;
    return failed;
}

QString Store::openForWriting()
{
    const auto failed = open(Access::Create);
    if (!failed)
        return {};
    if (!failed->damage)
        return failed->reason;
    const QString notMoved = moveDamagedAside();
    if (!notMoved.isEmpty())
        return failed->reason + QStringLiteral("; ") + notMoved;
    const auto again = open(Access::Create);
    return again ? again->reason : QString();
}

void Store::setDurable(bool durable)
{
    if (durable == durable_)
        return;
    durable_ = durable;
    // The next opening sets it.
    if (access_ >= Access::Write)
        close();
}

QString Store::moveDamagedAside()
{
    close();
    // Beside the file itself: a link to a journal on another disk stays, and the new journal
    // is made through it.
    const QString file = fileReached(path_);
    QString target = file + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = file + QStringLiteral(".%1.bad").arg(n);
    if (const QString refusal = platform::notRegularFileRefusal(path_); !refusal.isEmpty())
        return refusal;
    if (!QFile::rename(file, target))
        return QStringLiteral("cannot move the damaged %1 aside").arg(path_);
    // The write-ahead log belongs to the damaged file: left in place, SQLite would replay it
    // into the new one.
    for (const char* suffix : {"-wal", "-shm"})
        if (platform::fileKind(file + QLatin1String(suffix)) == platform::FileKind::Regular)
            QFile::rename(file + QLatin1String(suffix), target + QLatin1String(suffix));
    movedAside_ = target;
    return {};
}

namespace {

bool insert(QSqlQuery& query, const Record& record)
{
    query.prepare(insertStatement());
    bindRecord(query, record);
    return query.exec();
}

struct Inserted {
    std::vector<qint64> ids;
    QSqlError error; // valid where none was kept
};

// Inserts the records and counts them in one transaction: all of them or none. IMMEDIATE, so
// that a writer meeting another's lock waits for it: a transaction that read first could not
// write after the other's commit and would fail at once.
Inserted insertCounted(const QString& connection, const std::vector<Record>& records)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return {{}, query.lastError()};
    Inserted inserted;
    for (const Record& record : records) {
        if (!insert(query, record)) {
            inserted.error = query.lastError();
            break;
        }
        inserted.ids.push_back(query.lastInsertId().toLongLong());
    }
    if (!inserted.error.isValid() &&
        (!countRecords(query, qint64(records.size())) || !query.exec(QStringLiteral("COMMIT"))))
        inserted.error = query.lastError();
    if (!inserted.error.isValid())
        return inserted;
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    inserted.ids.clear();
    return inserted;
}

} // namespace

Result<qint64> Store::append(const Record& record)
{
    movedAside_.clear();
    QString failed = openForWriting();
    if (!failed.isEmpty())
        return {std::nullopt, failed};
    const Inserted inserted = insertCounted(connection_, {record});
    if (!inserted.error.isValid())
        return {inserted.ids.front(), {}};
    // Damage that the opening did not touch shows when a write reaches it: the file goes aside
    // once and the record goes into a new one.
    const QString reason = errorOf(inserted.error);
    if (!damaged(inserted.error))
        return {std::nullopt, reason};
    failed = moveDamagedAside();
    if (failed.isEmpty())
        failed = openForWriting();
    if (!failed.isEmpty())
        return {std::nullopt, reason + QStringLiteral("; ") + failed};
    const Inserted retried = insertCounted(connection_, {record});
    if (!retried.error.isValid())
        return {retried.ids.front(), {}};
    return {std::nullopt, errorOf(retried.error)};
}

Result<std::vector<qint64>> Store::append(const std::vector<Record>& records)
{
    movedAside_.clear();
    if (const QString failed = openForWriting(); !failed.isEmpty())
        return {std::nullopt, failed};
    Inserted inserted = insertCounted(connection_, records);
    if (inserted.error.isValid())
        return {std::nullopt, errorOf(inserted.error)};
    return {std::move(inserted.ids), {}};
}

QString Store::replace(qint64 id, const Record& record)
{
    if (const auto failed = open(Access::Write))
        return failed->reason;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(updateStatement());
    bindRecord(query, record);
    query.addBindValue(id);
    if (!query.exec())
        return errorOf(query.lastError());
    if (query.numRowsAffected() != 1)
        return QStringLiteral("record #%1 is no longer in the journal").arg(id);
    return {};
}

Result<std::vector<StoredRecord>> Store::find(const Filter& filter)
{
    std::vector<StoredRecord> records;
    const auto seen = visit(filter, [&records](const StoredRecord& r) { records.push_back(r); });
    if (!seen.ok())
        return {std::nullopt, seen.error};
    return {std::move(records), {}};
}

Result<qint64> Store::visit(const Filter& filter,
                            const std::function<void(const StoredRecord&)>& see)
{
    if (!QFileInfo::exists(path_) && !open_)
        return {0, {}};
    if (const auto failed = openForReading())
        return {std::nullopt, failed->reason};
    // A connection that keeps the file to itself holds off every writer: it lasts one visit.
    const auto done = [this](Result<qint64> result) {
        if (access_ == Access::Alone)
            close();
        return result;
    };
    // A file without tables yet holds no records.
    if (schemaVersion_ == 0)
        return done({0, {}});
    const Condition condition = conditionOf(filter);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(matching(schemaVersion_, filter, condition) +
                  QStringLiteral(" ORDER BY time_ms, id"));
    bind(query, condition);
    if (!query.exec())
        return done({std::nullopt, errorOf(query.lastError())});
    qint64 count = 0;
    while (query.next()) {
        see(storedRecordOf(query));
        ++count;
    }
    const QSqlError failed = query.lastError();
    query = QSqlQuery();
    if (failed.isValid())
        return done({std::nullopt, errorOf(failed)});
    return done({count, {}});
}

Result<qint64> Store::prune(const QDateTime& before)
{
    if (!QFileInfo::exists(path_) && !open_)
        return {0, {}};
    if (const auto failed = open(Access::Write))
        return {std::nullopt, failed->reason};
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const qint64 highestBefore = highestNumber(db);
    const Pruned pruned = removeBefore(db, before.toMSecsSinceEpoch());
    if (pruned.error.isValid())
        return {std::nullopt, errorOf(pruned.error)};
    if (const QSqlError failed = startOriginForFreedNumbers(db, highestBefore); failed.isValid())
        return {std::nullopt, errorOf(failed)};
    return {pruned.removed, {}};
}

QString Store::withJournal(const std::function<QString(QSqlDatabase&)>& work)
{
    movedAside_.clear();
    if (const QString failed = openForWriting(); !failed.isEmpty())
        return failed;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return work(db);
}

QString Store::openForBrowsing()
{
    if (const auto failed = open(Access::Read))
        return failed->reason;
    if (schemaVersion_ == 0)
        return QStringLiteral("the journal holds no records yet");
    return {};
}

template <typename T, typename Read> Result<T> Store::browse(Read read)
{
    if (const QString failed = openForBrowsing(); !failed.isEmpty())
        return {std::nullopt, failed};
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    return read(query);
}

Result<qint64> Store::count(const Filter& filter)
{
    return browse<qint64>([this, &filter](QSqlQuery& query) -> Result<qint64> {
        const Condition condition = conditionOf(filter);
        if (condition.where.isEmpty() && !filter.last && schemaVersion_ >= kCountedSchemaVersion) {
            if (!query.exec(QStringLiteral("SELECT n FROM record_count")) || !query.next())
                return {std::nullopt, errorOf(query.lastError())};
            return {query.value(0).toLongLong(), {}};
        }
        query.prepare(QStringLiteral("SELECT count(*) FROM (%1)")
                          .arg(matching(schemaVersion_, filter, condition)));
        bind(query, condition);
        if (!query.exec() || !query.next())
            return {std::nullopt, errorOf(query.lastError())};
        return {query.value(0).toLongLong(), {}};
    });
}

Result<std::vector<StoredRecord>> Store::newestFirst(const Filter& filter, int size,
                                                     const StoredRecord* after)
{
    using Records = std::vector<StoredRecord>;
    return browse<Records>([&](QSqlQuery& query) -> Result<Records> {
        const Condition condition = conditionOf(filter);
        // Where the page before ended rather than how many came before it, so that a page is
        // a few steps down the time index however far down the journal it is.
        query.prepare(
            QStringLiteral("SELECT * FROM (%1) %2 ORDER BY time_ms DESC, id DESC LIMIT %3")
                .arg(matching(schemaVersion_, filter, condition),
                     after ? QStringLiteral("WHERE (time_ms, id) < (?, ?)") : QString())
                .arg(std::max(0, size)));
        bind(query, condition);
        if (after) {
            query.addBindValue(after->record.time.toMSecsSinceEpoch());
            query.addBindValue(after->id);
        }
        if (!query.exec())
            return {std::nullopt, errorOf(query.lastError())};
        Records records;
        while (query.next())
            records.push_back(storedRecordOf(query));
        if (query.lastError().isValid())
            return {std::nullopt, errorOf(query.lastError())};
        return {std::move(records), {}};
    });
}

Result<std::vector<StoredRecord>> Store::sample(const Filter& filter, int points)
{
    using Records = std::vector<StoredRecord>;
    return browse<Records>([&](QSqlQuery& query) -> Result<Records> {
        const Condition condition = conditionOf(filter);
        const QString matched = matching(schemaVersion_, filter, condition);
        Records records;
        // Runs the statement with the filter's values; keeps what it gives.
        const auto take = [&](const QString& sql) {
            query.prepare(sql);
            bind(query, condition);
            if (!query.exec())
                return false;
            while (query.next())
                records.push_back(storedRecordOf(query));
            return !query.lastError().isValid();
        };
        const int most = std::max(2, points);
        query.prepare(
            QStringLiteral("SELECT count(*) FROM (%1 LIMIT %2)").arg(matched).arg(most + 1));
        bind(query, condition);
        if (!query.exec() || !query.next())
            return {std::nullopt, errorOf(query.lastError())};
        if (query.value(0).toInt() <= most) {
            if (!take(matched + QStringLiteral(" ORDER BY time_ms, id")))
                return {std::nullopt, errorOf(query.lastError())};
            return {std::move(records), {}};
        }
        if (!take(matched + QStringLiteral(" ORDER BY time_ms, id LIMIT 1")) ||
            !take(matched + QStringLiteral(" ORDER BY time_ms DESC, id DESC LIMIT 1")) ||
            records.size() != 2)
            return {std::nullopt, errorOf(query.lastError())};
        StoredRecord newest = std::move(records.back());
        records.pop_back();
        const qint64 first = records.front().record.time.toMSecsSinceEpoch();
        const qint64 last = newest.record.time.toMSecsSinceEpoch();
        // Prepared once: a point costs its few index steps and no parsing of the statement.
        QSqlQuery step(QSqlDatabase::database(connection_, false));
        step.setForwardOnly(true);
        step.prepare(QStringLiteral("SELECT * FROM (%1) WHERE time_ms >= ? AND time_ms < ? "
                                    "ORDER BY time_ms, id LIMIT 1")
                         .arg(matched));
        const int bound = int(condition.values.size());
        for (int i = 0; i < bound; ++i)
            step.bindValue(i, condition.values[i]);
        step.bindValue(bound + 1, last);
        for (int n = 1; n < most - 1; ++n) {
            // A step that falls before the record taken last starts just after it.
            const qint64 from = std::max(first + (last - first) * n / (most - 1),
                                         records.back().record.time.toMSecsSinceEpoch() + 1);
            if (from >= last)
                break;
            step.bindValue(bound, from);
            if (!step.exec())
                return {std::nullopt, errorOf(step.lastError())};
            if (step.next())
                records.push_back(storedRecordOf(step));
            if (step.lastError().isValid())
                return {std::nullopt, errorOf(step.lastError())};
        }
        records.push_back(std::move(newest));
        return {std::move(records), {}};
    });
}

Result<QStringList> Store::ports()
{
    return browse<QStringList>([](QSqlQuery& query) -> Result<QStringList> {
        // One index step a port, so that a large journal costs a few look-ups and not a pass
        // over every record.
        if (!query.exec(QStringLiteral(
                "WITH RECURSIVE p(port) AS (SELECT min(port) FROM records UNION ALL "
                "SELECT (SELECT min(port) FROM records WHERE port > p.port) FROM p "
                "WHERE p.port IS NOT NULL) SELECT port FROM p WHERE port IS NOT NULL")))
            return {std::nullopt, errorOf(query.lastError())};
        QStringList ports;
        while (query.next())
            ports.append(query.value(0).toString());
        if (query.lastError().isValid())
            return {std::nullopt, errorOf(query.lastError())};
        return {std::move(ports), {}};
    });
}

Result<QStringList> Store::meters()
{
    return browse<QStringList>([this](QSqlQuery& query) -> Result<QStringList> {
        if (schemaVersion_ < kMetersSchemaVersion)
            return {QStringList(), {}};
        // As for the ports, one step of the meters' index a meter.
        if (!query.exec(QStringLiteral(
                "WITH RECURSIVE m(meter) AS (SELECT min(meter) FROM records WHERE meter IS NOT "
                "NULL UNION ALL SELECT (SELECT min(meter) FROM records WHERE meter > m.meter) "
                "FROM m WHERE m.meter IS NOT NULL) SELECT meter FROM m WHERE meter IS NOT NULL")))
            return {std::nullopt, errorOf(query.lastError())};
        QStringList meters;
        while (query.next())
            meters.append(query.value(0).toString());
        if (query.lastError().isValid())
            return {std::nullopt, errorOf(query.lastError())};
        return {std::move(meters), {}};
    });
}

Result<TimeSpan> Store::timeSpan()
{
    return browse<TimeSpan>([](QSqlQuery& query) -> Result<TimeSpan> {
        TimeSpan span;
        for (auto [order, end] : {std::pair{"", &span.first}, {" DESC", &span.last}}) {
            if (!query.exec(QStringLiteral("SELECT time_ms, utc_offset_s FROM records "
                                           "ORDER BY time_ms%1, id%1 LIMIT 1")
                                .arg(QLatin1String(order))))
                return {std::nullopt, errorOf(query.lastError())};
            if (query.next())
                *end = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(),
                                                      QTimeZone(query.value(1).toInt()));
        }
        return {span, {}};
    });
}

} // namespace journal
