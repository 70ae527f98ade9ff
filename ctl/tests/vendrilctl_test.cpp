#include "ctl/exit_status.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"
#include "meter/write_commands.h"
#include "tariff/schedule_check.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

// Each command with its options against the simulated meter: the exit status, what it prints
// and what the meter holds afterwards.
namespace ctl::testing {
namespace {

using namespace std::chrono_literals;

const QString kReadJson = QStringLiteral(R"([
    {
        "schema": 1,
        "time": "T",
        "port": "COM2",
        "meter": null,
        "device": "D",
        "ok": true,
        "energy_kwh": {
            "total": 123456.7,
            "t1": 1000.01,
            "t2": 2000,
            "t3": 0,
            "t4": 99999999.99
        },
        "times": [
            "07:00",
            "10:30",
            "19:00",
            "23:59"
        ],
        "week": [
            "T1-T2-T3-T4",
            "T1-T2-T3-T4",
            "T1-T2-T3-T4",
            "T1-T2-T3-T4",
            "T1-T2-T3-T4",
            "T4-T3-T2-T1",
            "T1-T1-T1-T1"
        ]
    }
]
)");

const QString kReadJsonLine = QStringLiteral(
    R"({"schema":1,"time":"T","port":"COM2","meter":null,"device":"D","ok":true,"energy_kwh":{"total":123456.7,)"
    R"("t1":1000.01,"t2":2000,"t3":0,"t4":99999999.99},"times":["07:00","10:30","19:00","23:59"],)"
    R"("week":["T1-T2-T3-T4","T1-T2-T3-T4","T1-T2-T3-T4","T1-T2-T3-T4","T1-T2-T3-T4",)"
    R"("T4-T3-T2-T1","T1-T1-T1-T1"]})"
    "\n");

const QString kCsvHeader = QStringLiteral(
    "schema,time,port,meter,device,ok,energy_kwh.total,energy_kwh.t1,energy_kwh.t2,energy_kwh.t3,"
    "energy_kwh.t4,times.1,times.2,times.3,times.4,mon,tue,wed,thu,fri,sat,sun,error.code,"
    "error.message\n");
const QString kCom2Row = QStringLiteral(
    "1,T,COM2,,D,true,123456.70,1000.01,2000.00,0.00,99999999.99,07:00,10:30,19:00,23:59,"
    "T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T4-T3-T2-T1,T1-T1-T1-T1,,\n");

// The same readings of the meter named 04512877 on COM2.
const QString kNamedReadJsonLine = QStringLiteral(
    R"({"schema":1,"time":"T","port":"COM2","meter":"04512877","device":"D","ok":true,)"
    R"("energy_kwh":{"total":123456.7,"t1":1000.01,"t2":2000,"t3":0,"t4":99999999.99},)"
    R"("times":["07:00","10:30","19:00","23:59"],"week":["T1-T2-T3-T4","T1-T2-T3-T4",)"
    R"("T1-T2-T3-T4","T1-T2-T3-T4","T1-T2-T3-T4","T4-T3-T2-T1","T1-T1-T1-T1"]})"
    "\n");
const QString kNamedCom2Row = QStringLiteral(
    "1,T,COM2,04512877,D,true,123456.70,1000.01,2000.00,0.00,99999999.99,07:00,10:30,19:00,"
    "23:59,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T4-T3-T2-T1,"
    "T1-T1-T1-T1,,\n");
const QString kNamedClockJson = QStringLiteral(R"([
    {
        "schema": 1,
        "time": "T",
        "port": "COM2",
        "meter": "04512877",
        "device": "D",
        "ok": true,
        "clock": {
            "date": "2009-10-21",
            "time": "15:30:00",
            "weekday": 3,
            "summer_time": true
        },
        "drift_s": D
    }
]
)");
const QString kNamedSummerCsv =
    QStringLiteral("schema,time,port,meter,device,ok,command,bytes,sent,verified,differences,"
                   "error.code,error.message\n"
                   "1,T,COM2,04512877,D,true,summer,4A 05,true,true,,,\n");

