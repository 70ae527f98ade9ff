#include "journal/consumption.h"
#include "journal/consumption_query.h"
#include "journal/consumption_sheet.h"
#include "journal/register_head.h"
#include "journal/values_packing.h"
#include "journal_fixture.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace journal {
namespace {

// The meters' own offset, so that the periods are the same wherever the test runs.
const QTimeZone kZone(3 * 3600);

QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), kZone);
}

MeterReading reading(const QString& meter, const QDateTime& time, const RegisterValues& kwh,
                     const QString& port = QStringLiteral("COM1"))
{
    return {meter, port, time, kwh};
}

// Registers whose tariffs split the total 1/2, 1/4, 1/8, 1/8, as a meter's do when it counts
// them so.
RegisterValues split(double total)
{
    return {total, total / 2, total / 4, total / 8, total / 8};
}

std::vector<ConsumptionRow> counted(PeriodKind kind, const std::vector<MeterReading>& readings)
{
    ConsumptionCounter counter(kind, kZone);
    for (const MeterReading& r : readings)
        counter.add(r);
    return counter.rows();
}

TEST(JournalPeriods, DaysWeeksFromMondayAndMonthsOfLocalTime)
{
    // Wednesday 2026-11-04, 01:30 local; 2026-11-03 22:30 in UTC.
    const QDateTime time = at(11, 4, 1, 30);
    struct Case {
        PeriodKind kind;
        QDateTime start;
        QDateTime end;
        QString name;
    };
    for (const Case& c : std::vector<Case>{
             {PeriodKind::Day, at(11, 4, 0), at(11, 5, 0), QStringLiteral("2026-11-04")},
             {PeriodKind::Week, at(11, 2, 0), at(11, 9, 0), QStringLiteral("2026-W45")},
             {PeriodKind::Month, at(11, 1, 0), at(12, 1, 0), QStringLiteral("2026-11")},
         }) {
        const Period period = periodAt(time.toUTC(), c.kind, kZone);
        EXPECT_EQ(period.start, c.start) << c.name.toStdString();
        EXPECT_EQ(period.end, c.end) << c.name.toStdString();
        EXPECT_EQ(periodName(period, c.kind), c.name);
    }
}

TEST(JournalPeriods, TheDayTheClocksGoBackHasTwentyFiveHours)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const Period day =
        periodAt(QDateTime(QDate(2026, 10, 25), QTime(12, 0), berlin), PeriodKind::Day, berlin);
    EXPECT_EQ(day.start.secsTo(day.end), 25 * 3600);
    EXPECT_EQ(day.start.toString(Qt::ISODate), QStringLiteral("2026-10-25T00:00:00+02:00"));
}

// A month of readings every six hours, the meter cleared on the 15th at noon: each day counts
// from its first reading to the next day's first, and the day of the clear counts its other
// steps, is flagged and is never negative.
TEST(JournalConsumption, AMonthWithAClearInTheMiddle)
{
    std::vector<MeterReading> readings;
    double total = 5000;
    for (int day = 1; day <= 30; ++day)
        for (int hour : {0, 6, 12, 18}) {
            if (day == 15 && hour == 12)
                total = 0; // cleared just before this reading
            readings.push_back(
                reading(QStringLiteral("0100001"), at(11, day, hour, 5), split(total)));
            total += 2.5; // 10 kWh a day
        }
    const auto rows = counted(PeriodKind::Day, readings);
    ASSERT_EQ(rows.size(), 30u);
    for (const ConsumptionRow& row : rows) {
        const int day = row.period.start.date().day();
        SCOPED_TRACE(day);
        EXPECT_EQ(row.meter, QStringLiteral("0100001"));
        EXPECT_EQ(row.readings, 4);
        ASSERT_TRUE(row.from && row.to && row.energy);
        EXPECT_EQ(row.from->time, at(11, day, 0, 5));
        for (double kwh : *row.energy)
            EXPECT_GE(kwh, 0);
        if (day == 15) {
            // 06:05 to 12:05 fell; the other three steps count.
            EXPECT_TRUE(row.registerFell);
            EXPECT_DOUBLE_EQ((*row.energy)[0], 7.5);
            EXPECT_DOUBLE_EQ((*row.energy)[1], 3.75);
        } else if (day == 30) {
            // The last day has no reading after it: it counts to its own last one.
            EXPECT_FALSE(row.registerFell);
            EXPECT_EQ(row.to->time, at(11, 30, 18, 5));
            EXPECT_DOUBLE_EQ((*row.energy)[0], 7.5);
        } else {
            EXPECT_FALSE(row.registerFell);
            EXPECT_EQ(row.to->time, at(11, day + 1, 0, 5));
            EXPECT_DOUBLE_EQ((*row.energy)[0], 10);
            EXPECT_DOUBLE_EQ((*row.energy)[4], 1.25);
        }
    }
    // The month counts what its days count.
    const auto month = counted(PeriodKind::Month, readings);
    ASSERT_EQ(month.size(), 1u);
    EXPECT_TRUE(month[0].registerFell);
    EXPECT_DOUBLE_EQ((*month[0].energy)[0], 28 * 10 + 7.5 + 7.5);
    EXPECT_EQ(month[0].readings, 120);
}

