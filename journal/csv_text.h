#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every CSV the programs write, the journal's and vendrilctl's, is made here.
namespace journal {

// One CSV line ending in a newline: fields holding a comma, a quote or a line break (\n or \r)
// are quoted.
QString csvText(const QStringList& fields);
// The same line in UTF-8.
QByteArray csvLine(const QStringList& fields);

} // namespace journal
