#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the journals' figures share: a vendrilctl run timed as a user meets it, the schema
// version of a journal kept between runs, and a journal filled with readings at once.
namespace journal::bench {

struct Run {
    bool ok = false;
    double seconds = 0;
    QByteArray out;
};

// vendrilctl with `arguments`, its journal under `dataHome`; what it wrote on stderr goes to
// the bench's own when it fails.
Run runCtl(const QString& ctl, const QString& dataHome, const QStringList& arguments);

// The user_version of the journal at `path`, read only; -1 where it cannot be read.
int schemaVersionOf(const QString& path);

// Adds `count` successful readings of COM1..COM4, a minute apart, each with a reply of
// `replyBytes` random bytes, to the journal at `path`, which has its tables already: in one
// statement, as the programs' appends would take minutes to.
void fillReadings(const QString& path, int count, int replyBytes);

} // namespace journal::bench
