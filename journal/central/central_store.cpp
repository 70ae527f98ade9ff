#include "journal/central/central_store.h"

#include "journal/central/central_schema.h"

#include <QAtomicInteger>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace journal::central {

namespace {

// The columns a record is written to and read from, in the order bindRow() and recordOf() take
// them.
constexpr char kColumns[] = "origin, local_id, revision, time_ms, utc_offset_s, program, "
                            "os_user, host, port, meter, device, line_settings, command, "
                            "sent_hex, received_hex, outcome, values_json, duration_ms, verifies";
constexpr int kColumnCount = 19;

QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("central-%1").arg(counter.fetchAndAddRelaxed(1));
}

// A column of a batch as a PostgreSQL array literal, each element quoted as the array syntax
// quotes one: the batch goes as one bound value a column, and the statement stays the same for
// every batch.
class ArrayColumn {
public:
    void add(const QString& text)
    {
        QString element = text;
        element.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        element.replace(QLatin1Char('"'), QLatin1String("\\\""));
        next();
        text_ += QLatin1Char('"') + element + QLatin1Char('"');
    }
    void add(qint64 number)
    {
        next();
        text_ += QString::number(number);
    }
    void addNull()
    {
        next();
        text_ += QLatin1String("NULL");
    }
    QString literal() const { return QLatin1Char('{') + text_ + QLatin1Char('}'); }

private:
    void next()
    {
        if (!text_.isEmpty())
            text_ += QLatin1Char(',');
    }
    QString text_;
};

// The element type of each column of kColumns, in its order.
constexpr std::array<const char*, kColumnCount> kColumnTypes = {
    "text", "bigint", "bigint", "bigint", "integer", "text", "text", "text",   "text",  "text",
    "text", "text",   "text",   "text",   "text",    "text", "text", "bigint", "bigint"};

// The batch's columns, in the order of kColumns.
std::array<ArrayColumn, kColumnCount> columnsOf(const std::vector<CentralRecord>& records)
{
    std::array<ArrayColumn, kColumnCount> columns;
    for (const CentralRecord& row : records) {
        const Record& r = row.record;
        std::size_t at = 0;
        columns[at++].add(row.origin);
        columns[at++].add(row.number);
        columns[at++].add(row.revision);
        columns[at++].add(r.time.toMSecsSinceEpoch());
        columns[at++].add(qint64(r.time.offsetFromUtc()));
        for (const QString* field : {&r.program, &r.user, &r.host, &r.port})
            columns[at++].add(*field);
        if (r.meter.isEmpty())
            columns[at++].addNull();
        else
            columns[at++].add(r.meter);
        for (const QString* field : {&r.device, &r.lineSettings, &r.command})
            columns[at++].add(*field);
        columns[at++].add(QString::fromLatin1(r.sent.toHex()));
        columns[at++].add(QString::fromLatin1(r.received.toHex()));
        columns[at++].add(r.outcome);
        columns[at++].add(
            QString::fromUtf8(QJsonDocument(r.values).toJson(QJsonDocument::Compact)));
        columns[at++].add(r.durationMs);
        if (r.verifies)
            columns[at++].add(*r.verifies);
        else
            columns[at++].addNull();
    }
    return columns;
}

QString insertStatement()
{
    QStringList arrays;
    for (const char* type : kColumnTypes)
        arrays.append(QStringLiteral("?::%1[]").arg(QLatin1String(type)));
    return QStringLiteral("INSERT INTO vendril.records (%1) SELECT * FROM unnest(%2) "
                          "ON CONFLICT DO NOTHING")
        .arg(QLatin1String(kColumns), arrays.join(QStringLiteral(", ")));
}