TEST(JournalConsumption, PeriodsOfFewerThanTwoReadings)
{
    // Readings on the 1st and the 4th, and a last one alone on the 6th.
    const auto rows = counted(PeriodKind::Day, {reading({}, at(11, 1, 10), split(100)),
                                                reading({}, at(11, 4, 10), split(130)),
                                                reading({}, at(11, 6, 10), split(150))});
    ASSERT_EQ(rows.size(), 6u);
    // The 1st counts up to the next reading, on the 4th, and says when that was.
    ASSERT_TRUE(rows[0].energy);
    EXPECT_DOUBLE_EQ((*rows[0].energy)[0], 30);
    EXPECT_EQ(rows[0].to->time, at(11, 4, 10));
    // Days without readings are listed, without energy or readings used.
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(rows[std::size_t(i)].readings, 0);
        EXPECT_FALSE(rows[std::size_t(i)].energy);
        EXPECT_FALSE(rows[std::size_t(i)].from);
    }
    EXPECT_DOUBLE_EQ((*rows[3].energy)[0], 20);
    // The last reading stands at both ends of its day: no energy.
    EXPECT_EQ(rows[5].readings, 1);
    EXPECT_FALSE(rows[5].energy);
    EXPECT_EQ(rows[5].from->time, rows[5].to->time);
}

TEST(JournalConsumption, MetersOfNoNumberGoByPortAndNumberedOnesWhereverRead)
{
    const auto rows =
        counted(PeriodKind::Month,
                {reading({}, at(11, 1, 10), split(100), QStringLiteral("COM2")),
                 reading(QStringLiteral("77"), at(11, 1, 11), split(10), QStringLiteral("COM2")),
                 reading({}, at(11, 1, 12), split(500), QStringLiteral("COM1")),
                 reading({}, at(11, 2, 10), split(104), QStringLiteral("COM2")),
                 reading(QStringLiteral("77"), at(11, 2, 11), split(13), QStringLiteral("COM3")),
                 reading({}, at(11, 2, 12), split(501), QStringLiteral("COM1"))});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].meter, QStringLiteral("77"));
    EXPECT_EQ(rows[0].port, QStringLiteral("COM3"));
    EXPECT_DOUBLE_EQ((*rows[0].energy)[0], 3);
    EXPECT_EQ(rows[1].port, QStringLiteral("COM1"));
    EXPECT_TRUE(rows[1].meter.isEmpty());
    EXPECT_DOUBLE_EQ((*rows[1].energy)[0], 1);
    EXPECT_EQ(rows[2].port, QStringLiteral("COM2"));
    EXPECT_DOUBLE_EQ((*rows[2].energy)[0], 4);
}

// Counting spans of time apart and merging them gives what counting them in one does, wherever
// the spans meet: inside a period, at its boundary, across a fall.
TEST(JournalConsumption, SpansCountedApartAddUp)
{
    std::vector<MeterReading> readings;
    for (int i = 0; i < 40; ++i) {
        const double total = i == 25 ? 1 : 200 + i * 3.25 - (i > 25 ? 200 : 0);
        readings.push_back(
            reading(QStringLiteral("1"), at(11, 1, 0).addSecs(i * 4 * 3600), split(total)));
        readings.push_back(
            reading({}, at(11, 1, 0).addSecs(i * 4 * 3600 + 60), split(i), QStringLiteral("COM4")));
    }
    const auto whole = counted(PeriodKind::Day, readings);
    for (std::size_t cut : {std::size_t(1), std::size_t(12), std::size_t(13), std::size_t(50),
                            std::size_t(51), readings.size() - 1}) {
        SCOPED_TRACE(cut);
        ConsumptionCounter first(PeriodKind::Day, kZone);
        ConsumptionCounter second(PeriodKind::Day, kZone);
        for (std::size_t i = 0; i < readings.size(); ++i)
            (i < cut ? first : second).add(readings[i]);
        first.merge(std::move(second));
        const auto merged = first.rows();
        ASSERT_EQ(merged.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(merged[i].readings, whole[i].readings);
            EXPECT_EQ(merged[i].energy, whole[i].energy);
            EXPECT_EQ(merged[i].registerFell, whole[i].registerFell);
            EXPECT_EQ(merged[i].to->time, whole[i].to->time);
        }
    }
}

