#include "journal/window/consumption_view.h"

#include "journal/consumption.h"
#include "journal/record_format.h"
#include "journal/window/fresh_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QValueAxis>

namespace journal {

namespace {

// The tariffs' bars, stacked to the day's total.
constexpr std::array<const char*, 4> kTariffNames = {"T1", "T2", "T3", "T4"};

// Short enough for a month of bars side by side.
QString barLabel(const Period& period, PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Day:
        return period.start.toString(QStringLiteral("dd.MM"));
    case PeriodKind::Week:
        return periodName(period, kind).mid(5);
    case PeriodKind::Month:
        return period.start.toString(QStringLiteral("MM.yyyy"));
    }
    return {};
}

// The start of the earliest of the `periods` that end with the one `newest` lies in.
QDateTime startOfPeriodsUpTo(const QDateTime& newest, PeriodKind kind, int periods)
{
    const int back = periods - 1;
    QDateTime earliest = newest;
    switch (kind) {
    case PeriodKind::Day:
        earliest = newest.addDays(-back);
        break;
    case PeriodKind::Week:
        earliest = newest.addDays(-7 * back);
        break;
    case PeriodKind::Month:
        earliest = newest.addMonths(-back);
        break;
    }
    return periodAt(earliest, kind, QTimeZone::systemTimeZone()).start;
}

} // namespace

ConsumptionView::ConsumptionView(RecordSource& source, QWidget* parent)
    : QWidget(parent), source_(source), kind_(new QComboBox(this)),
      pages_(new QStackedWidget(this)), view_(new QChartView(new QChart, this)),
      note_(new QLabel(this))
{
    kind_->addItem(QStringLiteral("По дням"), int(PeriodKind::Day));
    kind_->addItem(QStringLiteral("По неделям"), int(PeriodKind::Week));
    kind_->addItem(QStringLiteral("По месяцам"), int(PeriodKind::Month));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("График расхода"));
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    pages_->addWidget(view_);
    pages_->addWidget(note_);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Расход:"), this);
    label->setBuddy(kind_);
    top->addWidget(label);
    top->addWidget(kind_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    connect(kind_, &QComboBox::currentIndexChanged, this, &ConsumptionView::redraw);
    redraw();
}

PeriodKind ConsumptionView::kind() const
{
    return static_cast<PeriodKind>(kind_->currentData().toInt());
}

QChart* ConsumptionView::chart() const
{
    return view_->chart();
}

bool ConsumptionView::showsBars() const
{
    return pages_->currentWidget() == view_;
}

void ConsumptionView::showMeter(const Filter& filter, const QString& meter, const QString& port)
{
    filter_ = filter;
    meter_ = meter;
    port_ = port;
    chosen_ = !meter.isEmpty() || !port.isEmpty();
    redraw();
}

void ConsumptionView::redraw()
{
    QChart* c = freshChart(view_);
    rows_.clear();
    const auto say = [this](const QString& text) {
        note_->setText(text);
        pages_->setCurrentWidget(note_);
    };
    if (!chosen_)
        return say(QStringLiteral("Выберите запись счётчика, чтобы увидеть его расход."));

    Filter readings = filter_;
    readings.meter = meter_;
    if (meter_.isEmpty())
        readings.port = port_;
    // Only the newest bars are drawn, so only their periods are counted: a year of a meter's
    // readings would hold the window for a second where a month's take a few milliseconds.
    Filter newest = readings;
    newest.command = QLatin1String(kReadCommand);
    newest.outcome = QStringLiteral("ok");
    const auto last = source_.newestFirst(newest, 1, nullptr);
    if (last.ok() && !last.value->empty()) {
        const QDateTime from =
            startOfPeriodsUpTo(last.value->front().record.time, kind(), kMostBars);
        if (!readings.since || *readings.since < from)
            readings.since = from;
    }
    const auto counted = source_.consumption(readings, kind());
    if (!counted.ok())
        return say(QStringLiteral("Не удалось прочитать показания.\n%1").arg(counted.error));
    for (const ConsumptionRow& row : *counted.value)
        if (row.meter == meter_ && (!meter_.isEmpty() || row.port == port_))
            rows_.push_back(row);
    if (rows_.size() > std::size_t(kMostBars))
        rows_.erase(rows_.begin(), rows_.end() - kMostBars);
    const QString who = meter_.isEmpty()
                            ? QStringLiteral("счётчика без номера на порту %1").arg(port_)
                            : QStringLiteral("счётчика %1").arg(meter_);
    const bool anyEnergy =
        std::any_of(rows_.begin(), rows_.end(), [](const ConsumptionRow& r) { return r.energy; });
    if (!anyEnergy)
        return say(QStringLiteral("Расход %1 не посчитать: для него нужны хотя бы два показания.")
                       .arg(who));

    auto* series = new QStackedBarSeries(c);
    QStringList periods;
    for (std::size_t t = 0; t < kTariffNames.size(); ++t) {
        auto* set = new QBarSet(QString::fromLatin1(kTariffNames[t]), series);
        for (const ConsumptionRow& row : rows_)
            set->append(row.energy ? (*row.energy)[t + 1] : 0.0);
        series->append(set);
    }
    bool fell = false;
    for (const ConsumptionRow& row : rows_) {
        periods.append(barLabel(row.period, kind()));
        fell = fell || row.registerFell;
    }
    c->addSeries(series);
    auto* axis = new QBarCategoryAxis(c);
    axis->append(periods);
    auto* energy = new QValueAxis(c);
    energy->setLabelFormat(QStringLiteral("%.1f"));
    c->addAxis(axis, Qt::AlignBottom);
    c->addAxis(energy, Qt::AlignLeft);
    series->attachAxis(axis);
    series->attachAxis(energy);
    c->setTitle(QStringLiteral("Расход %1, кВт·ч%2")
                    .arg(who, fell ? QStringLiteral(" (сброс показаний: шаг через него не учтён)")
                                   : QString()));
    pages_->setCurrentWidget(view_);
}

} // namespace journal
