#include "journal/window/journal_window.h"

#include "journal/consumption_query.h"
#include "journal/consumption_sheet.h"
#include "journal/reading_keys.h"
#include "journal/record_commands.h"
#include "journal/record_format.h"
#include "journal/window/consumption_view.h"
#include "journal/window/fresh_chart.h"
#include "journal/window/record_texts.h"
#include "meter/outcome.h"
#include "platform/file_kind.h"
#include "ui/message_box.h"

#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <array>
#include <utility>

namespace journal {

namespace {

// The date edits' lowest date stands for "no bound" and shows as a dash.
const QDate kNoDate(2000, 1, 1);

// The chart's series, in the order of the registers a reading holds.
const std::array<const char*, kRegisterKeys.size()> kRegisterNames = {"Всего", "T1", "T2", "T3",
                                                                      "T4"};

QComboBox* choiceBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

// A date bound of the filters. Its lowest date, kNoDate, means no bound; from there its calendar
// opens on, and its first step up goes to, a date of the journal rather than that stand-in.
class DateBound : public QDateEdit {
public:
    explicit DateBound(QWidget* parent) : QDateEdit(parent), calendar_(new QCalendarWidget(this))
    {
        setCalendarPopup(true);
        setMinimumDate(kNoDate);
        setSpecialValueText(QStringLiteral("—"));
        setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        setDate(kNoDate);
        // The window speaks Russian: month and weekday names too, whatever the user's locale.
        calendar_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        calendar_->installEventFilter(this);
        setCalendarWidget(calendar_);
    }

    void setOpeningDate(QDate date) { opening_ = date; }

    void stepBy(int steps) override
    {
        if (date() == kNoDate && steps > 0)
            setDate(opening_);
        else
            QDateEdit::stepBy(steps);
    }

protected:
    // The edit has just put its own date into the calendar as it opens. Marking the opening
    // date chooses nothing: the bound changes only when the user picks a day.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == calendar_ && event->type() == QEvent::Show && date() == kNoDate) {
            const QSignalBlocker quiet(calendar_);
            calendar_->setSelectedDate(opening_);
        }
        return QDateEdit::eventFilter(watched, event);
    }

private:
    QCalendarWidget* calendar_;
    QDate opening_ = QDate::currentDate();
};

JournalWindow::JournalWindow(const QString& journalPath, QWidget* parent)
    : JournalWindow(std::make_unique<LocalSource>(journalPath), parent)
{}

