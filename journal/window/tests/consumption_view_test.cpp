// The journal window's consumption view, its charts' notes where readings are too few, and the
// export of the energy sheets. Each case leaves a picture of the window in the test's output
// folder.
#include "journal/consumption_query.h"
#include "journal/consumption_sheet.h"
#include "journal/window/consumption_view.h"
#include "journal/window/journal_window.h"
#include "journal/window/record_texts.h"
#include "journal_fixture.h"
#include "platform/testing/file_kinds.h"
#include "ui/testing/recording_services.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QLabel>
#include <QStackedBarSeries>
#include <QTableView>

#include <gtest/gtest.h>

namespace journal {
namespace {

const QString kMeter = QStringLiteral("0100001");

// Readings of the machine's own local time, as the window counts its periods.
Record meterReading(const QString& port, const QString& meter, const QDateTime& time, double total)
{
    Record r = testing::sampleRecord(QStringLiteral("read"), port);
    r.time = time;
    r.meter = meter;
    r.values = testing::readingValues({total, total / 2, total / 4, total / 8, total / 8});
    return r;
}

QDateTime november(int day, int hour)
{
    return QDateTime(QDate(2026, 11, day), QTime(hour, 5));
}

// The newest record: a reading of COM4's clock.
Record clockRecord()
{
    Record r = testing::sampleRecord(QStringLiteral("clock"), QStringLiteral("COM4"));
    r.time = november(9, 0);
    return r;
}

class ConsumptionViewTest : public testing::JournalFolder {
protected:
    void SetUp() override { installRecordTexts(); }

