#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the journal's figures share: a vendrilctl run timed as a user meets it, and the schema
// version of a journal kept between runs.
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

} // namespace journal::bench