CentralRecord recordOf(const QSqlQuery& query)
{
    CentralRecord row;
    row.origin = query.value(0).toString();
    row.number = query.value(1).toLongLong();
    row.revision = query.value(2).toLongLong();
    Record& r = row.record;
    r.time = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong(),
                                            QTimeZone(query.value(4).toInt()));
    r.program = query.value(5).toString();
    r.user = query.value(6).toString();
    r.host = query.value(7).toString();
    r.port = query.value(8).toString();
    r.meter = query.value(9).toString();
    r.device = query.value(10).toString();
    r.lineSettings = query.value(11).toString();
    r.command = query.value(12).toString();
    r.sent = QByteArray::fromHex(query.value(13).toString().toLatin1());
    r.received = QByteArray::fromHex(query.value(14).toString().toLatin1());
    r.outcome = query.value(15).toString();
    r.values = QJsonDocument::fromJson(query.value(16).toString().toUtf8()).object();
    r.durationMs = query.value(17).toLongLong();
    if (!query.value(18).isNull())
        r.verifies = query.value(18).toLongLong();
    return row;
}

// The filter's terms after the store's own, with their values to bind in order.
Condition storeConditionOf(const Filter& filter)
{
    Condition condition = journal::conditionOf(filter);
    condition.where = condition.where.isEmpty() ? QStringLiteral("WHERE NOT superseded")
                                                : QStringLiteral("WHERE NOT superseded AND ") +
                                                      condition.where.mid(int(qstrlen("WHERE ")));
    return condition;
}

QString matching(const Filter& filter, const Condition& condition)
{
    const QString sql = QStringLiteral("SELECT %1 FROM vendril.records %2")
                            .arg(QLatin1String(kColumns), condition.where);
    if (!filter.last)
        return sql;
    return QStringLiteral("SELECT * FROM (%1 ORDER BY time_ms DESC, origin DESC, local_id DESC "
                          "LIMIT %2) AS newest")
        .arg(sql)
        .arg(std::max(0, *filter.last));
}

void bind(QSqlQuery& query, const Condition& condition)
{
    for (const QVariant& value : condition.values)
        query.addBindValue(value);
}

Failure statementFailure(const QSqlQuery& query)
{
    return failureOf(query.lastError(), false);
}

} // namespace

CentralStore::CentralStore(ConnectionSettings settings)
    : settings_(std::move(settings)), connection_(uniqueConnectionName())
{}

CentralStore::~CentralStore()
{
    close();
}

void CentralStore::close()
{
    insert_.reset();
    open_ = false;
    checked_ = false;
    if (!QSqlDatabase::contains(connection_))
        return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<Failure> CentralStore::connect()
{
    if (open_) {
        if (QSqlDatabase::database(connection_, false).isOpen())
            return std::nullopt;
        close();
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return Failure{CentralFault::Failed,
                       QStringLiteral("Qt's PostgreSQL driver (libqt6sql6-psql) is not installed")};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    // Everything goes through the connection options, each value quoted by us: the driver pastes
    // them as they are, and would quote only those it names itself.
    db.setConnectOptions(connectionString(settings_));
    if (!db.open()) {
        const Failure failed = failureOf(db.lastError(), true);
        db = QSqlDatabase();
        close();
        return failed;
    }
    open_ = true;
    return std::nullopt;
}

Outcome<std::pair<int, QString>> CentralStore::version()
{
    if (const auto failed = connect())
        return {std::nullopt, *failed};
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("SELECT to_regclass('vendril.store') IS NOT NULL")) ||
        !query.next())
        return {std::nullopt, statementFailure(query)};
    if (!query.value(0).toBool())
        return {std::pair{0, QString()}, {}};
    if (!query.exec(QStringLiteral("SELECT version, id FROM vendril.store")) || !query.next())
        return {std::nullopt, statementFailure(query)};
    return {std::pair{query.value(0).toInt(), query.value(1).toString()}, {}};
}