    // Pictures for a person to look at, beside the test's build folder.
    static void savePicture(QWidget& window, const QString& name)
    {
        const QString folder = QStringLiteral(TEST_OUTPUT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        window.resize(1200, 700);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // A week of November of meter 0100001 on COM1, read at 00:05 and 12:05, cleared on the 4th,
    // newest last so that the window opens on it.
    void fillWeek()
    {
        std::vector<Record> records;
        double total = 800;
        for (int day = 2; day <= 8; ++day)
            for (int hour : {0, 12}) {
                if (day == 4 && hour == 12)
                    total = 0;
                records.push_back(
                    meterReading(QStringLiteral("COM1"), kMeter, november(day, hour), total));
                total += 4;
            }
        ASSERT_TRUE(Store(path()).append(records).ok());
    }
};

TEST_F(ConsumptionViewTest, BarsPerDayAndTariffOfTheChosenMeter)
{
    fillWeek();
    JournalWindow window(path());
    QCoreApplication::processEvents();
    ConsumptionView* view = window.consumptionView();
    ASSERT_TRUE(view->showsBars()) << view->note()->text().toStdString();
    auto* series = qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
    ASSERT_TRUE(series);
    ASSERT_EQ(series->count(), 4);
    EXPECT_EQ(series->barSets()[0]->label(), QStringLiteral("T1"));
    // 8 kWh a day, half of it T1; the 4th counts only its step before the clear; the 8th has no
    // reading after its last.
    QList<qreal> t1;
    for (int i = 0; i < series->barSets()[0]->count(); ++i)
        t1.append(series->barSets()[0]->at(i));
    EXPECT_EQ(t1, QList<qreal>({4, 4, 2, 4, 4, 4, 2}));
    auto* days = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(days);
    EXPECT_EQ(days->categories().first(), QStringLiteral("02.11"));
    EXPECT_EQ(days->categories().size(), 7);
    EXPECT_TRUE(view->chart()->title().contains(QStringLiteral("сброс показаний")));
    savePicture(window, QStringLiteral("consumption_by_day"));

    view->kindBox()->setCurrentIndex(view->kindBox()->findText(QStringLiteral("По неделям")));
    ASSERT_TRUE(view->showsBars());
    // Monday the 2nd to Sunday the 8th: one week.
    ASSERT_EQ(view->rows().size(), 1u);
    EXPECT_EQ(periodName(view->rows()[0].period, PeriodKind::Week), QStringLiteral("2026-W45"));
    EXPECT_EQ((*view->rows()[0].energy)[1], 24.0);
    savePicture(window, QStringLiteral("consumption_by_week"));
}

// Only the newest bars are drawn: the periods before them are not counted, and the first bar
// drawn still takes its energy from the readings at its own ends.
TEST_F(ConsumptionViewTest, ShowsTheNewestPeriodsCountedFromTheirOwnEnds)
{
    std::vector<Record> records;
    const QDateTime first = november(1, 0);
    for (int day = 0; day < 45; ++day)
        records.push_back(
            meterReading(QStringLiteral("COM1"), kMeter, first.addDays(day), 100 + 8.0 * day));
    ASSERT_TRUE(Store(path()).append(records).ok());
    JournalWindow window(path());
    QCoreApplication::processEvents();
    ConsumptionView* view = window.consumptionView();
    ASSERT_TRUE(view->showsBars()) << view->note()->text().toStdString();
    ASSERT_EQ(view->rows().size(), std::size_t(ConsumptionView::kMostBars));
    EXPECT_EQ(view->rows().front().period.start.date(), first.addDays(14).date());
    EXPECT_EQ(view->rows().back().period.start.date(), first.addDays(44).date());
    // 8 kWh a day, of which T1 half, but for the newest day, which has no reading after it.
    for (std::size_t i = 0; i + 1 < view->rows().size(); ++i) {
        ASSERT_TRUE(view->rows()[i].energy) << i;
        EXPECT_EQ((*view->rows()[i].energy)[0], 8.0) << i;
    }
    EXPECT_FALSE(view->rows().back().energy);
}

TEST_F(ConsumptionViewTest, OneReadingOrNoneIsSaidInWords)
{
    Store store(path());
    ASSERT_TRUE(store.append(meterReading(QStringLiteral("COM3"), {}, november(2, 0), 50)).ok());
    JournalWindow window(path());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.chartShown());
    EXPECT_TRUE(window.chartNote()->text().startsWith(
        QStringLiteral("Одно показание счётчика на порту COM3")));
    EXPECT_FALSE(window.consumptionView()->showsBars());
    EXPECT_EQ(window.consumptionView()->note()->text(),
              QStringLiteral("Расход счётчика без номера на порту COM3 не посчитать: для него "
                             "нужны хотя бы два показания."));
    EXPECT_TRUE(window.consumptionView()->chart()->axes().isEmpty());
    savePicture(window, QStringLiteral("one_reading"));

    // A port whose only record is a clock reading has no readings at all.
    ASSERT_TRUE(store.append(clockRecord()).ok());
    window.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.chartPort(), QStringLiteral("COM4"));
    EXPECT_FALSE(window.chartShown());
    EXPECT_EQ(window.chartNote()->text(),
              QStringLiteral("Нет показаний счётчика на порту COM4 за выбранное время."));
    EXPECT_TRUE(window.chart()->axes().isEmpty());
    EXPECT_FALSE(window.consumptionView()->showsBars());
    savePicture(window, QStringLiteral("no_reading"));
}

// From a port with a line of readings to one without and back: no axis of the port before stays,
// and the time axis spans the readings of the port shown, never 1970.
TEST_F(ConsumptionViewTest, SwitchingPortsLeavesNoAxesOfTheOneBefore)
{
    fillWeek();
    ASSERT_TRUE(Store(path()).append(clockRecord()).ok());
    JournalWindow window(path());
    QCoreApplication::processEvents();
    const int com1 = window.portBox()->findText(QStringLiteral("COM1"));
    const int com4 = window.portBox()->findText(QStringLiteral("COM4"));
    for (int round = 0; round < 2; ++round) {
        window.portBox()->setCurrentIndex(com1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.chartShown());
        const auto* time =
            qobject_cast<QDateTimeAxis*>(window.chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(time);
        EXPECT_EQ(window.chart()->axes().size(), 2);
        EXPECT_EQ(time->min().date(), QDate(2026, 11, 1)) << "half an hour before the first";
        EXPECT_EQ(time->max().date(), QDate(2026, 11, 8));
        window.portBox()->setCurrentIndex(com4);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.chartShown());
        EXPECT_TRUE(window.chart()->axes().isEmpty());
        EXPECT_TRUE(window.chart()->series().isEmpty());
    }
    savePicture(window, QStringLiteral("switched_to_a_port_without_readings"));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The window's sheets are those vendrilctl prints for the same readings.
TEST_F(ConsumptionViewTest, ExportsTheSheetsAsTheCommandMakesThem)
{
    fillWeek();
    JournalWindow window(path());
    const QString target = dir.filePath(QStringLiteral("sheet.csv"));
    window.chooseExportFile = [&](QWidget*) { return target; };

    Store store(path());
    window.exportConsumption();
    const auto days = consumption(store, {}, PeriodKind::Day);
    ASSERT_TRUE(days.ok());
    EXPECT_EQ(
        contents(target),
        sheetText(Sheet::Consumption, SheetFormat::Csv, PeriodKind::Day, *days.value).toUtf8());
    EXPECT_TRUE(contents(target).startsWith("meter,port,period,start,end,readings,from,to,"));

    window.billingMonthEdit()->setDate(QDate(2026, 11, 20));
    window.exportBilling();
    Filter month;
    month.since = QDate(2026, 11, 1).startOfDay();
    month.until = QDate(2026, 12, 1).startOfDay();
    const auto bill = consumption(store, month, PeriodKind::Month);
    ASSERT_TRUE(bill.ok());
    ASSERT_EQ(bill.value->size(), 1u);
    EXPECT_EQ(contents(target),
              sheetText(Sheet::Billing, SheetFormat::Csv, PeriodKind::Month, *bill.value).toUtf8());
    EXPECT_TRUE(window.statusLabel()->text().startsWith(QStringLiteral("Выгружен счёт")));
}

// A sheet's file as every kind of thing its name can lead to: written whole where a file may
// be, refused and left as it was elsewhere.
class ConsumptionExportKind : public ConsumptionViewTest,
                              public ::testing::WithParamInterface<platform::testing::Standing> {};

TEST_P(ConsumptionExportKind, WritesOrRefusesUntouched)
{
    fillWeek();
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/sheet.csv");
    ASSERT_TRUE(platform::testing::make(GetParam(), target, "an older sheet\n"));
    const std::string before = platform::testing::snapshot(folder);

    ui::testing::RecordingMessageBox messages;
    JournalWindow window(path());
    window.chooseExportFile = [&](QWidget*) { return target; };
    window.exportConsumption();
    if (platform::testing::isRefused(GetParam())) {
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].prompt.contains(QLatin1String("not a regular file")));
        EXPECT_EQ(platform::testing::snapshot(folder), before);
    } else {
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_TRUE(contents(target).startsWith("meter,port,period,"));
    }
    EXPECT_TRUE(platform::testing::devNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Standings, ConsumptionExportKind,
                         ::testing::ValuesIn(platform::testing::kAllStandings),
                         platform::testing::StandingCaseName());

} // namespace
} // namespace journal