std::vector<ConsumptionRow> goldenRows()
{
    return counted(
        PeriodKind::Day,
        {reading(QStringLiteral("0100001"), at(11, 2, 0, 5), {1000.5, 600.25, 300.25, 100, 0}),
         reading(QStringLiteral("0100001"), at(11, 3, 0, 5), {1012.75, 606.5, 304.25, 102, 0}),
         reading({}, at(11, 2, 9), split(80), QStringLiteral("COM2"))});
}

TEST(JournalConsumptionSheet, Csv)
{
    EXPECT_EQ(
        sheetText(Sheet::Consumption, SheetFormat::Csv, PeriodKind::Day, goldenRows()),
        QStringLiteral(
            "meter,port,period,start,end,readings,from,to,energy_kwh.total,energy_kwh.t1,"
            "energy_kwh.t2,energy_kwh.t3,energy_kwh.t4,register_fell\n"
            "0100001,COM1,2026-11-02,2026-11-02T00:00:00+03:00,2026-11-03T00:00:00+03:00,1,"
            "2026-11-02T00:05:00.000+03:00,2026-11-03T00:05:00.000+03:00,12.25,6.25,4,2,0,false\n"
            "0100001,COM1,2026-11-03,2026-11-03T00:00:00+03:00,2026-11-04T00:00:00+03:00,1,"
            "2026-11-03T00:05:00.000+03:00,2026-11-03T00:05:00.000+03:00,,,,,,false\n"
            ",COM2,2026-11-02,2026-11-02T00:00:00+03:00,2026-11-03T00:00:00+03:00,1,"
            "2026-11-02T09:00:00.000+03:00,2026-11-02T09:00:00.000+03:00,,,,,,false\n"));
}

TEST(JournalConsumptionSheet, JsonHasNumbersAsNumbers)
{
    const QString json =
        sheetText(Sheet::Consumption, SheetFormat::Json, PeriodKind::Day, {goldenRows().front()});
    EXPECT_EQ(json, QStringLiteral(R"([
    {
        "meter": "0100001",
        "port": "COM1",
        "period": "2026-11-02",
        "start": "2026-11-02T00:00:00+03:00",
        "end": "2026-11-03T00:00:00+03:00",
        "readings": 1,
        "from": "2026-11-02T00:05:00.000+03:00",
        "to": "2026-11-03T00:05:00.000+03:00",
        "energy_kwh": {
            "total": 12.25,
            "t1": 6.25,
            "t2": 4,
            "t3": 2,
            "t4": 0
        },
        "register_fell": false
    }
]
)"));
}

TEST(JournalConsumptionSheet, Text)
{
    EXPECT_EQ(sheetText(Sheet::Consumption, SheetFormat::Text, PeriodKind::Day, goldenRows()),
              QStringLiteral(
                  "0100001 (COM1) 2026-11-02: total 12.25 t1 6.25 t2 4.00 t3 2.00 t4 0.00 kWh; "
                  "1 readings; from 2026-11-02T00:05:00.000+03:00, to "
                  "2026-11-03T00:05:00.000+03:00\n"
                  "0100001 (COM1) 2026-11-03: no energy: fewer than two readings; 1 readings; "
                  "from 2026-11-03T00:05:00.000+03:00, to 2026-11-03T00:05:00.000+03:00\n"
                  "no meter number (COM2) 2026-11-02: no energy: fewer than two readings; 1 "
                  "readings; from 2026-11-02T09:00:00.000+03:00, to "
                  "2026-11-02T09:00:00.000+03:00\n"));
}

class JournalBilling : public testing::JournalFolder {};

Record readingRecord(const QString& meter, const QDateTime& time, const RegisterValues& kwh)
{
    Record r = testing::sampleRecord();
    r.meter = meter;
    r.time = time;
    r.values = testing::readingValues(kwh);
    return r;
}

