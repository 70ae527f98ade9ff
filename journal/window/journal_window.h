#pragma once

#include "journal/filter.h"
#include "journal/store.h"
#include "journal/window/record_table_model.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace journal {

class DateBound;

// The journal in a window: the records newest first, paged in from the file as the table
// scrolls, the filters above them, "Export to CSV" for what the filters show, and
// below a chart of the registers that the readings of the selected port recorded.
class JournalWindow : public QWidget {
public:
    explicit JournalWindow(const QString& journalPath, QWidget* parent = nullptr);

    // The most readings the chart shows, a few for each pixel of a wide window's chart: a year of
    // readings is shown as a sample of them.
    static constexpr int kChartPoints = 2000;

    // Asks where to export; empty when the user cancels. Tests replace it.
    std::function<QString(QWidget* parent)> chooseExportFile;

    // The records the filters let through, and the port whose readings the chart shows.
    Filter filter() const;
    QString chartPort() const { return chartPort_; }

    QComboBox* portBox() const { return port_; }
    QComboBox* commandBox() const { return command_; }
    QComboBox* outcomeBox() const { return outcome_; }
    QDateEdit* sinceEdit() const;
    QDateEdit* untilEdit() const;
    QPushButton* exportButton() const { return export_; }
    QTableView* table() const { return table_; }
    RecordTableModel* model() const { return model_; }
    QChart* chart() const;
    QLabel* statusLabel() const { return status_; }

    // Reads the file again, as after another program appended to it.
    void refresh();
    void exportCsv();

private:
    void fillChoices();
    // The dates the date bounds' calendars open on: the first and the last record's.
    void setOpeningDates();
    void applyFilter();
    void showChart(const QString& port);
    // The chart reads a sample of its port's readings, a few index steps a point: it follows
    // once the rows are shown. A port chosen in between wins.
    void showChartAfterTheRows(const QString& port);

    Store store_;
    QComboBox* port_;
    QComboBox* command_;
    QComboBox* outcome_;
    DateBound* since_;
    DateBound* until_;
    QPushButton* export_;
    QTableView* table_;
    RecordTableModel* model_;
    QChartView* chartView_;
    QLabel* status_;
    QString chartPort_;
    std::optional<QString> chartToShow_;
};

} // namespace journal