// Text output leaves out the schema and the time, so only the device has to be made stable.
const QString kReadText = QStringLiteral("port: COM2 (D)\n"
                                         "total: 123456.70 kWh\n"
                                         "t1: 1000.01 kWh\n"
                                         "t2: 2000.00 kWh\n"
                                         "t3: 0.00 kWh\n"
                                         "t4: 99999999.99 kWh\n"
                                         "switching times: 07:00 10:30 19:00 23:59\n"
                                         "MON: T1-T2-T3-T4\n"
                                         "TUE: T1-T2-T3-T4\n"
                                         "WED: T1-T2-T3-T4\n"
                                         "THU: T1-T2-T3-T4\n"
                                         "FRI: T1-T2-T3-T4\n"
                                         "SAT: T4-T3-T2-T1\n"
                                         "SUN: T1-T1-T1-T1\n");

// When the exchange ended, the device the link points at and the drift depend on the run; the
// rest of a record does not.
QString stable(QString text)
{
    static const std::pair<QRegularExpression, QString> rules[] = {
        {QRegularExpression(QStringLiteral("\"time\": ?\"\\d{4}-[^\"]*\"")), "\"time\": \"T\""},
        {QRegularExpression(QStringLiteral("\"device\": ?\"[^\"]*\"")), "\"device\": \"D\""},
        {QRegularExpression(QStringLiteral("\"drift_s\": ?-?\\d+")), "\"drift_s\": D"},
        {QRegularExpression(QStringLiteral("(?m)^1,[^,]*,(COM\\d),([^,]*),[^,]*,")),
         "1,T,\\1,\\2,D,"},
        {QRegularExpression(QStringLiteral(",-?\\d+,,\n")), ",D,,\n"},
        {QRegularExpression(QStringLiteral("port: COM2 \\([^)]*\\)")), "port: COM2 (D)"},
    };
    for (const auto& [pattern, replacement] : rules)
        text.replace(pattern, replacement);
    // JSON lines are compact: the rules above leave a space after the colon.
    if (!text.startsWith(QLatin1Char('[')) && text.startsWith(QLatin1Char('{')))
        text.replace(QStringLiteral("\": \""), QStringLiteral("\":\""))
            .replace(QStringLiteral("\"drift_s\": D"), QStringLiteral("\"drift_s\":D"));
    return text;
}

const QString kClockJson = QStringLiteral(R"([
    {
        "schema": 1,
        "time": "T",
        "port": "COM2",
        "meter": null,
        "device": "D",
        "ok": true,
        "clock": {
            "date": "2009-10-21",
            "time": "15:30:00",
            "weekday": 3,
            "summer_time": true
        },
        "drift_s": D
    }
]
)");

const QString kClockCsv = QStringLiteral("schema,time,port,meter,device,ok,clock.date,clock.time,"
                                         "clock.weekday,clock.summer_time,drift_s,"
                                         "error.code,error.message\n"
                                         "1,T,COM2,,D,true,2009-10-21,15:30:00,3,true,D,,\n");

// Writes a command's bytes the way a dry run prints them: capital hex digits, a space between
// bytes and a line end, for example "4A 05".
QString hexLine(const meter::WireCommand& command)
{
    return QString::fromLatin1(command.bytes().toHex(' ').toUpper()) + QLatin1Char('\n');
}

// Builds a schedule through the program's own check, for comparing a dry run with the bytes of the
// real command. The result is dereferenced without a test, so the times and days given must form a
// valid schedule. The days are the meter's bytes, starting with Sunday.
tariff::ScheduleRecord record(const std::array<const char*, 4>& times,
                              const std::array<std::uint8_t, 7>& daysSundayFirst)
{
    std::array<QString, 4> texts;
    for (int k = 0; k < 4; ++k)
        texts[k] = QString::fromLatin1(times[k]);
    return *tariff::checkSchedule(texts, daysSundayFirst).record;
}

