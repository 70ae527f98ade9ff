#include "journal/central/push.h"

#include "journal/record_row.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace journal::central {

namespace {

// The journal's origins by the first number of each.
using Origins = std::map<qint64, QString>;

std::optional<Origins> originsOf(QSqlDatabase& db, QSqlError& error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT first_id, origin FROM journal_origins"))) {
        error = query.lastError();
        return std::nullopt;
    }
    Origins origins;
    while (query.next())
        origins[query.value(0).toLongLong()] = query.value(1).toString();
    if (origins.empty()) {
        error = QSqlError(QStringLiteral("the journal has no origin"), {}, QSqlError::UnknownError);
        return std::nullopt;
    }
    return origins;
}

QString originOf(const Origins& origins, qint64 number)
{
    auto at = origins.upper_bound(number);
    return at == origins.begin() ? origins.begin()->second : std::prev(at)->second;
}

// Up to `batch` records of a statement that selects storedColumns() and then the revision.
std::optional<std::vector<CentralRecord>> rowsOf(QSqlQuery& query, const Origins& origins,
                                                 QSqlError& error)
{
    if (!query.exec()) {
        error = query.lastError();
        return std::nullopt;
    }
    std::vector<CentralRecord> rows;
    while (query.next()) {
        const StoredRecord stored = storedRecordOf(query);
        rows.push_back(
            {originOf(origins, stored.id), stored.id, query.value(17).toLongLong(), stored.record});
    }
    if (query.lastError().isValid()) {
        error = query.lastError();
        return std::nullopt;
    }
    query.finish();
    return rows;
}

Failure localFailure(const QSqlError& error)
{
    return {CentralFault::LocalJournal, error.text().trimmed()};
}

class Pusher {
public:
    Pusher(QSqlDatabase& db, CentralStore& central, QString store, int batch,
           const std::function<void(const Pushed&)>& batchDone)
        : db_(db), central_(central), store_(std::move(store)), batch_(std::max(1, batch)),
          batchDone_(batchDone)
    {}

    PushResult run()
    {
        QSqlError error;
        const auto origins = originsOf(db_, error);
        if (!origins)
            return {{}, localFailure(error)};
        origins_ = *origins;
        // The newest origin: a prune that frees numbers starts another, and an acknowledgement
        // made for the old numbering would then skip records.
        newest_ = origins_.rbegin()->second;
        for (;;) {
            const auto more = pushNew();
            if (!more)
                return {pushed_, failure_};
            if (!*more)
                break;
        }
        for (;;) {
            const auto more = pushRevisions();
            if (!more)
                return {pushed_, failure_};
            if (!*more)
                break;
        }
        return {pushed_, std::nullopt};
    }

private:
    std::optional<qint64> acknowledged()
    {
        QSqlQuery query(db_);
        query.prepare(QStringLiteral("SELECT up_to FROM central_acknowledged WHERE store = ?"));
        query.addBindValue(store_);
        if (!query.exec()) {
            failure_ = localFailure(query.lastError());
            return std::nullopt;
        }
        return query.next() ? query.value(0).toLongLong() : 0;
    }

    // The records `query` selects, sent to the store in one transaction; none where either
    // failed.
    std::optional<std::vector<CentralRecord>> send(QSqlQuery& query)
    {
        QSqlError error;
        auto rows = rowsOf(query, origins_, error);
        if (!rows) {
            failure_ = localFailure(error);
            return std::nullopt;
        }
        if ((failure_ = central_.insert(*rows)))
            return std::nullopt;
        return rows;
    }

    // Whether there may be more; none where the push stops.
    std::optional<bool> pushNew()
    {
        const auto upTo = acknowledged();
        if (!upTo)
            return std::nullopt;
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT %1, revision FROM records WHERE id > ? ORDER BY id "
                                     "LIMIT ?")
                          .arg(storedColumns()));
        query.addBindValue(*upTo);
        query.addBindValue(batch_);
        const auto rows = send(query);
        if (!rows)
            return std::nullopt;
        if (rows->empty())
            return false;
        QSqlQuery ack(db_);
        ack.prepare(QStringLiteral(
            "INSERT INTO central_acknowledged (store, up_to) SELECT ?, ? WHERE (SELECT origin "
            "FROM journal_origins ORDER BY first_id DESC LIMIT 1) = ? ON CONFLICT (store) DO "
            "UPDATE SET up_to = max(up_to, excluded.up_to)"));
        ack.addBindValue(store_);
        ack.addBindValue(rows->back().number);
        ack.addBindValue(newest_);
        if (!ack.exec()) {
            failure_ = localFailure(ack.lastError());
            return std::nullopt;
        }
        // The numbering changed under the push: what the store took stays there, and the next
        // push goes on from the journal's new acknowledgement.
        if (ack.numRowsAffected() == 0)
            return false;
        pushed_.records += qint64(rows->size());
        if (batchDone_)
            batchDone_(pushed_);
        return true;
    }

    std::optional<bool> pushRevisions()
    {
        const auto upTo = acknowledged();
        if (!upTo)
            return std::nullopt;
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        query.prepare(
            QStringLiteral("SELECT %1, revision FROM records AS r WHERE revision > 0 AND id <= ? "
                           "AND NOT EXISTS (SELECT 1 FROM central_revisions AS c WHERE c.store = "
                           "? AND c.id = r.id AND c.revision >= r.revision) ORDER BY id LIMIT ?")
                .arg(storedColumns()));
        query.addBindValue(*upTo);
        query.addBindValue(store_);
        query.addBindValue(batch_);
        const auto rows = send(query);
        if (!rows)
            return std::nullopt;
        if (rows->empty())
            return false;
        if (!db_.transaction()) {
            failure_ = localFailure(db_.lastError());
            return std::nullopt;
        }
        QSqlQuery ack(db_);
        ack.prepare(QStringLiteral("INSERT INTO central_revisions (store, id, revision) VALUES "
                                   "(?, ?, ?) ON CONFLICT (store, id) DO UPDATE SET revision = "
                                   "max(revision, excluded.revision)"));
        for (const CentralRecord& row : *rows) {
            ack.addBindValue(store_);
            ack.addBindValue(row.number);
            ack.addBindValue(row.revision);
            if (!ack.exec()) {
                failure_ = localFailure(ack.lastError());
                ack.finish();
                db_.rollback();
                return std::nullopt;
            }
        }
        ack.finish();
        if (!db_.commit()) {
            failure_ = localFailure(db_.lastError());
            db_.rollback();
            return std::nullopt;
        }
        pushed_.revisions += qint64(rows->size());
        if (batchDone_)
            batchDone_(pushed_);
        return true;
    }

    QSqlDatabase& db_;
    CentralStore& central_;
    QString store_;
    int batch_;
    const std::function<void(const Pushed&)>& batchDone_;
    Origins origins_;
    QString newest_;
    Pushed pushed_;
    std::optional<Failure> failure_;
};

} // namespace

PushResult push(Store& local, CentralStore& central, int batch,
                const std::function<void(const Pushed&)>& batchDone)
{
    const auto store = central.storeForWriting();
    if (!store.ok())
        return {{}, store.failure};
    // No journal yet is nothing to push, and no reason to make one.
    if (!QFileInfo::exists(local.path()))
        return {};
    PushResult result;
    const QString failed = local.withJournal([&](QSqlDatabase& db) {
        result = Pusher(db, central, *store.value, batch, batchDone).run();
        return QString();
    });
    if (!failed.isEmpty())
        return {{}, Failure{CentralFault::LocalJournal, failed}};
    return result;
}

} // namespace journal::central