Outcome<QString> CentralStore::storeForWriting()
{
    const auto found = version();
    if (!found.ok())
        return {std::nullopt, found.failure};
    const auto& [number, id] = *found.value;
    if (number == 0)
        return {std::nullopt,
                {CentralFault::NotInitialised,
                 QStringLiteral("the database holds no central store yet")}};
    if (number > currentCentralVersion())
        return {
            std::nullopt,
            {CentralFault::NewerSchema, QStringLiteral("schema version %1, this program knows %2")
                                            .arg(number)
                                            .arg(currentCentralVersion())}};
    if (number < currentCentralVersion())
        return {std::nullopt,
                {CentralFault::OlderSchema, QStringLiteral("schema version %1, this program "
                                                           "writes %2")
                                                .arg(number)
                                                .arg(currentCentralVersion())}};
    return {id, {}};
}

std::optional<Failure> CentralStore::checkForReading()
{
    if (checked_ && open_)
        return std::nullopt;
    const auto found = version();
    if (!found.ok())
        return found.failure;
    const int number = found.value->first;
    if (number == 0)
        return Failure{CentralFault::NotInitialised,
                       QStringLiteral("the database holds no central store yet")};
    if (number > currentCentralVersion())
        return Failure{CentralFault::NewerSchema,
                       QStringLiteral("schema version %1, this program knows %2")
                           .arg(number)
                           .arg(currentCentralVersion())};
    checked_ = true;
    return std::nullopt;
}

std::optional<Failure> CentralStore::insert(const std::vector<CentralRecord>& records)
{
    if (records.empty())
        return std::nullopt;
    if (const auto failed = connect())
        return failed;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        return failureOf(db.lastError(), false);
    // Prepared once: the server plans the statement once for every batch.
    if (!insert_) {
        insert_ = std::make_unique<QSqlQuery>(db);
        insert_->prepare(insertStatement());
    }
    QSqlQuery& query = *insert_;
    const auto columns = columnsOf(records);
    for (std::size_t i = 0; i < columns.size(); ++i)
        query.bindValue(int(i), columns[i].literal());
    if (!query.exec()) {
        const Failure failed = statementFailure(query);
        db.rollback();
        return failed;
    }
    query.finish();
    if (!db.commit()) {
        const Failure notCommitted = failureOf(db.lastError(), false);
        db.rollback();
        return notCommitted;
    }
    return std::nullopt;
}

std::optional<Failure> CentralStore::initialise(int target)
{
    if (const auto failed = connect())
        return failed;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    const auto abandon = [&db, &query]() {
        const Failure failed = statementFailure(query);
        query.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return failed;
    };
    if (!query.exec(QStringLiteral("BEGIN")))
        return abandon();
    // Two set-ups at once take their turns.
    if (!query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('vendril.store'))")))
        return abandon();
    int from = 0;
    if (!query.exec(QStringLiteral("SELECT to_regclass('vendril.store') IS NOT NULL")) ||
        !query.next())
        return abandon();
    if (query.value(0).toBool()) {
        if (!query.exec(QStringLiteral("SELECT version FROM vendril.store FOR UPDATE")) ||
            !query.next())
            return abandon();
        from = query.value(0).toInt();
    }
    if (from > currentCentralVersion()) {
        query.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return Failure{CentralFault::NewerSchema,
                       QStringLiteral("schema version %1, this program knows %2")
                           .arg(from)
                           .arg(currentCentralVersion())};
    }
    for (int step = from; step < target; ++step)
        for (const QString& statement : centralSteps()[std::size_t(step)])
            if (!query.exec(statement))
                return abandon();
    if (target > from &&
        !query.exec(QStringLiteral("UPDATE vendril.store SET version = %1").arg(target)))
        return abandon();
    for (const QString& statement : roleStatements())
        if (!query.exec(statement))
            return abandon();
    if (!query.exec(QStringLiteral("COMMIT")))
        return abandon();
    checked_ = false;
    return std::nullopt;
}

