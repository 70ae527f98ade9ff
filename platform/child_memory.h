#pragma once

#include <QtGlobal>

// How much memory the programs this one started took, for the figures that say what a run costs.
namespace platform {

// The largest resident set, in bytes, that any child process this one has waited for reached;
// 0 where the system does not say.
qint64 childrenPeakResidentBytes();

} // namespace platform
