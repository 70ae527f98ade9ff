#pragma once

#include "ctl/reading_output.h"

#include <QString>

#include <vector>

// The readings of `read` and `clock` as an OpenMetrics text exposition, for Prometheus through
// node_exporter's textfile collector: each metric family's HELP, TYPE and UNIT, then its
// samples for every port in the order given, and "# EOF". Every sample is labelled with its
// port and its meter's number (empty when nobody named it). vendril_up is 1 for a port whose meter
// answered and 0 for one that failed, which has no other sample; the energy registers are
// counters, the clock's drift a gauge. No sample carries a timestamp: the collector refuses them
// and stamps the file's samples as it reads them.
namespace ctl {

QString currentMetrics(const std::vector<CurrentReading>& readings);
QString clockMetrics(const std::vector<ClockReading>& readings);

// A label's value between its quotes: backslash, double quote and line feed escaped.
QString labelValue(const QString& text);

} // namespace ctl
