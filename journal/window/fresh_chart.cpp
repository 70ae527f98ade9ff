#include "journal/window/fresh_chart.h"

#include <QChart>
#include <QChartView>

namespace journal {

QChart* freshChart(QChartView* view)
{
    QChart* old = view->chart();
    auto* chart = new QChart;
    view->setChart(chart);
    delete old;
    return chart;
}

} // namespace journal
