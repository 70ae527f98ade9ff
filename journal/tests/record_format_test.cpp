#include "journal/record_format.h"
#include "journal_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace journal {
namespace {

using testing::sampleRecord;

StoredRecord readingRecord()
{
    StoredRecord stored{7, sampleRecord()};
    stored.record.values = testing::readingValues({12345.67, 10000, 2000.5, 345.17, 0});
    return stored;
}

TEST(JournalRecordFormat, CsvLineQuotesOnlyWhatNeedsIt)
{
    struct Case {
        QStringList fields;
        QByteArray line;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("a"), QStringLiteral("b c")}, "a,b c\n"},
        {{QStringLiteral("1,5")}, "\"1,5\"\n"},
        {{QStringLiteral("say \"hi\"")}, "\"say \"\"hi\"\"\"\n"},
        {{QStringLiteral("two\nlines"), QStringLiteral("cr\r")}, "\"two\nlines\",\"cr\r\"\n"},
        {{QString(), QString()}, ",\n"},
        {{QStringLiteral("Счётчик")}, "\xd0\xa1\xd1\x87\xd1\x91\xd1\x82\xd1\x87\xd0\xb8\xd0\xba\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvLine(c.fields), c.line);
}

TEST(JournalRecordFormat, RecordJsonHoldsEveryField)
{
    StoredRecord stored = readingRecord();
    stored.record.verifies = 3;
    stored.record.meter = QStringLiteral("04512877");
    const QByteArray json = QJsonDocument(recordJson(stored)).toJson(QJsonDocument::Compact);
    EXPECT_EQ(json,
              "{\"command\":\"read\",\"device\":\"/dev/ttyUSB0\",\"duration_ms\":87,"
              "\"host\":\"bench-pc\",\"id\":7,\"line\":\"9600,O,8,1\",\"meter\":\"04512877\","
              "\"outcome\":\"ok\","
              "\"port\":\"COM1\",\"program\":\"vendrilctl\",\"received\":\"00 ff 12 34\","
              "\"sent\":\"c5\",\"time\":\"2026-03-01T10:00:00.123+03:00\","
              "\"user\":\"operator\",\"values\":{\"energy_kwh\":{\"t1\":10000,\"t2\":2000.5,"
              "\"t3\":345.17,\"t4\":0,\"total\":12345.67},\"times\":[\"07:00\",\"10:00\","
              "\"17:00\",\"21:00\"],\"week\":[\"T1-T1-T1-T1\",\"T1-T1-T1-T1\",\"T1-T1-T1-T1\","
              "\"T1-T1-T1-T1\",\"T1-T1-T1-T1\",\"T1-T1-T1-T1\",\"T1-T1-T1-T1\"]},\"verifies\":3}");
    // A record of no known meter says so, rather than naming a meter "".
    stored.record.meter.clear();
    EXPECT_TRUE(recordJson(stored).value(QStringLiteral("meter")).isNull());
}

TEST(JournalRecordFormat, RecordCsvRowMatchesItsHeader)
{
    const StoredRecord stored = readingRecord();
    EXPECT_EQ(recordCsvFields(stored).size(), recordCsvHeader().size());
    EXPECT_EQ(csvLine(recordCsvHeader()),
              "id,time,program,user,host,port,meter,device,line,command,sent,received,outcome,"
              "values,duration_ms,verifies\n");
    EXPECT_EQ(csvLine(recordCsvFields(StoredRecord{2, sampleRecord()})),
              "2,2026-03-01T10:00:00.123+03:00,vendrilctl,operator,bench-pc,COM1,,/dev/ttyUSB0,"
              "\"9600,O,8,1\",read,c5,00 ff 12 34,ok,,87,\n");
}

TEST(JournalRecordFormat, ReadingsSheetHasARowForASuccessfulReadingOnly)
{
    EXPECT_EQ(csvLine(readingsCsvHeader()),
              "time,port,total,t1,t2,t3,t4,time1,time2,time3,time4\n");
    const auto row = readingCsvFields(readingRecord());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(csvLine(*row),
              "2026-03-01T10:00:00+03:00,COM1,12345.67,10000,2000.5,345.17,0,07:00,10:00,17:00,"
              "21:00\n");
    const auto object = readingJson(readingRecord());
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(QJsonDocument(*object).toJson(QJsonDocument::Compact),
              "{\"port\":\"COM1\",\"t1\":10000,\"t2\":2000.5,\"t3\":345.17,\"t4\":0,"
              "\"time\":\"2026-03-01T10:00:00+03:00\",\"time1\":\"07:00\",\"time2\":\"10:00\","
              "\"time3\":\"17:00\",\"time4\":\"21:00\",\"total\":12345.67}");

    StoredRecord failed = readingRecord();
    failed.record.outcome = QStringLiteral("short-reply");
    StoredRecord clock = readingRecord();
    clock.record.command = QStringLiteral("clock");
    StoredRecord nothingDecoded = readingRecord();
    nothingDecoded.record.values = {};
    // A verification's read-back repeats a reading of the same run.
    StoredRecord readBack = readingRecord();
    readBack.record.verifies = 6;
    for (const StoredRecord& other : {failed, clock, nothingDecoded, readBack}) {
        EXPECT_FALSE(readingCsvFields(other).has_value()) << other.record.command.toStdString();
        EXPECT_FALSE(readingJson(other).has_value()) << other.record.command.toStdString();
    }
}

} // namespace
} // namespace journal