// A reading saved by `read --format json`, with other times and days.
const QString kSavedReading = QStringLiteral(R"([{
    "schema": 1, "time": "2026-12-14T04:00:00+01:00", "port": "COM1", "device": "/dev/ttyS0",
    "ok": true,
    "energy_kwh": {"total": 1, "t1": 1, "t2": 0, "t3": 0, "t4": 0},
    "times": ["06:00", "08:15", "18:45", "22:00"],
    "week": ["T2-T2-T2-T2", "T1-T2-T3-T4", "T1-T2-T3-T4", "T1-T2-T3-T4", "T1-T2-T3-T4",
             "T1-T1-T1-T1", "T4-T4-T4-T4"]
}]
)");

// The same as an earlier version saved it: one object, the days by name.
const QString kOldSavedReading = QStringLiteral(R"({
    "days": {"MON": "T2-T2-T2-T2", "TUE": "T1-T2-T3-T4", "WED": "T1-T2-T3-T4",
             "THU": "T1-T2-T3-T4", "FRI": "T1-T2-T3-T4", "SAT": "T1-T1-T1-T1",
             "SUN": "T4-T4-T4-T4"},
    "energy_kwh": {"total": 1, "t1": 1, "t2": 0, "t3": 0, "t4": 0},
    "port": "COM1",
    "times": ["06:00", "08:15", "18:45", "22:00"]
}
)");

// A write's record: the bytes sent, and whether the meter was read back holding them.
const QString kSummerJson = QStringLiteral(R"([
    {
        "schema": 1,
        "time": "T",
        "port": "COM2",
        "meter": null,
        "device": "D",
        "ok": true,
        "command": "summer",
        "bytes": "4A 05",
        "sent": true,
        "verified": true,
        "differences": []
    }
]
)");

const QString kSetClockJsonLine = QStringLiteral(
    R"({"schema":1,"time":"T","port":"COM2","meter":null,"device":"D","ok":true,"command":"set-clock",)"
    R"("bytes":"C6 21 03 04 04 05 06 07","sent":true,"verified":null,"differences":[]})"
    "\n");

const QString kWriteCsvHeader = QStringLiteral(
    "schema,time,port,meter,device,ok,command,bytes,sent,verified,differences,error.code,"
    "error.message\n");

// One row of the table. The defaults describe the usual case, a command that succeeds, so a row
// names only what it needs; checks left unset are skipped.
struct Case {
    // Becomes the end of the test's name, so it must be unique in the table and without spaces or
    // hyphens.
    const char* name;
    QStringList arguments;
    int status = Done;
    // Compared whole when set; through `normalize` when that is set too.
    std::optional<QString> out = {};
    // Applied to the program's output only, never to the expected text, which must already be in
    // the form this function gives.
    std::function<QString(QString)> normalize = {};
    // Looks at the meter's state after the run and makes its own EXPECT checks.
    std::function<void(const sim::MeterState&)> holds = {};
    // A write's bytes (dry runs send none).
    bool sendsNothing = false;
};

// Keeps the messages of a failed test short: the row's name in place of all its fields.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CtlCommands : public CtlFixture, public ::testing::WithParamInterface<Case> {};