namespace journal {
namespace {

// A chart lays out its items as the events after its drawing come: counted once they have.
int sceneItems(QChart* chart)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return int(chart->scene()->items().size());
}

// Drawn again for another meter or period, a chart holds what one drawing of it holds: no label
// of an axis removed stays behind in its scene.
TEST_F(ConsumptionViewTest, RedrawingLeavesNothingOfTheDrawingBefore)
{
    fillWeek();
    // The newest two rows: COM2's, so that the rows chosen below switch ports.
    ASSERT_TRUE(Store(path())
                    .append({meterReading(QStringLiteral("COM2"), {}, november(9, 0), 70),
                             meterReading(QStringLiteral("COM2"), {}, november(9, 12), 75)})
                    .ok());
    JournalWindow window(path());
    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    ConsumptionView* view = window.consumptionView();
    ASSERT_TRUE(view->showsBars());
    const int consumptionItems = sceneItems(view->chart());
    const int chartItems = sceneItems(window.chart());
    for (int row : {2, 0, 3, 1}) {
        window.table()->selectRow(row);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(window.chartPort(), QStringLiteral("COM2"));
    EXPECT_EQ(sceneItems(view->chart()), consumptionItems);
    EXPECT_EQ(sceneItems(window.chart()), chartItems);
}

} // namespace
} // namespace journal
