#pragma once

#include "journal/central/central_fault.h"
#include "journal/central/connection_settings.h"
#include "journal/filter.h"
#include "journal/record.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The central store on PostgreSQL, through Qt SQL's driver: the records of every journal that
// pushes to it, each known by its journal's origin and its number there, and read by the office
// with the local journal's filters and those by machine and technician. One connection, used
// from the thread that made the store.
namespace journal::central {

struct CentralRecord {
    QString origin;
    qint64 number = 0;   // the record's number in its own journal
    qint64 revision = 0; // how many times its journal replaced it
    Record record;
};

template <typename T> struct Outcome {
    std::optional<T> value;
    Failure failure;
    bool ok() const { return value.has_value(); }
};

class CentralStore {
public:
    explicit CentralStore(ConnectionSettings settings);
    ~CentralStore();
    CentralStore(const CentralStore&) = delete;
    CentralStore& operator=(const CentralStore&) = delete;

    // The store's id, where it is of this program's version; otherwise why it may not be
    // written: none yet, a newer one, or an older one that only --init migrates.
    Outcome<QString> storeForWriting();

    // Adds the records in one transaction, all of them or none; a record the store holds already
    // is left as it is.
    std::optional<Failure> insert(const std::vector<CentralRecord>& records);

    // Makes the store, or brings an older one up to `version`, and its role, in one transaction.
    // A newer store is left as it is.
    std::optional<Failure> initialise(int version);

    // The readings: the newest revision of each record; a store newer than this program is
    // refused.

    Outcome<qint64> visit(const Filter& filter,
                          const std::function<void(const CentralRecord&)>& see);
    Outcome<qint64> count(const Filter& filter);
    // As Store::newestFirst: up to `size` records, newest first, older than `after`.
    Outcome<std::vector<CentralRecord>> newestFirst(const Filter& filter, int size,
                                                    const CentralRecord* after = nullptr);
    // The machines, the technicians, the ports and the meters that records name, each once, in
    // order.
    Outcome<QStringList> hosts();
    Outcome<QStringList> users();
    Outcome<QStringList> ports();
    Outcome<QStringList> meters();
    // When the oldest and the newest record were made; both invalid for a store without any.
    Outcome<std::pair<QDateTime, QDateTime>> timeSpan();

    // Closes the connection; the next use opens it again.
    void close();

private:
    std::optional<Failure> connect();
    // The store's version and id, or why they cannot be read.
    Outcome<std::pair<int, QString>> version();
    std::optional<Failure> checkForReading();
    Outcome<QStringList> distinct(const char* column);

    ConnectionSettings settings_;
    QString connection_;
    std::unique_ptr<QSqlQuery> insert_;
    bool open_ = false;
    bool checked_ = false;
};

} // namespace journal::central