// Runs one row from start to end: places the saved readings, fills in their paths, runs the
// command, then makes the checks that the row asks for.
TEST_P(CtlCommands, ExitPrintAndMeterState)
{
    const Case& c = GetParam();
    // Both saved readings are written for every row, though few use them, which keeps the rows
    // free of set-up code. They are closed before the run so that the program finds them complete.
    QFile saved(dataRoot.filePath(QStringLiteral("saved.json")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(kSavedReading.toUtf8());
    saved.close();
    QFile old(dataRoot.filePath(QStringLiteral("old.json")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldSavedReading.toUtf8());
    old.close();
    QStringList arguments = c.arguments;
    // The table is built before the test's folder exists, so rows write SAVED and OLD where a path
    // belongs, and the real paths are put in here.
    arguments.replaceInStrings(QStringLiteral("SAVED"), saved.fileName());
    arguments.replaceInStrings(QStringLiteral("OLD"), old.fileName());

    const RunResult result = runCtl(arguments);
    // The error output is shown on failure because it usually says why the status is different.
    EXPECT_EQ(result.status, c.status) << result.err.toStdString();
    if (c.out) {
        EXPECT_EQ(c.normalize ? c.normalize(result.out) : result.out, *c.out);
    }
    // The state is taken after the program has ended. The rows that check it use --verify, so the
    // meter has already answered a read-back by then.
    if (c.holds)
        c.holds(simulator->state());
    if (c.sendsNothing) {
        EXPECT_TRUE(sim::testing::heardNothing(*simulator));
    }
}

// What a write with --verify prints as text when the meter holds what was sent.
const QString kVerified = QStringLiteral("COM2: written and verified\n");

INSTANTIATE_TEST_SUITE_P(
    Table, CtlCommands,
    ::testing::Values(
        Case{.name = "ReadJson",
             .arguments = onCom2({"read", "--format", "json"}),
             .out = kReadJson,
             .normalize = stable},
        Case{.name = "ReadJsonLines",
             .arguments = onCom2({"read", "--format", "JSONL"}),
             .out = kReadJsonLine,
             .normalize = stable},
        Case{.name = "ReadCsv",
             .arguments = onCom2({"read", "--format", "csv"}),
             .out = kCsvHeader + kCom2Row,
             .normalize = stable},
        Case{.name = "ReadText",
             .arguments = onCom2({"read"}),
             .out = kReadText,
             .normalize = stable},
        Case{.name = "ReadJsonLinesOfANamedMeter",
             .arguments = onCom2({"read", "--format", "jsonl", "--meter", "04512877"}),
             .out = kNamedReadJsonLine,
             .normalize = stable},
        Case{.name = "ReadCsvOfANamedMeter",
             .arguments = onCom2({"read", "--format", "csv", "--meter", "04512877"}),
             .out = kCsvHeader + kNamedCom2Row,
             .normalize = stable},
        Case{.name = "ReadTextOfANamedMeter",
             .arguments = onCom2({"read", "--meter", "04512877"}),
             .out = QString(kReadText).replace(QStringLiteral("port: COM2 (D)\n"),
                                               QStringLiteral("port: COM2 (D), meter 04512877\n")),
             .normalize = stable},
        Case{.name = "ClockJsonOfANamedMeter",
             .arguments = onCom2({"clock", "--format", "json", "--meter", "04512877"}),
             .out = kNamedClockJson,
             .normalize = stable},
        Case{.name = "SummerCsvOfANamedMeter",
             .arguments = onCom2({"summer", "on", "--verify", "--format", "csv", "--meter",
                                  "04512877"}),
             .out = kNamedSummerCsv,
             .normalize = stable},
        // Options may come before the command, and values are taken in any letter case.
        Case{.name = "OptionsBeforeTheCommand",
             .arguments = {"--com", "2", "--speed", "9600", "read", "--format", "Json"},
             .out = kReadJson,
             .normalize = stable},
        Case{.name = "SummerInCapitals",
             .arguments = onCom2({"summer", "ON", "--verify"}),
             .out = kVerified,
             .holds = [](const sim::MeterState& s) { EXPECT_TRUE(s.summerTimeChangeover); }},
        Case{.name = "HelpOfACommand",
             .arguments = {"help", "clock"},
             .out = QStringLiteral("Usage: vendrilctl clock [options]"),
             .normalize = [](QString text) { return text.section(QLatin1Char('\n'), 0, 0); }},
        Case{.name = "ClockJson",
             .arguments = onCom2({"clock", "--format", "json"}),
             .out = kClockJson,
             .normalize = stable},
        Case{.name = "ClockCsv",
             .arguments = onCom2({"clock", "--format", "csv"}),
             .out = kClockCsv,
             .normalize = stable},
        Case{.name = "SetClockAtVerified",
             .arguments = onCom2({"set-clock", "--at", "2021-03-04 05:06:07", "--verify"}),
             .out = kVerified,
             .holds =
                 [](const sim::MeterState& s) {
                     EXPECT_EQ(s.clock.setBytes, (std::array<std::uint8_t, 7>{0x21, 0x03, 0x04, 4,
                                                                              0x05, 0x06, 0x07}));
                 }},
        Case{.name = "SummerOffVerified",
             .arguments = onCom2({"summer", "off", "--verify"}),
             .out = kVerified,
             .holds = [](const sim::MeterState& s) { EXPECT_FALSE(s.summerTimeChangeover); }},
        Case{.name = "ClearVerified",
             .arguments = onCom2({"clear", "--yes", "--verify"}),
             .out = kVerified,
             .holds =
                 [](const sim::MeterState& s) {
                     EXPECT_EQ(s.total, (std::array<std::uint8_t, 6>{}));
                     EXPECT_EQ(s.tariffs[3], (std::array<std::uint8_t, 5>{}));
                 }},
        Case{.name = "ScheduleFromTimesAndDaysVerified",
             .arguments = onCom2({"write-schedule", "--times", "06:00,08:30,18:00,22:00", "--days",
                                  "T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,"
                                  "T2-T2-T2-T2,T1-T1-T1-T1",
                                  "--verify"}),
             .out = kVerified,
             .holds =
                 [](const sim::MeterState& s) {
                     EXPECT_EQ(s.switchingTimes,
                               (std::array<std::uint8_t, 16>{0x06, 0x00, 0x06, 0x00, 0x08, 0x30,
                                                             0x08, 0x30, 0x18, 0x00, 0x18, 0x00,
                                                             0x22, 0x00, 0x22, 0x00}));
                     EXPECT_EQ(s.dayBytes, (std::array<std::uint8_t, 7>{0x00, 0xE4, 0xE4, 0xE4,
                                                                        0xE4, 0xE4, 0x55}));
                 }},
        Case{.name = "SchedulePresetVerified",
             .arguments = onCom2({"write-schedule", "--preset", "2", "--verify"}),
             .out = kVerified,
             .holds =
                 [](const sim::MeterState& s) {
                     EXPECT_EQ(s.dayBytes, (std::array<std::uint8_t, 7>{0x40, 0x40, 0x40, 0x40,
                                                                        0x40, 0x40, 0x40}));
                     EXPECT_EQ(s.switchingTimes[4], 0x09);
                 }},
        Case{.name = "ScheduleFromOldSavedReadingVerified",
             .arguments = onCom2({"write-schedule", "--from", "OLD", "--verify"}),
             .out = kVerified,
             .holds =
                 [](const sim::MeterState& s) {
                     EXPECT_EQ(s.dayBytes, (std::array<std::uint8_t, 7>{0xFF, 0x55, 0xE4, 0xE4,
                                                                        0xE4, 0xE4, 0x00}));
                 }},
        Case{.name = "ScheduleFromSavedReadingVerified",
             .arguments = onCom2({"write-schedule", "--from", "SAVED", "--verify"}),
             .out = kVerified,
             .holds =
                 [](const sim::MeterState& s) {
                     EXPECT_EQ(s.dayBytes, (std::array<std::uint8_t, 7>{0xFF, 0x55, 0xE4, 0xE4,
                                                                        0xE4, 0xE4, 0x00}));
                     EXPECT_EQ(s.switchingTimes[5], 0x15);
                 }},
        Case{.name = "SummerJson",
             .arguments = onCom2({"summer", "on", "--verify", "--format", "json"}),
             .out = kSummerJson,
             .normalize = stable},
        Case{.name = "SetClockJsonLines",
             .arguments = onCom2({"set-clock", "--at", "2021-03-04 05:06:07", "--format", "jsonl"}),
             .out = kSetClockJsonLine,
             .normalize = stable},
        Case{.name = "ClearCsv",
             .arguments = onCom2({"clear", "--yes", "--verify", "--format", "CSV"}),
             .out = kWriteCsvHeader + QStringLiteral("1,T,COM2,,D,true,clear,C3 22,true,true,,,\n"),
             .normalize = stable},
        Case{.name = "HelpOfJournal",
             .arguments = {"help", "journal"},
             .out = QStringLiteral("Usage: vendrilctl journal"),
             .normalize = [](QString text) { return text.left(25); }},
        Case{.name = "OptionsBeforeJournal",
             .arguments = {"--format", "json", "journal", "--last", "1"},
             .out = QStringLiteral("[\n]\n")},
        // A dry run prints the bytes the main window sends for the same input.
        Case{.name = "DryRunSetClock",
             .arguments = onCom2({"set-clock", "--at", "2009-10-21 15:30:45", "--dry-run"}),
             .out = hexLine(meter::setClockCommand({2009, 10, 21, 3, 15, 30, 45})),
             .sendsNothing = true},
        Case{.name = "DryRunSummer",
             .arguments = onCom2({"summer", "on", "--dry-run"}),
             .out = hexLine(meter::summerTimeCommand(true)),
             .sendsNothing = true},
        Case{.name = "DryRunClear",
             .arguments = onCom2({"clear", "--yes", "--dry-run"}),
             .out = hexLine(meter::clearCommand()),
             .sendsNothing = true},
        Case{
            .name = "DryRunSchedule",
            .arguments = onCom2({"write-schedule", "--times", "07:00,10:30,19:00,23:59", "--days",
                                 "T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,T1-T2-T3-T4,"
                                 "T4-T3-T2-T1,T1-T1-T1-T1",
                                 "--dry-run"}),
            .out = hexLine(meter::writeScheduleCommand(record(
                sim::testing::kKnownReadings.switchingTimes, sim::testing::knownMeter().dayBytes))),
            .sendsNothing = true}),
    [](const auto& info) { return std::string(info.param.name); });

// Several ports, each its write's record in the order given: one meter that holds what was
// written, one that takes writes and keeps its state, one port that does not open.
// A field with a carriage return is quoted, as in the journal's CSV: a sheet that splits lines
// on \r would otherwise cut the record in two.
TEST_F(CtlFixture, CsvQuotesAFieldWithACarriageReturn)
{
    // The carriage return sits in the device's name, which the program repeats in its output.
    // Nothing exists at that path, so the run fails, but the row for the port is printed all the
    // same.
    const QString device = dataRoot.filePath(QStringLiteral("no\rsuch"));
    const RunResult result = runCtl({QStringLiteral("read"), QStringLiteral("--device"), device,
                                     QStringLiteral("--format"), QStringLiteral("csv")});
    // The failure is expected; the test is about the row that reports it.
    EXPECT_EQ(result.status, PortFailed) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QLatin1Char('"') + device + QLatin1Char('"')))
        << result.out.toStdString();
}

TEST_F(CtlFixture, WriteRecordsOfSeveralPortsInTheirOrder)
{
    std::string error;
    const auto second = sim::testing::startOnCom(3, sim::testing::knownMeterAt9600(), &error);
    ASSERT_TRUE(second) << error;
    sim::Faults faults;
    faults.ignoresWrites = true;
    second->setFaults(faults);
    const QString missing = dataRoot.filePath(QStringLiteral("no-such-tty"));
    ASSERT_TRUE(QFile::link(missing, sim::testing::comPath(4)));
    const QStringList arguments{"summer", "off", "--verify", "--com", "3,2,4", "--speed", "9600"};
    // The message of a port that did not open is the system's own.
    const auto golden = [](QString text) {
        return stable(text).replace(QRegularExpression(QStringLiteral("did not open: [^\"\n]*")),
                                    QStringLiteral("did not open: M"));
    };

    const RunResult json = runCtl(arguments + QStringList{"--format", "json"});
    EXPECT_EQ(json.status, Differs) << json.err.toStdString();
    EXPECT_EQ(golden(json.out), QStringLiteral(R"json([
    {
        "schema": 1,
        "time": "T",
        "port": "COM3",
        "meter": null,
        "device": "D",
        "ok": false,
        "error": {
            "code": "verify-difference",
            "message": "the meter does not hold what was written: summer_time (meter on, expected off)"
        },
        "command": "summer",
        "bytes": "4A 00",
        "sent": true,
        "verified": false,
        "differences": [
            {
                "field": "summer_time",
                "meter": "on",
                "expected": "off"
            }
        ]
    },
    {
        "schema": 1,
        "time": "T",
        "port": "COM2",
        "meter": null,
        "device": "D",
        "ok": true,
        "command": "summer",
        "bytes": "4A 00",
        "sent": true,
        "verified": true,
        "differences": []
    },
    {
        "schema": 1,
        "time": "T",
        "port": "COM4",
        "meter": null,
        "device": "D",
        "ok": false,
        "error": {
            "code": "port-not-opened",
            "message": "the port did not open: M"
        },
        "command": "summer",
        "bytes": "4A 00",
        "sent": false,
        "verified": null,
        "differences": []
    }
]
)json"));

    const RunResult lines = runCtl(arguments + QStringList{"--format", "jsonl"});
    EXPECT_EQ(
        golden(lines.out),
        QStringLiteral(
            R"j({"schema":1,"time":"T","port":"COM3","meter":null,"device":"D","ok":false,"error":{"code":)j"
            R"j("verify-difference","message":"the meter does not hold what was written: )j"
            R"j(summer_time (meter on, expected off)"},"command":"summer","bytes":"4A 00",)j"
            R"j("sent":true,"verified":false,"differences":[{"field":"summer_time","meter":)j"
            R"j("on","expected":"off"}]})j"
            "\n"
            R"j({"schema":1,"time":"T","port":"COM2","meter":null,"device":"D","ok":true,"command":)j"
            R"j("summer","bytes":"4A 00","sent":true,"verified":true,"differences":[]})j"
            "\n"
            R"j({"schema":1,"time":"T","port":"COM4","meter":null,"device":"D","ok":false,"error":{"code":)j"
            R"j("port-not-opened","message":"the port did not open: M"},"command":"summer",)j"
            R"j("bytes":"4A 00","sent":false,"verified":null,"differences":[]})j"
            "\n"));

    const RunResult csv = runCtl(arguments + QStringList{"--format", "csv"});
    EXPECT_EQ(golden(csv.out),
              kWriteCsvHeader +
                  QStringLiteral("1,T,COM3,,D,false,summer,4A 00,true,false,"
                                 "\"summer_time (meter on, expected off)\",verify-difference,"
                                 "\"the meter does not hold what was written: summer_time (meter "
                                 "on, expected off)\"\n"
                                 "1,T,COM2,,D,true,summer,4A 00,true,true,,,\n"
                                 "1,T,COM4,,D,false,summer,4A 00,false,,,port-not-opened,"
                                 "the port did not open: M\n"));
    second->stop();
}

