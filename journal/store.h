#pragma once

#include "journal/filter.h"
#include "journal/record.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The journal file: one SQLite database that the program and any number of vendrilctl
// processes append to at once (WAL, and a wait of up to two seconds for another's lock).
// Nothing here throws or stops an exchange: every failure comes back as a value with its reason,
// and the caller decides whether to mention it.
namespace journal {

inline constexpr int kLockWaitMs = 2000;

template <typename T> struct Result {
    std::optional<T> value;
    QString error;
    bool ok() const { return value.has_value(); }
};

class Store {
public:
    explicit Store(QString path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& path() const { return path_; }

    // Appends a record and returns the number it was given. Opens the file on first use,
    // creating it (mode 0600) and its tables; a damaged file is moved aside first.
    Result<qint64> append(const Record& record);

    // The matching records, oldest first. A journal that does not exist yet has none.
    Result<std::vector<StoredRecord>> find(const Filter& filter);
    // The same, one at a time, for a reader that writes them out as they come; returns how many.
    Result<qint64> visit(const Filter& filter, const std::function<void(const StoredRecord&)>& see);

    // Removes the records made before `before`; returns how many.
    Result<qint64> prune(const QDateTime& before);

    // The open connection for a reader that pages through the records itself (the window's
    // model), or why there is none. Does not create a missing file.
    Result<QSqlDatabase> readingConnection();

    // Where the last append moved a damaged file, or empty.
    const QString& movedAside() const { return movedAside_; }

private:
    struct Failure {
        QString reason;
        bool damage = false; // the file is not a usable database
    };

    std::optional<Failure> open(bool create);
    std::optional<Failure> openOnce(bool create);
    // Opens for writing, moving a damaged file aside and starting a new one.
    QString openForWriting();
    QString moveDamagedAside();
    void close();

    QString path_;
    QString connection_;
    QString movedAside_;
    bool open_ = false;
};

// Whether a failure means the file is not a usable database, so that it is moved aside.
bool isDamage(const QString& nativeErrorCode);

} // namespace journal
