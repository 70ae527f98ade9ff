#pragma once

#include <QString>

// The journal's figures at the scale of a year of 20 meters read every minute: the file's size,
// the listing, the window, appends and the pruning of a year. Prints each beside its goal and
// returns whether every goal was met.
namespace journal::bench {

// `dataFolder` keeps the large journal between runs; `ctl` is the vendrilctl to run.
bool largeJournalFigures(const QString& dataFolder, const QString& ctl);

} // namespace journal::bench
