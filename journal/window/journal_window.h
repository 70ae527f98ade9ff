#pragma once

#include "journal/filter.h"
#include "journal/window/record_source.h"
#include "journal/window/record_table_model.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QChart;
class QChartView;
class QStackedWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace journal {

class ConsumptionView;
class DateBound;

// The journal in a window: the records newest first, paged in from the file as the table
// scrolls, the filters above them, "Export to CSV" for what the filters show, and
// below a chart of the registers that the readings of the selected port recorded.
class JournalWindow : public QWidget {
public:
    explicit JournalWindow(const QString& journalPath, QWidget* parent = nullptr);
    // The records of another source, such as the central store of the team's journals, whose
    // machines the window offers to choose among.
    explicit JournalWindow(std::unique_ptr<RecordSource> source, QWidget* parent = nullptr);

    // The most readings the chart shows, a few for each pixel of a wide window's chart: a year of
    // readings is shown as a sample of them.
    static constexpr int kChartPoints = 2000;

    // Asks where to export; empty when the user cancels. Tests replace it.
    std::function<QString(QWidget* parent)> chooseExportFile;

    // The records the filters let through, and the port whose readings the chart shows.
    Filter filter() const;
    QString chartPort() const { return chartPort_; }

    QComboBox* portBox() const { return port_; }
    QComboBox* meterBox() const { return meter_; }
    QComboBox* commandBox() const { return command_; }
    QComboBox* outcomeBox() const { return outcome_; }
    QComboBox* hostBox() const { return host_; }
    QDateEdit* sinceEdit() const;
    QDateEdit* untilEdit() const;
    QPushButton* exportButton() const { return export_; }
    QTableView* table() const { return table_; }
    RecordTableModel* model() const { return model_; }
    QChart* chart() const;
    // What the register chart says where it has fewer than two readings to draw.
    QLabel* chartNote() const { return chartNote_; }
    bool chartShown() const;
    ConsumptionView* consumptionView() const { return consumption_; }
    QDateEdit* billingMonthEdit() const { return billingMonth_; }
    QPushButton* consumptionExportButton() const { return consumptionExport_; }
    QPushButton* billingExportButton() const { return billingExport_; }
    QLabel* statusLabel() const { return status_; }

    // Reads the file again, as after another program appended to it.
    void refresh();
    void exportCsv();
    // The consumption sheet of what the filters show, by the consumption view's periods, and the
    // billing sheet of the month chosen, as vendrilctl makes them.
    void exportConsumption();
    void exportBilling();

private:
    void fillChoices();
    // The dates the date bounds' calendars open on: the first and the last record's.
    void setOpeningDates();
    void applyFilter();
    void showChart(const QString& port);
    // The chart reads a sample of its port's readings, a few index steps a point: it follows
    // once the rows are shown, and so does the consumption of `record`'s meter. A port chosen in
    // between wins.
    void showChartAfterTheRows(const QString& port, std::optional<Record> record);
    // Says so on the chart's place, where its port has fewer than two readings.
    void noteInsteadOfChart(const QString& text);
    // The consumption view follows the meter of the record chosen.
    void showConsumptionOf(const Record& record);
    // Writes `text` to the file the user chooses, whole or not at all; `what` is the status.
    void exportText(const std::function<std::optional<QString>(QString& failed)>& text,
                    const QString& what);

    std::unique_ptr<RecordSource> source_;
    QComboBox* host_;
    QComboBox* port_;
    QComboBox* meter_;
    QComboBox* command_;
    QComboBox* outcome_;
    DateBound* since_;
    DateBound* until_;
    QPushButton* export_;
    QTableView* table_;
    RecordTableModel* model_;
    QChartView* chartView_;
    QLabel* chartNote_;
    QStackedWidget* chartPages_;
    ConsumptionView* consumption_;
    QDateEdit* billingMonth_;
    QPushButton* consumptionExport_;
    QPushButton* billingExport_;
    QLabel* status_;
    QString chartPort_;
    std::optional<QString> chartToShow_;
    std::optional<Record> consumptionToShow_;
};

} // namespace journal
