#pragma once

#include <QString>

// Where the journal is kept and whether it is kept at all. The switch is a file beside the
// journal rather than a row in it, so that it holds even when the journal cannot be opened, and
// both programs read it without a command line or an environment variable.
namespace journal {

// platform::dataRoot()/journal.sqlite
QString defaultPath();

bool isSwitchedOff(const QString& journalPath);

// Switches the journal off or on for every program that keeps it; returns why it could not.
// Switching off keeps the records already made.
QString switchOff(const QString& journalPath);
QString switchOn(const QString& journalPath);

} // namespace journal
