#include "journal/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <vector>

namespace journal {

namespace {

// Each step takes a file from the version before it; a released step never changes, a new one
// is appended.
const std::vector<QStringList>& steps()
{
    static const std::vector<QStringList> list = {
        {
            QStringLiteral("CREATE TABLE records ("
                           "id INTEGER PRIMARY KEY,"
                           "time_ms INTEGER NOT NULL,"
                           "utc_offset_s INTEGER NOT NULL,"
                           "program TEXT NOT NULL,"
                           "os_user TEXT NOT NULL,"
                           "host TEXT NOT NULL,"
                           "port TEXT NOT NULL,"
                           "device TEXT NOT NULL,"
                           "line_settings TEXT NOT NULL,"
                           "command TEXT NOT NULL,"
                           "sent_hex TEXT NOT NULL,"
                           "received_hex TEXT NOT NULL,"
                           "outcome TEXT NOT NULL,"
                           "values_json TEXT NOT NULL,"
                           "duration_ms INTEGER NOT NULL,"
                           "verifies INTEGER REFERENCES records(id) ON DELETE SET NULL)"),
            QStringLiteral("CREATE INDEX records_by_time ON records(time_ms)"),
            QStringLiteral("CREATE INDEX records_by_port ON records(port, time_ms)"),
            // Pruning a write clears the links of its read-backs through this index.
            QStringLiteral("CREATE INDEX records_by_verified ON records(verifies)"),
        },
        // values_json takes its text packed (see values_packing.h); the records kept before stay
        // as text. Only read-backs name a record they verify: the others leave the index.
        {
            QStringLiteral("DROP INDEX records_by_verified"),
            QStringLiteral("CREATE INDEX records_by_verified ON records(verifies) "
                           "WHERE verifies IS NOT NULL"),
        },
        // Several meters share one adapter, so a port no longer says which meter answered: the
        // technician's number for it, NULL where none was given.
        {
            QStringLiteral("ALTER TABLE records ADD COLUMN meter TEXT"),
            QStringLiteral("CREATE INDEX records_by_meter ON records(meter, time_ms) "
                           "WHERE meter IS NOT NULL"),
        },
        // What central stores have taken of this journal. A record is known to them by the
        // journal's origin, minted here, and its number; numbers from `first_id` on belong to the
        // origin of that row (a prune of the newest records frees numbers, and those that come
        // again start an origin of their own). A record replaced in place counts its revisions,
        // so that a store that has its first version takes the newer one too.
        {
            QStringLiteral("CREATE TABLE journal_origins (first_id INTEGER PRIMARY KEY, "
                           "origin TEXT NOT NULL)"),
            QStringLiteral("INSERT INTO journal_origins VALUES (0, lower(hex(randomblob(16))))"),
            QStringLiteral("CREATE TABLE central_acknowledged (store TEXT PRIMARY KEY, "
                           "up_to INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE central_revisions (store TEXT NOT NULL, id INTEGER NOT "
                           "NULL, revision INTEGER NOT NULL, PRIMARY KEY (store, id))"),
            QStringLiteral("ALTER TABLE records ADD COLUMN revision INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE INDEX records_revised ON records(id) WHERE revision > 0"),
        },
        // How many records there are, kept with them by every append and prune: counting a
        // journal of years costs the better part of a second, which the window would spend on
        // each opening.
        {
            QStringLiteral("CREATE TABLE record_count (n INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO record_count SELECT count(*) FROM records"),
        },
    };
    return list;
}

} // namespace

int currentSchemaVersion()
{
    return static_cast<int>(steps().size());
}

QString newerVersionText(int version)
{
    return QStringLiteral("the journal was made by a newer program (schema version %1, this "
                          "program knows %2)")
        .arg(version)
        .arg(currentSchemaVersion());
}

QString unknownVersionText(int version)
{
    return QStringLiteral("the journal is damaged or not a journal (schema version %1)")
        .arg(version);
}

QSqlError migrate(QSqlDatabase& db)
{
    QSqlQuery query(db);
    const auto abandon = [&db](const QSqlError& reason) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return reason;
    };
    // IMMEDIATE: two programs opening a new file at once must not both create its tables.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return query.lastError();
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return abandon(query.lastError());
    const int version = query.value(0).toInt();
    query.finish();
    if (version > currentSchemaVersion())
        return abandon(QSqlError(newerVersionText(version), {}, QSqlError::UnknownError));
    if (version < 0)
        return abandon(QSqlError(unknownVersionText(version), {}, QSqlError::UnknownError));
    for (int step = version; step < currentSchemaVersion(); ++step)
        for (const QString& statement : steps()[step])
            if (!query.exec(statement))
                return abandon(query.lastError());
    if (version != currentSchemaVersion() &&
        !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(currentSchemaVersion())))
        return abandon(query.lastError());
    if (!query.exec(QStringLiteral("COMMIT")))
        return abandon(query.lastError());
    return {};
}

} // namespace journal
