#include "journal/consumption_query.h"

#include "journal/reading_keys.h"
#include "journal/record_format.h"
#include "journal/register_head.h"
#include "journal/schema.h"
#include "journal/values_packing.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <thread>

namespace journal {

namespace {

constexpr int kMostSpans = 8;

QString connectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("consumption-%1").arg(counter.fetchAndAddRelaxed(1));
}

// A connection of one thread's own, read only as every listing is, closed with it.
class Reader {
public:
    explicit Reader(const QString& path) : name_(connectionName())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(kLockWaitMs));
        if (!db.open()) {
            error_ = db.lastError().text();
            return;
        }
        QSqlQuery version(db);
        if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
            error_ = version.lastError().text();
        else
            schemaVersion_ = version.value(0).toInt();
    }
    ~Reader() { QSqlDatabase::removeDatabase(name_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    const QString& error() const { return error_; }
    int schemaVersion() const { return schemaVersion_; }

    // Feeds `counter` the successful readings of current data that `filter` lets through,
    // oldest first; only those of no known meter where `unnamed`. Returns the reason it could
    // not.
    QString read(Filter filter, ConsumptionCounter& counter, bool unnamed = false)
    {
        filter.command = QLatin1String(kReadCommand);
        filter.outcome = QStringLiteral("ok");
        const Condition condition = conditionOf(filter);
        QString where = condition.where;
        if (unnamed)
            where += QStringLiteral(" AND meter IS NULL");
        // A journal from before meters were numbered is read as of no known meter.
        const QString records = schemaVersion_ >= kMetersSchemaVersion
                                    ? QStringLiteral("records")
                                    : QStringLiteral("(SELECT *, NULL AS meter FROM records)");
        QSqlQuery query(QSqlDatabase::database(name_, false));
        query.setForwardOnly(true);
        // The names as bytes: SQLite would otherwise make each a UTF-16 copy for Qt, an allocation
        // that every thread waits for the others' to make.
        query.prepare(
            QStringLiteral("SELECT time_ms, utc_offset_s, CAST(meter AS BLOB), "
                           "CAST(port AS BLOB), values_json FROM %1 %2 ORDER BY time_ms, id%3")
                .arg(records, where,
                     filter.last ? QStringLiteral(" LIMIT %1").arg(*filter.last) : QString()));
        for (const QVariant& value : condition.values)
            query.addBindValue(value);
        if (!query.exec())
            return query.lastError().text();
        MeterReading reading;
        int offset = 0;
        QTimeZone zone = QTimeZone::utc();
        while (query.next()) {
            if (const int seconds = query.value(1).toInt(); seconds != offset || !zone.isValid()) {
                offset = seconds;
                zone = QTimeZone(seconds);
            }
            const QVariant values = query.value(4);
            const auto kwh = kwhOf(values);
            if (!kwh)
                continue;
            reading.time = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), zone);
            reading.meter = nameOf(query.value(2));
            reading.port = nameOf(query.value(3));
            reading.kwh = *kwh;
            counter.add(reading);
        }
        return query.lastError().isValid() ? query.lastError().text() : QString();
    }

private:
    // The same name, read a million times, is made once.
    const QString& nameOf(const QVariant& bytes)
    {
        const QByteArray utf8 = bytes.toByteArray();
        auto found = names_.constFind(utf8);
        if (found == names_.constEnd())
            found = names_.insert(utf8, QString::fromUtf8(utf8));
        return *found;
    }

    std::optional<RegisterValues> kwhOf(const QVariant& values)
    {
        // Packed from schema 2 on; a record of schema 1 keeps its text.
        const bool packed = values.typeId() == QMetaType::QByteArray;
        const QByteArray bytes = packed ? values.toByteArray() : values.toString().toUtf8();
        if (auto kwh = registersOfHead(packed ? heads_.head(bytes) : QByteArrayView(bytes)))
            return kwh;
        const Registers registers = journal::registersOf(
            QJsonDocument::fromJson(packed ? unpackValues(bytes) : bytes).object());
        RegisterValues kwh{};
        for (std::size_t i = 0; i < kwh.size(); ++i) {
            if (!registers[i])
                return std::nullopt;
            kwh[i] = *registers[i];
        }
        return kwh;
    }

    QString name_;
    QString error_;
    int schemaVersion_ = 0;
    ValuesHeads heads_;
    QHash<QByteArray, QString> names_;
};

QDateTime utcAt(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

} // namespace

Result<std::vector<ConsumptionRow>> consumption(Store& store, const Filter& filter, PeriodKind kind,
                                                const QTimeZone& zone)
{
    using Rows = std::vector<ConsumptionRow>;
    // The refusals and checks of any listing first: a journal not made yet, or without tables
    // yet, has no rows.
    Filter none;
    none.last = 0;
    const auto opened = store.visit(none, [](const StoredRecord&) {});
    if (!opened.ok())
        return {std::nullopt, opened.error};
    if (!QFileInfo::exists(store.path()))
        return {Rows{}, {}};
    // Each span's reader opens the file as this one does.
    Reader reader(store.path());
    if (!reader.error().isEmpty())
        return {std::nullopt, reader.error()};
    if (reader.schemaVersion() == 0)
        return {Rows{}, {}};
    const auto span = store.timeSpan();
    if (!span.ok())
        return {std::nullopt, span.error};
    if (!span.value->first.isValid())
        return {Rows{}, {}};
    const QDateTime from =
        periodAt(filter.since ? *filter.since : span.value->first, kind, zone).start;
    const QDateTime to = filter.until ? periodAt(filter.until->addMSecs(-1), kind, zone).end
                                      : span.value->last.addMSecs(1);
    if (from >= to)
        return {Rows{}, {}};

    // Spans of equal time, each counted on a thread of its own.
    const qint64 first = from.toMSecsSinceEpoch();
    const qint64 end = to.toMSecsSinceEpoch();
    const int spans = int(std::clamp<qint64>(std::min(QThread::idealThreadCount(), kMostSpans), 1,
                                             std::max<qint64>(1, end - first)));
    std::vector<ConsumptionCounter> counters;
    for (int i = 0; i < spans; ++i)
        counters.emplace_back(kind, zone);
    std::vector<QString> errors(static_cast<std::size_t>(spans));
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < spans; ++i)
            threads.emplace_back([&, i] {
                Filter part = filter;
                part.last.reset();
                part.since = utcAt(first + (end - first) * i / spans);
                part.until = utcAt(first + (end - first) * (i + 1) / spans);
                Reader reader(store.path());
                errors[std::size_t(i)] = reader.error().isEmpty()
                                             ? reader.read(part, counters[std::size_t(i)])
                                             : reader.error();
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (const QString& error : errors)
        if (!error.isEmpty())
            return {std::nullopt, error};
    ConsumptionCounter counter = std::move(counters.front());
    for (std::size_t i = 1; i < counters.size(); ++i)
        counter.merge(std::move(counters[i]));

    // The reading that stands at the end of the last period: the first after it.
    if (filter.until) {
        for (const auto& [meter, port] : counter.meters()) {
            Filter after = filter;
            after.since = to;
            after.until.reset();
            after.last = 1;
            after.meter = meter;
            if (meter.isEmpty())
                after.port = port;
            if (const QString failed = reader.read(after, counter, meter.isEmpty());
                !failed.isEmpty())
                return {std::nullopt, failed};
        }
    }
    return {counter.rows(from, to), {}};
}

} // namespace journal
