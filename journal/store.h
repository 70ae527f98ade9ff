#pragma once

#include "journal/filter.h"
#include "journal/record.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

// When the oldest and the newest record were made, each in the offset it was made in; both
// invalid for a journal without records.
struct TimeSpan {
    QDateTime first;
    QDateTime last;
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
    // Appends the records in one transaction, all of them or none, and returns their numbers.
    Result<std::vector<qint64>> append(const std::vector<Record>& records);
    // Puts `record` in place of the one numbered `id`, which must still be there; returns the
    // reason it could not.
    QString replace(qint64 id, const Record& record);

    // Each commit of an append or a replacement reaches the disk before it returns, rather than
    // at the next checkpoint: for a record that must be kept before anything goes on.
    void setDurable(bool durable);

    // The matching records, oldest first. A journal that does not exist yet has none. Reading
    // needs no room on the disk and neither migrates nor sets up the file: it works on a full
    // disk, and a file without tables yet has no records.
    Result<std::vector<StoredRecord>> find(const Filter& filter);
    // The same, one at a time, for a reader that writes them out as they come; returns how many.
    Result<qint64> visit(const Filter& filter, const std::function<void(const StoredRecord&)>& see);

    // Removes the records made before `before`; returns how many.
    Result<qint64> prune(const QDateTime& before);

    // Opens the journal for a reader that stays open on it and pages through it (the window),
    // or tells why it cannot: read only, and never alone, so that the programs go on appending.
    // Does not create a missing file; one without records yet is a reason too.
    QString openForBrowsing();

    // The readings of such a reader: each opens the journal as openForBrowsing() does, and fails
    // with its reason where that fails.

    // How many records find() would give.
    Result<qint64> count(const Filter& filter);
    // Up to `size` of the records find() would give, newest first: the newest ones, or those
    // older than `after`, the last record of the page before. Records appended in between do not
    // move the pages on.
    Result<std::vector<StoredRecord>> newestFirst(const Filter& filter, int size,
                                                  const StoredRecord* after = nullptr);
    // About `points` of the records find() would give, oldest first, for a picture of them: the
    // first at or after each of `points` even steps from the oldest one's time to the newest
    // one's. Every one of them where there are no more than `points`. A few index steps a point,
    // so that a year of readings costs what a few thousand of them cost.
    Result<std::vector<StoredRecord>> sample(const Filter& filter, int points);
    // The ports that records name, each once, in order.
    Result<QStringList> ports();
    // The meter numbers the records name, in order; none for a file from before meters were
    // numbered.
    Result<QStringList> meters();
    Result<TimeSpan> timeSpan();

    // Runs `work` on the journal opened as an append opens it (created, brought up to date, a
    // damaged file moved aside), for a reader of its own tables; returns why it could not open,
    // or what `work` returns.
    QString withJournal(const std::function<QString(QSqlDatabase&)>& work);

    // Where the last append moved a damaged file, or empty.
    const QString& movedAside() const { return movedAside_; }

private:
    struct Failure {
        QString reason;
        bool damage = false; // the file is not a usable database
    };

    // What an opening is for: each one allows what the one before it does.
    enum class Access {
        Read,   // no pragma, no migration, no write of any kind
        Alone,  // Read, where the shared WAL index cannot be made: the connection keeps it
                // and the file to itself until it closes
        Write,  // pragmas and migration; a missing file stays missing
        Create, // Write, creating a missing file
    };

    std::optional<Failure> open(Access access);
    std::optional<Failure> openOnce(Access access);
    // Opens read only; where that fails (a full disk, which cannot take the shared index that
    // readers of a WAL file make), alone.
    std::optional<Failure> openForReading();
    // Opens for writing, moving a damaged file aside and starting a new one.
    QString openForWriting();
    QString moveDamagedAside();
    void close();
    // Runs `read` on a query of the journal opened for browsing.
    template <typename T, typename Read> Result<T> browse(Read read);

    QString path_;
    QString connection_;
    QString movedAside_;
    bool open_ = false;
    Access access_ = Access::Read;
    int schemaVersion_ = 0;
    bool durable_ = false;
};

// Whether a failure means the file is not a usable database, so that it is moved aside.
bool isDamage(const QString& nativeErrorCode);

// A journal file up to this many bytes is checked whole each time it is opened for writing. The
// check reads every page, which for a journal of years would hold up each vendrilctl run for
// seconds: a larger file is trusted until a statement meets its damage.
inline constexpr qint64 kWholeCheckBytes = 32 * 1024 * 1024;

// Moves that limit (tests lower it to take a small file down the large one's path); below zero
// restores kWholeCheckBytes.
void setWholeCheckBytes(qint64 bytes);

} // namespace journal
