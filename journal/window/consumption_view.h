#pragma once

#include "journal/consumption.h"
#include "journal/filter.h"
#include "journal/window/record_source.h"

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QStackedWidget;

namespace journal {

// The energy one meter took, as bars per day, week or month and per tariff, beside the chart of
// its registers; or a note where its readings give no energy.
class ConsumptionView : public QWidget {
public:
    ConsumptionView(RecordSource& source, QWidget* parent);

    // Shows the meter of this number, or where it is empty the readings of no known meter on
    // `port`, as far as `filter`'s dates and port let through.
    void showMeter(const Filter& filter, const QString& meter, const QString& port);

    PeriodKind kind() const;
    QComboBox* kindBox() const { return kind_; }
    QChart* chart() const;
    QLabel* note() const { return note_; }
    // Whether the bars show rather than the note.
    bool showsBars() const;
    // The periods the bars show, oldest first.
    const std::vector<ConsumptionRow>& rows() const { return rows_; }

    // At most this many of the newest periods are drawn.
    static constexpr int kMostBars = 31;

private:
    void redraw();

    RecordSource& source_;
    QComboBox* kind_;
    QStackedWidget* pages_;
    QChartView* view_;
    QLabel* note_;
    Filter filter_;
    QString meter_;
    QString port_;
    bool chosen_ = false;
    std::vector<ConsumptionRow> rows_;
};

} // namespace journal