// What `read --format json` prints is what `write-schedule --from` takes: a schedule saved
// from one meter goes back whole.
TEST_F(CtlFixture, ScheduleSavedByReadIsWrittenBackFromTheFile)
{
    // The file is made from the program's real output, so the test fails if the format printed by
    // read and the one taken by --from drift apart.
    const RunResult reading = runCtl(onCom2({"read", "--format", "json"}));
    ASSERT_EQ(reading.status, Done) << reading.err.toStdString();
    QFile saved(dataRoot.filePath(QStringLiteral("reading.json")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(reading.out.toUtf8());
    saved.close();
    // A copy of the state before anything is written, to compare with at the end.
    const sim::MeterState known = simulator->state();
    // Overwrites the schedule first, so that writing the saved one back has something to undo.
    ASSERT_EQ(runCtl(onCom2({"write-schedule", "--preset", "1"})).status, Done);
    // If the preset happened to equal the known schedule, the comparisons at the end would prove
    // nothing, so the test stops here in that case.
    ASSERT_NE(simulator->state().dayBytes, known.dayBytes);

    // The path is known only at run time, so it is joined to the fixed arguments as a list of its
    // own.
    const RunResult written = runCtl(onCom2({"write-schedule", "--verify"}) +
                                     QStringList{QStringLiteral("--from"), saved.fileName()});
    EXPECT_EQ(written.status, Done) << written.err.toStdString();
    // Days and times are both compared with the copy, because the file has to carry the two parts
    // of the schedule.
    EXPECT_EQ(simulator->state().dayBytes, known.dayBytes);
    EXPECT_EQ(simulator->state().switchingTimes, known.switchingTimes);
}

} // namespace
} // namespace ctl::testing
