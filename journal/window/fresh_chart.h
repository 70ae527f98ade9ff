#pragma once

class QChart;
class QChartView;

namespace journal {

// Puts a new, empty chart in `view` in place of the one drawn before, which goes with every item
// of its scene: series and axes removed from a chart that stays leave their labels drawn.
QChart* freshChart(QChartView* view);

} // namespace journal
