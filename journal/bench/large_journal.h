#pragma once

#include "journal/record.h"

#include <QDateTime>
#include <QString>

// The journal of a year and a month of 20 meters read every minute, made once straight through
// SQL in the journal's own schema and kept for the next runs, which migrate it as the schema
// grows.
namespace journal::bench {

inline constexpr int kMeters = 20;

// The first reading's time, and the end of its first year.
QDateTime firstReading();
QDateTime yearEnd();

// A record as vendrilctl keeps it: mostly readings of current data, now and then a reading of
// the clock, and a meter that did not answer.
Record realisticRecord(qint64 minute, int meter, const QDateTime& time);

struct LargeJournal {
    QString path; // empty where it could not be made
    qint64 records = 0;
    double madeInSeconds = 0;     // 0 when an earlier run's was taken
    double migratedInSeconds = 0; // 0 when it was of the current schema version
    QString error;
};

// The journal at `path`: the one an earlier run left there, brought up to the current schema
// version as the programs bring a user's journal, otherwise a new one made in its place.
LargeJournal largeJournal(const QString& path);

} // namespace journal::bench
