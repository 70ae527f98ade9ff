#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

// Which records a reader wants. Empty fields match everything.
namespace journal {

struct Filter {
    std::optional<QDateTime> since; // from this instant on
    std::optional<QDateTime> until; // before this instant
    QString port;
    QString meter;
    QString command;
    QString outcome;
    // Only the newest this many of those that match.
    std::optional<int> last;
};

// The filter as an SQL condition on the records table with its values to bind in order, so that
// no text from the command line or the window ever becomes part of the statement.
struct Condition {
    QString where; // "WHERE ..." or empty
    QVariantList values;
};

Condition conditionOf(const Filter& filter);

} // namespace journal