JournalWindow::JournalWindow(std::unique_ptr<RecordSource> source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), host_(choiceBox(this)), port_(choiceBox(this)),
      meter_(choiceBox(this)), command_(choiceBox(this)), outcome_(choiceBox(this)),
      since_(new DateBound(this)), until_(new DateBound(this)),
      export_(new QPushButton(QStringLiteral("Экспорт в CSV…"), this)),
      table_(new QTableView(this)), model_(new RecordTableModel(*source_, this)),
      chartView_(new QChartView(new QChart, this)), chartNote_(new QLabel(this)),
      chartPages_(new QStackedWidget(this)), consumption_(new ConsumptionView(*source_, this)),
      billingMonth_(new QDateEdit(QDate::currentDate(), this)),
      consumptionExport_(new QPushButton(QStringLiteral("Расход в CSV…"), this)),
      billingExport_(new QPushButton(QStringLiteral("Счёт в CSV…"), this)),
      status_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Журнал операций"));
    chooseExportFile = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Экспорт в CSV"),
                                            QDir::homePath() + QStringLiteral("/journal.csv"),
                                            QStringLiteral("CSV (*.csv)"));
    };

    auto* filters = new QHBoxLayout;
    const auto addFilter = [&](const QString& label, QWidget* field) {
        auto* text = new QLabel(label, this);
        text->setBuddy(field);
        filters->addWidget(text);
        filters->addWidget(field);
        return text;
    };
    // Only a source of several machines' records has machines to choose among.
    const bool severalMachines = source_->hosts().value.value_or(QStringList()).size() > 0;
    QLabel* hostLabel = addFilter(QStringLiteral("&Машина:"), host_);
    hostLabel->setVisible(severalMachines);
    host_->setVisible(severalMachines);
    addFilter(QStringLiteral("&Порт:"), port_);
    addFilter(QStringLiteral("С&чётчик:"), meter_);
    addFilter(QStringLiteral("&Команда:"), command_);
    addFilter(QStringLiteral("&Результат:"), outcome_);
    addFilter(QStringLiteral("&С:"), since_);
    addFilter(QStringLiteral("&По:"), until_);
    filters->addStretch();
    filters->addWidget(export_);
    auto* sheets = new QHBoxLayout;
    sheets->addStretch();
    sheets->addWidget(consumptionExport_);
    billingMonth_->setDisplayFormat(QStringLiteral("MM.yyyy"));
    billingMonth_->setAccessibleName(QStringLiteral("Месяц счёта"));
    auto* month = new QLabel(QStringLiteral("&Месяц счёта:"), this);
    month->setBuddy(billingMonth_);
    sheets->addWidget(month);
    sheets->addWidget(billingMonth_);
    sheets->addWidget(billingExport_);

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The time on one line.
    table_->horizontalHeader()->resizeSection(
        0, fontMetrics().horizontalAdvance(QStringLiteral("2026-03-01 10:00:00.000")) + 16);
    table_->setAccessibleName(QStringLiteral("Записи журнала"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(220);
    chartView_->setAccessibleName(QStringLiteral("График показаний"));

    chartNote_->setAlignment(Qt::AlignCenter);
    chartNote_->setWordWrap(true);
    chartPages_->addWidget(chartView_);
    chartPages_->addWidget(chartNote_);
    auto* charts = new QSplitter(Qt::Horizontal, this);
    charts->addWidget(chartPages_);
    charts->addWidget(consumption_);
    charts->setSizes({500, 500});

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(table_);
    splitter->addWidget(charts);
    splitter->setSizes({300, 300});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(sheets);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);
    resize(1000, 640);

    for (QComboBox* box : {host_, port_, meter_, command_, outcome_})
        connect(box, &QComboBox::currentIndexChanged, this, &JournalWindow::applyFilter);
    for (QDateEdit* edit : {since_, until_})
        connect(edit, &QDateEdit::dateChanged, this, &JournalWindow::applyFilter);
    connect(export_, &QPushButton::clicked, this, &JournalWindow::exportCsv);
    connect(consumptionExport_, &QPushButton::clicked, this, &JournalWindow::exportConsumption);
    connect(billingExport_, &QPushButton::clicked, this, &JournalWindow::exportBilling);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                chartToShow_.reset();
                const Record& record = model_->recordAt(current.row()).record;
                showChart(record.port);
                showConsumptionOf(record);
            });

    refresh();
}

QDateEdit* JournalWindow::sinceEdit() const
{
    return since_;
}

QDateEdit* JournalWindow::untilEdit() const
{
    return until_;
}

QChart* JournalWindow::chart() const
{
    return chartView_->chart();
}

bool JournalWindow::chartShown() const
{
    return chartPages_->currentWidget() == chartView_;
}

Filter JournalWindow::filter() const
{
    Filter f;
    f.host = host_->currentData().toString();
    f.port = port_->currentData().toString();
    f.meter = meter_->currentData().toString();
    f.command = command_->currentData().toString();
    f.outcome = outcome_->currentData().toString();
    if (since_->date() != kNoDate)
        f.since = since_->date().startOfDay();
    // The day chosen is included whole.
    if (until_->date() != kNoDate)
        f.until = until_->date().addDays(1).startOfDay();
    return f;
}

void JournalWindow::refresh()
{
    fillChoices();
    setOpeningDates();
    applyFilter();
}

void JournalWindow::setOpeningDates()
{
    // The days of the oldest and of the newest record as the table shows them; today for a
    // journal without records.
    const TimeSpan span = source_->timeSpan().value.value_or(TimeSpan());
    const auto dayOf = [](const QDateTime& time) {
        return time.isValid() ? time.date() : QDate::currentDate();
    };
    since_->setOpeningDate(dayOf(span.first));
    until_->setOpeningDate(dayOf(span.last));
}

void JournalWindow::fillChoices()
{
    const auto refill = [](QComboBox* box, const QStringList& values,
                           QString (*text)(const QString&)) {
        const QSignalBlocker quiet(box);
        const QString chosen = box->currentData().toString();
        box->clear();
        box->addItem(QStringLiteral("Все"), QString());
        for (const QString& value : values)
            box->addItem(text ? text(value) : value, value);
        box->setCurrentIndex(std::max(0, box->findData(chosen)));
    };
    const auto hosts = source_->hosts();
    refill(host_, hosts.ok() ? *hosts.value : QStringList(), nullptr);
    const auto ports = source_->ports();
    refill(port_, ports.ok() ? *ports.value : QStringList(), nullptr);
    const auto meters = source_->meters();
    refill(meter_, meters.ok() ? *meters.value : QStringList(), nullptr);
    // Commands and outcomes are known lists; a pass over the records would only confirm them.
    refill(command_, journal::recordCommandNames(), commandText);
    refill(outcome_, meter::journalledOutcomeCodes(), outcomeText);
}