Outcome<qint64> CentralStore::visit(const Filter& filter,
                                    const std::function<void(const CentralRecord&)>& see)
{
    if (const auto failed = checkForReading())
        return {std::nullopt, *failed};
    const Condition condition = storeConditionOf(filter);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(matching(filter, condition) +
                  QStringLiteral(" ORDER BY time_ms, origin, local_id"));
    bind(query, condition);
    if (!query.exec())
        return {std::nullopt, statementFailure(query)};
    qint64 count = 0;
    while (query.next()) {
        see(recordOf(query));
        ++count;
    }
    if (query.lastError().isValid())
        return {std::nullopt, statementFailure(query)};
    return {count, {}};
}

Outcome<qint64> CentralStore::count(const Filter& filter)
{
    if (const auto failed = checkForReading())
        return {std::nullopt, *failed};
    const Condition condition = storeConditionOf(filter);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT count(*) FROM (%1) AS matching").arg(matching(filter, condition)));
    bind(query, condition);
    if (!query.exec() || !query.next())
        return {std::nullopt, statementFailure(query)};
    return {query.value(0).toLongLong(), {}};
}

Outcome<std::vector<CentralRecord>> CentralStore::newestFirst(const Filter& filter, int size,
                                                              const CentralRecord* after)
{
    using Records = std::vector<CentralRecord>;
    if (const auto failed = checkForReading())
        return {std::nullopt, *failed};
    Condition condition = storeConditionOf(filter);
    // Where the page before ended, so that a page is a few steps down the time index however far
    // down the store it is.
    if (after) {
        condition.where += QStringLiteral(" AND (time_ms, origin, local_id) < (?, ?, ?)");
        condition.values += {after->record.time.toMSecsSinceEpoch(), after->origin, after->number};
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("%1 ORDER BY time_ms DESC, origin DESC, local_id DESC LIMIT %2")
                      .arg(matching(filter, condition))
                      .arg(std::max(0, size)));
    bind(query, condition);
    if (!query.exec())
        return {std::nullopt, statementFailure(query)};
    Records records;
    while (query.next())
        records.push_back(recordOf(query));
    if (query.lastError().isValid())
        return {std::nullopt, statementFailure(query)};
    return {std::move(records), {}};
}

Outcome<QStringList> CentralStore::distinct(const char* column)
{
    if (const auto failed = checkForReading())
        return {std::nullopt, *failed};
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // One index step a name, so that a store of millions costs a few look-ups.
    const QString name = QLatin1String(column);
    if (!query.exec(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT min(%1) FROM vendril.records "
                                   "WHERE NOT superseded UNION ALL SELECT (SELECT min(%1) FROM "
                                   "vendril.records WHERE NOT superseded AND %1 > n.v) FROM n "
                                   "WHERE n.v IS NOT NULL) SELECT v FROM n WHERE v IS NOT NULL")
                        .arg(name)))
        return {std::nullopt, statementFailure(query)};
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return {std::move(names), {}};
}

Outcome<QStringList> CentralStore::hosts()
{
    return distinct("host");
}

Outcome<QStringList> CentralStore::users()
{
    return distinct("os_user");
}

} // namespace journal::central

namespace journal::central {

Outcome<QStringList> CentralStore::ports()
{
    return distinct("port");
}

Outcome<QStringList> CentralStore::meters()
{
    return distinct("meter");
}

Outcome<std::pair<QDateTime, QDateTime>> CentralStore::timeSpan()
{
    if (const auto failed = checkForReading())
        return {std::nullopt, *failed};
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    std::pair<QDateTime, QDateTime> span;
    for (auto [order, end] : {std::pair{"", &span.first}, {" DESC", &span.second}}) {
        if (!query.exec(QStringLiteral("SELECT time_ms, utc_offset_s FROM vendril.records WHERE "
                                       "NOT superseded ORDER BY time_ms%1, origin%1, local_id%1 "
                                       "LIMIT 1")
                            .arg(QLatin1String(order))))
            return {std::nullopt, statementFailure(query)};
        if (query.next())
            *end = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(),
                                                  QTimeZone(query.value(1).toInt()));
    }
    return {span, {}};
}

} // namespace journal::central
