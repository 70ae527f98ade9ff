#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// `vendrilctl journal`: reads the operation journal (as text, JSON, CSV or the readings sheet),
// prunes it, and switches it off and on for vendrilctl and Vendril alike.
namespace ctl {

// `arguments` follow the word "journal". Returns the exit status.
int runJournal(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The command's rows in vendrilctl's top help.
QString journalUsage();

} // namespace ctl