void JournalWindow::applyFilter()
{
    bool missing = false;
    if (const QString unreadable = source_->openForBrowsing(missing); !unreadable.isEmpty()) {
        model_->clear();
        chartToShow_.reset();
        showChart({});
        consumption_->showMeter({}, {}, {});
        status_->setText(
            missing ? QStringLiteral("Журнал операций пуст.")
                    : QStringLiteral("Не удалось открыть журнал операций.\n%1").arg(unreadable));
        return;
    }
    const QString failed = model_->show(filter());
    // The time on one line.
    table_->horizontalHeader()->resizeSection(
        0, fontMetrics().horizontalAdvance(QStringLiteral("2026-03-01 10:00:00.000")) + 16);

    const auto count = source_->count(filter());
    status_->setText(
        !failed.isEmpty()
            ? failed
            : QStringLiteral("Записей: %1").arg(count.ok() ? *count.value : model_->rowCount()));

    const QString port = !filter().port.isEmpty() ? filter().port
                         : model_->rowCount() > 0 ? model_->recordAt(0).record.port
                                                  : QString();
    showChartAfterTheRows(port, model_->rowCount() > 0 ? std::optional(model_->recordAt(0).record)
                                                       : std::nullopt);
}

void JournalWindow::showConsumptionOf(const Record& record)
{
    Filter f = filter();
    // The meter the filters name wins over the record's.
    const QString meter = !f.meter.isEmpty() ? f.meter : record.meter;
    consumption_->showMeter(f, meter, record.port);
}

void JournalWindow::noteInsteadOfChart(const QString& text)
{
    freshChart(chartView_);
    chartNote_->setText(text);
    chartPages_->setCurrentWidget(chartNote_);
}

void JournalWindow::showChartAfterTheRows(const QString& port, std::optional<Record> record)
{
    chartToShow_ = port;
    consumptionToShow_ = std::move(record);
    QTimer::singleShot(0, this, [this] {
        const auto port = std::exchange(chartToShow_, std::nullopt);
        if (!port)
            return;
        showChart(*port);
        if (const auto record = std::exchange(consumptionToShow_, std::nullopt))
            showConsumptionOf(*record);
        else
            consumption_->showMeter({}, {}, {});
    });
}

void JournalWindow::showChart(const QString& port)
{
    if (port == chartPort_ && !port.isEmpty() && !chart()->series().isEmpty())
        return;
    chartPort_ = port;
    QChart* c = freshChart(chartView_);
    c->setTitle(port.isEmpty() ? QString()
                               : QStringLiteral("Показания счётчика на порту %1, кВт·ч").arg(port));
    if (port.isEmpty())
        return noteInsteadOfChart(QStringLiteral("Нет записей для графика."));

    Filter readings = filter();
    readings.port = port;
    readings.command = QLatin1String(kReadCommand);
    readings.outcome = QStringLiteral("ok");
    std::array<QLineSeries*, kRegisterKeys.size()> series{};
    for (std::size_t i = 0; i < series.size(); ++i) {
        series[i] = new QLineSeries(c);
        series[i]->setName(QString::fromUtf8(kRegisterNames[i]));
    }
    const auto sample = source_->sample(readings, kChartPoints);
    const std::vector<StoredRecord> shown = sample.value.value_or(std::vector<StoredRecord>());
    for (const StoredRecord& stored : shown) {
        const Registers registers = registersOf(stored.record.values);
        const auto x = static_cast<qreal>(stored.record.time.toMSecsSinceEpoch());
        for (std::size_t i = 0; i < series.size(); ++i)
            if (registers[i])
                series[i]->append(x, *registers[i]);
    }
    // A line needs two points: one reading, or none, is said in words and draws no axes, which
    // would otherwise span the start of 1970.
    if (shown.size() < 2) {
        for (QLineSeries* s : series)
            delete s;
        if (shown.empty())
            return noteInsteadOfChart(
                QStringLiteral("Нет показаний счётчика на порту %1 за выбранное время.").arg(port));
        const Registers registers = registersOf(shown.front().record.values);
        return noteInsteadOfChart(
            QStringLiteral("Одно показание счётчика на порту %1: %2, всего %3 кВт·ч.\n"
                           "Для графика нужны хотя бы два.")
                .arg(port, shown.front().record.time.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                     QLocale(QLocale::Russian).toString(registers[0].value_or(0), 'f', 2)));
    }
    chartPages_->setCurrentWidget(chartView_);

    auto* time = new QDateTimeAxis(c);
    time->setFormat(QStringLiteral("dd.MM.yy HH:mm"));
    auto* energy = new QValueAxis(c);
    energy->setTickCount(5);
    energy->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(time, Qt::AlignBottom);
    c->addAxis(energy, Qt::AlignLeft);
    qreal low = 0;
    qreal high = 1;
    qreal first = 0;
    qreal last = 0;
    bool any = false;
    for (QLineSeries* s : series) {
        c->addSeries(s);
        s->attachAxis(time);
        s->attachAxis(energy);
        for (const QPointF& p : s->points()) {
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            first = any ? std::min(first, p.x()) : p.x();
            last = any ? std::max(last, p.x()) : p.x();
            any = true;
        }
    }
    if (any) {
        // One reading still spans an hour and a kilowatt-hour, so that its point shows.
        time->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first)).addSecs(-1800),
                       QDateTime::fromMSecsSinceEpoch(qint64(last)).addSecs(1800));
        energy->setRange(std::min(0.0, low), high > low ? high * 1.05 : high + 1);
    }
}