// November's bill of a meter read now and then, from the journal: the registers at the first
// reading of November and at the first of December, and the energy between them worked out by
// hand.
TEST_F(JournalBilling, RowOfAMonthFromTheJournal)
{
    Store store(path());
    const QString meter = QStringLiteral("0200017");
    for (const Record& r : {
             readingRecord(meter, at(10, 31, 23, 50), {4800.10, 2400.05, 1200.05, 800, 400}),
             readingRecord(meter, at(11, 1, 0, 10), {4801.00, 2400.50, 1200.25, 800.15, 400.10}),
             readingRecord(meter, at(11, 12, 7, 0), {4950.00, 2475.00, 1237.50, 825.00, 412.50}),
             readingRecord(meter, at(11, 30, 23, 55), {5120.40, 2560.20, 1280.10, 853.40, 426.70}),
             readingRecord(meter, at(12, 1, 0, 15), {5121.20, 2560.60, 1280.30, 853.50, 426.80}),
             readingRecord(meter, at(12, 9, 0, 15), {5300.00, 2650.00, 1325.00, 883.00, 442.00}),
             readingRecord({}, at(11, 5, 0, 0), split(10)),
         })
        ASSERT_TRUE(store.append(r).ok());
    Filter november;
    november.since = at(11, 1, 0);
    november.until = at(12, 1, 0);
    november.meter = meter;
    const auto rows = consumption(store, november, PeriodKind::Month, kZone);
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    ASSERT_EQ(rows.value->size(), 1u);
    EXPECT_EQ(sheetText(Sheet::Billing, SheetFormat::Csv, PeriodKind::Month, *rows.value),
              QStringLiteral(
                  "meter,port,period,start_reading.time,start_reading.energy_kwh.total,"
                  "start_reading.energy_kwh.t1,start_reading.energy_kwh.t2,"
                  "start_reading.energy_kwh.t3,start_reading.energy_kwh.t4,end_reading.time,"
                  "end_reading.energy_kwh.total,end_reading.energy_kwh.t1,"
                  "end_reading.energy_kwh.t2,end_reading.energy_kwh.t3,"
                  "end_reading.energy_kwh.t4,energy_kwh.total,energy_kwh.t1,energy_kwh.t2,"
                  "energy_kwh.t3,energy_kwh.t4,register_fell\n"
                  // 5121.20 - 4801.00 = 320.20; 2560.60 - 2400.50 = 160.10;
                  // 1280.30 - 1200.25 = 80.05; 853.50 - 800.15 = 53.35; 426.80 - 400.10 = 26.70
                  "0200017,COM1,2026-11,2026-11-01T00:10:00.000+03:00,4801,2400.5,1200.25,"
                  "800.15,400.1,2026-12-01T00:15:00.000+03:00,5121.2,2560.6,1280.3,853.5,426.8,"
                  "320.2,160.1,80.05,53.35,26.7,false\n"));

    // Without a meter, each meter has its row: the one of no number by its port.
    november.meter.clear();
    const auto all = consumption(store, november, PeriodKind::Month, kZone);
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all.value->size(), 2u);
    EXPECT_EQ(all.value->at(1).port, QStringLiteral("COM1"));
    EXPECT_TRUE(all.value->at(1).meter.isEmpty());
    EXPECT_FALSE(all.value->at(1).energy);
}

TEST_F(JournalBilling, AJournalNotMadeYetHasNoRows)
{
    Store store(path());
    const auto rows = consumption(store, {}, PeriodKind::Day, kZone);
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(rows.value->empty());
}

} // namespace
} // namespace journal

namespace journal {
namespace {

TEST(JournalRegisterHead, ReadsTheRegistersThatOpenAReadingsValues)
{
    struct Case {
        const char* name;
        QByteArray text;
        std::optional<RegisterValues> kwh;
    };
    const std::vector<Case> cases = {
        {"whole",
         R"({"energy_kwh":{"t1":1000.5,"t2":2000.25,"t3":0,"t4":4e2,"total":3400.75},"times":[)",
         RegisterValues{3400.75, 1000.5, 2000.25, 0, 400}},
        {"cut_short", R"({"energy_kwh":{"t1":1000.5,"t2":2000.25,"t3":0,"t4":4)", std::nullopt},
        {"register_missing", R"({"energy_kwh":{"t1":1,"t2":2,"t3":3,"total":6},)", std::nullopt},
        {"register_twice", R"({"energy_kwh":{"t1":1,"t1":2,"t3":3,"t4":4,"total":6},)",
         std::nullopt},
        {"text_value", R"({"energy_kwh":{"t1":"1","t2":2,"t3":3,"t4":4,"total":6},)", std::nullopt},
        {"other_key", R"({"energy_kwh":{"t5":1,"t2":2,"t3":3,"t4":4,"total":6},)", std::nullopt},
        {"clock", R"({"clock":{"date":"2026-01-01"}})", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registersOfHead(c.text), c.kwh) << c.name;
}

TEST(JournalRegisterHead, HeadOfPackedValuesIsTheirOpening)
{
    const QByteArray json =
        QJsonDocument(testing::readingValues({12345.67, 10000, 2000.5, 345.17, 0}))
            .toJson(QJsonDocument::Compact);
    ValuesHeads heads;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(heads.head(packValues(json)).toByteArray(), json.left(ValuesHeads::kSize));
    EXPECT_TRUE(heads.head(QByteArray("\xff\xfe garbage")).isEmpty());
    EXPECT_EQ(registersOfHead(heads.head(packValues(json))),
              (RegisterValues{12345.67, 10000, 2000.5, 345.17, 0}));
}

} // namespace
} // namespace journal
