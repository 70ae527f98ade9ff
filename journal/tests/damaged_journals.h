#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>
#include <vector>

// Journals as a disk, a crash or another program leaves them: a sound journal made through the
// store, and the ways its bytes come to be damaged. The store's tests hold that each goes aside
// whole; the journal's fuzz target starts from them.
namespace journal::testing {

// The bytes of a journal of `records` records that the store made at `path`, its pages
// `pageSize` bytes (0: SQLite's own choice). The middle record's host is kMiddleHost, so that
// the page that holds it can be found.
QByteArray soundJournal(const QString& path, int records, int pageSize = 0);

inline constexpr char kMiddleHost[] = "middle-of-the-journal";

struct Damage {
    const char* name;
    QByteArray (*apply)(const QByteArray& sound);
    // Whether the statements that open a journal for writing and append to it read the damaged
    // part, so that a journal too large for the whole check shows it too.
    bool aStatementMeetsIt = true;
};

inline void PrintTo(const Damage& damage, std::ostream* os)
{
    *os << damage.name;
}

// Each damage, named as a test case and a seed; each leaves a file no program could have meant.
const std::vector<Damage>& damages();
// Those that a statement meets.
std::vector<Damage> damagesAStatementMeets();
// The one of that name; the table holds every name a test asks for.
const Damage& damageNamed(const char* name);

} // namespace journal::testing