void JournalWindow::exportConsumption()
{
    exportText(
        [this](QString& failed) -> std::optional<QString> {
            const auto rows = source_->consumption(filter(), consumption_->kind());
            if (!rows.ok()) {
                failed = rows.error;
                return std::nullopt;
            }
            return sheetText(Sheet::Consumption, SheetFormat::Csv, consumption_->kind(),
                             *rows.value);
        },
        QStringLiteral("Выгружен расход"));
}

void JournalWindow::exportBilling()
{
    exportText(
        [this](QString& failed) -> std::optional<QString> {
            const QDate first(billingMonth_->date().year(), billingMonth_->date().month(), 1);
            const Period month =
                periodAt(first.startOfDay(), PeriodKind::Month, QTimeZone::systemTimeZone());
            Filter f = filter();
            f.since = month.start;
            f.until = month.end;
            const auto rows = source_->consumption(f, PeriodKind::Month);
            if (!rows.ok()) {
                failed = rows.error;
                return std::nullopt;
            }
            return sheetText(Sheet::Billing, SheetFormat::Csv, PeriodKind::Month, *rows.value);
        },
        QStringLiteral("Выгружен счёт"));
}

void JournalWindow::exportText(const std::function<std::optional<QString>(QString& failed)>& text,
                               const QString& what)
{
    const QString target = chooseExportFile(this);
    if (target.isEmpty())
        return;
    // As the records' export: the file replaces what the name leads to only when that is a file.
    QString failed = platform::notRegularFileRefusal(target);
    QSaveFile file(target);
    if (failed.isEmpty()) {
        if (const auto sheet = text(failed)) {
            if (!file.open(QIODevice::WriteOnly) || file.write(sheet->toUtf8()) < 0 ||
                !file.commit())
                failed = file.errorString();
        }
    }
    if (!failed.isEmpty()) {
        ui::msgBox(QStringLiteral("Не удалось выгрузить журнал в %1.\n%2")
                       .arg(QDir::toNativeSeparators(target), failed),
                   ui::MessageKind::Critical, windowTitle());
        return;
    }
    status_->setText(QStringLiteral("%1 в %2").arg(what, QDir::toNativeSeparators(target)));
}

void JournalWindow::exportCsv()
{
    const QString target = chooseExportFile(this);
    if (target.isEmpty())
        return;
    // The saved file replaces what the name leads to: through a link to /dev/null, the device.
    QString failed = platform::notRegularFileRefusal(target);
    qint64 written = 0;
    QSaveFile file(target);
    if (!failed.isEmpty()) {
        // Left as it is.
    } else if (!file.open(QIODevice::WriteOnly)) {
        failed = file.errorString();
    } else {
        file.write(csvLine(recordCsvHeader()));
        const auto seen = source_->visit(filter(), [&file](const StoredRecord& stored) {
            file.write(csvLine(recordCsvFields(stored)));
        });
        if (!seen.ok())
            failed = seen.error;
        else if (!file.commit())
            failed = file.errorString();
        else
            written = *seen.value;
    }
    if (!failed.isEmpty()) {
        ui::msgBox(QStringLiteral("Не удалось выгрузить журнал в %1.\n%2")
                       .arg(QDir::toNativeSeparators(target), failed),
                   ui::MessageKind::Critical, windowTitle());
        return;
    }
    status_->setText(QStringLiteral("Выгружено записей: %1 в %2")
                         .arg(written)
                         .arg(QDir::toNativeSeparators(target)));
}

} // namespace journal
