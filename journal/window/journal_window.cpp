#include "journal/window/journal_window.h"

#include "journal/reading_keys.h"
#include "journal/record_commands.h"
#include "journal/record_format.h"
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
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSplitter>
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
    : QWidget(parent), store_(journalPath), port_(choiceBox(this)), command_(choiceBox(this)),
      outcome_(choiceBox(this)), since_(new DateBound(this)), until_(new DateBound(this)),
      export_(new QPushButton(QStringLiteral("Экспорт в CSV…"), this)),
      table_(new QTableView(this)), model_(new RecordTableModel(store_, this)),
      chartView_(new QChartView(new QChart, this)), status_(new QLabel(this))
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
    };
    addFilter(QStringLiteral("&Порт:"), port_);
    addFilter(QStringLiteral("&Команда:"), command_);
    addFilter(QStringLiteral("&Результат:"), outcome_);
    addFilter(QStringLiteral("&С:"), since_);
    addFilter(QStringLiteral("&По:"), until_);
    filters->addStretch();
    filters->addWidget(export_);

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

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(table_);
    splitter->addWidget(chartView_);
    splitter->setSizes({300, 300});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);
    resize(1000, 640);

    for (QComboBox* box : {port_, command_, outcome_})
        connect(box, &QComboBox::currentIndexChanged, this, &JournalWindow::applyFilter);
    for (QDateEdit* edit : {since_, until_})
        connect(edit, &QDateEdit::dateChanged, this, &JournalWindow::applyFilter);
    connect(export_, &QPushButton::clicked, this, &JournalWindow::exportCsv);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                chartToShow_.reset();
                showChart(model_->recordAt(current.row()).record.port);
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

Filter JournalWindow::filter() const
{
    Filter f;
    f.port = port_->currentData().toString();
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
    const TimeSpan span = store_.timeSpan().value.value_or(TimeSpan());
    const auto dayOf = [](const QDateTime& time) {
        return time.isValid() ? time.date() : QDate::currentDate();
    };
    since_->setOpeningDate(dayOf(span.first));
    until_->setOpeningDate(dayOf(span.last));
}

void JournalWindow::fillChoices()
{
    const auto refill = [](QComboBox* box, const QStringList& values) {
        const QSignalBlocker quiet(box);
        const QString chosen = box->currentData().toString();
        box->clear();
        box->addItem(QStringLiteral("Все"), QString());
        for (const QString& value : values)
            box->addItem(value, value);
        box->setCurrentIndex(std::max(0, box->findData(chosen)));
    };
    const auto ports = store_.ports();
    refill(port_, ports.ok() ? *ports.value : QStringList());
    // Commands and outcomes are known lists; a pass over the records would only confirm them.
    refill(command_, journal::recordCommandNames());
    QStringList outcomes;
    for (int i = 0;; ++i) {
        const QString code = meter::outcomeCode(static_cast<meter::Outcome>(i));
        if (code.isEmpty())
            break;
        outcomes.append(code);
    }
    refill(outcome_, outcomes);
}

void JournalWindow::applyFilter()
{
    if (const QString unreadable = store_.openForBrowsing(); !unreadable.isEmpty()) {
        model_->clear();
        chartToShow_.reset();
        showChart({});
        status_->setText(
            QFileInfo::exists(store_.path())
                ? QStringLiteral("Не удалось открыть журнал операций.\n%1").arg(unreadable)
                : QStringLiteral("Журнал операций пуст."));
        return;
    }
    const QString failed = model_->show(filter());
    // The time on one line.
    table_->horizontalHeader()->resizeSection(
        0, fontMetrics().horizontalAdvance(QStringLiteral("2026-03-01 10:00:00.000")) + 16);

    const auto count = store_.count(filter());
    status_->setText(
        !failed.isEmpty()
            ? failed
            : QStringLiteral("Записей: %1").arg(count.ok() ? *count.value : model_->rowCount()));

    const QString port = !filter().port.isEmpty() ? filter().port
                         : model_->rowCount() > 0 ? model_->recordAt(0).record.port
                                                  : QString();
    showChartAfterTheRows(port);
}

void JournalWindow::showChartAfterTheRows(const QString& port)
{
    chartToShow_ = port;
    QTimer::singleShot(0, this, [this] {
        if (const auto port = std::exchange(chartToShow_, std::nullopt))
            showChart(*port);
    });
}

void JournalWindow::showChart(const QString& port)
{
    if (port == chartPort_ && !port.isEmpty() && !chart()->series().isEmpty())
        return;
    chartPort_ = port;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(port.isEmpty() ? QString()
                               : QStringLiteral("Показания счётчика на порту %1, кВт·ч").arg(port));
    if (port.isEmpty())
        return;

    Filter readings = filter();
    readings.port = port;
    readings.command = QLatin1String(kReadCommand);
    readings.outcome = QStringLiteral("ok");
    std::array<QLineSeries*, kRegisterKeys.size()> series{};
    for (std::size_t i = 0; i < series.size(); ++i) {
        series[i] = new QLineSeries(c);
        series[i]->setName(QString::fromUtf8(kRegisterNames[i]));
    }
    const auto sample = store_.sample(readings, kChartPoints);
    for (const StoredRecord& stored : sample.value.value_or(std::vector<StoredRecord>())) {
        const Registers registers = registersOf(stored.record.values);
        const auto x = static_cast<qreal>(stored.record.time.toMSecsSinceEpoch());
        for (std::size_t i = 0; i < series.size(); ++i)
            if (registers[i])
                series[i]->append(x, *registers[i]);
    }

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
        const auto seen = store_.visit(filter(), [&file](const StoredRecord& stored) {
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
