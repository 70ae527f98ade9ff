#pragma once

#include <QString>

// The consumption sheet over a year of 8 meters read every minute: vendrilctl's query of it
// against its goal. Prints the figure and returns whether the goal was met.
namespace journal::bench {

// `dataFolder` keeps the year's journal between runs; `ctl` is the vendrilctl to run.
bool consumptionFigures(const QString& dataFolder, const QString& ctl);

} // namespace journal::bench
