#include "ctl/exit_status.h"
#include "ctl_fixture.h"
#include "host/tests/case_name.h"
#include "meter/tests/qstring_printer.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <chrono>
#include <cstdint>
#include <cstdlib>

// set-clock --now --if-drift-over against the simulated meter: a clock within the limit is only
// read, one over it is set and read back, and each port's record gives the drift before and
// after. Also the drift of each round of `clock --every`.
namespace ctl::testing {
namespace {

constexpr std::uint8_t kClockRead = 0xA5;
constexpr std::uint8_t kClockWrite = 0xC6;

std::uint8_t bcd(int value)
{
    return static_cast<std::uint8_t>((value / 10) << 4 | value % 10);
}

// Sets the meter's clock `offset` seconds ahead of this machine's local time (behind when
// negative).
void setMeterClock(sim::Simulator& meter, int offset)
{
    sim::MeterState state = meter.state();
    const auto now = std::chrono::system_clock::now();
    const QDateTime shown =
        QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count())
            .addSecs(offset);
    const QDate date = shown.date();
    const QTime time = shown.time();
    state.clock.setBytes = {bcd(date.year() % 100), bcd(date.month()),
                            bcd(date.day()),        static_cast<std::uint8_t>(date.dayOfWeek()),
                            bcd(time.hour()),       bcd(time.minute()),
                            bcd(time.second())};
    state.clock.setAt = now;
    meter.setState(state);
}

// The meter shows whole seconds and is read while this machine's second runs on: a drift is
// known to a second.
bool nearly(const QJsonValue& drift, int seconds)
{
    return drift.isDouble() && std::abs(drift.toInteger() - seconds) <= 1;
}

QJsonObject onlyRecord(const QString& out)
{
    const QJsonArray records = QJsonDocument::fromJson(out.toUtf8()).array();
    return records.size() == 1 ? records.first().toObject() : QJsonObject();
}

struct DriftCase {
    const char* name;
    int offset; // the meter's clock minus this machine's, in seconds
    const char* limit;
    bool set;
};

void PrintTo(const DriftCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockCorrection : public CtlFixture, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(ClockCorrection, SetsOnlyAClockOverTheLimit)
{
    const DriftCase& c = GetParam();
    setMeterClock(*simulator, c.offset);
    const sim::MeterClock before = simulator->state().clock;
    simulator->clearReceived();

    const RunResult result =
        runCtl(onCom2({"set-clock", "--now", "--if-drift-over", c.limit, "--format", "json"}));

    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    const QJsonObject record = onlyRecord(result.out);
    ASSERT_FALSE(record.isEmpty()) << result.out.toStdString();
    EXPECT_TRUE(record[QStringLiteral("ok")].toBool());
    EXPECT_EQ(record[QStringLiteral("left")].toBool(), !c.set);
    EXPECT_EQ(record[QStringLiteral("sent")].toBool(), c.set);
    EXPECT_TRUE(nearly(record[QStringLiteral("drift_before_s")], c.offset))
        << result.out.toStdString();
    std::vector<std::uint8_t> heard;
    if (c.set) {
        EXPECT_TRUE(record[QStringLiteral("verified")].toBool());
        EXPECT_TRUE(nearly(record[QStringLiteral("drift_after_s")], 0)) << result.out.toStdString();
        // The clock read, the clock block, the read-back.
        ASSERT_TRUE(sim::testing::heardOnly(*simulator, 1 + 8 + 1, &heard));
        EXPECT_EQ(heard[0], kClockRead);
        EXPECT_EQ(heard[1], kClockWrite);
        EXPECT_EQ(heard[9], kClockRead);
    } else {
        EXPECT_TRUE(record[QStringLiteral("verified")].isNull());
        EXPECT_TRUE(record[QStringLiteral("drift_after_s")].isNull());
        EXPECT_TRUE(record[QStringLiteral("bytes")].isNull());
        // The clock read, and no block after it.
        ASSERT_TRUE(sim::testing::heardOnly(*simulator, 1, &heard));
        EXPECT_EQ(heard[0], kClockRead);
        EXPECT_EQ(simulator->state().clock, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockCorrection,
    ::testing::Values(DriftCase{"AheadWithinTheLimitIsLeft", 3, "30s", false},
                      DriftCase{"BehindWithinTheLimitIsLeft", -3, "30s", false},
                      DriftCase{"AheadOverTheLimitIsSet", 120, "30s", true},
                      DriftCase{"BehindOverTheLimitIsSet", -120, "1m", true},
                      DriftCase{"ALimitUnderASecondSetsAnyDrift", 3, "500ms", true}),
    [](const auto& info) { return host::testing::caseName(info.param.name); });

// The drift and the clock block's bytes depend on the moment of the run.
QString golden(QString text)
{
    static const std::pair<QRegularExpression, QString> rules[] = {
        {QRegularExpression(QStringLiteral("\"time\": ?\"\\d{4}-[^\"]*\"")), "\"time\": \"T\""},
        {QRegularExpression(QStringLiteral("\"device\": ?\"[^\"]*\"")), "\"device\": \"D\""},
        {QRegularExpression(QStringLiteral("(\"drift_(before|after)_s\": ?)-?\\d+")), "\\1S"},
        {QRegularExpression(QStringLiteral("C6( [0-9A-F]{2}){7}")), "C6 B"},
        {QRegularExpression(QStringLiteral("(?m)^1,[^,]*,(COM\\d),([^,]*),[^,]*,")),
         "1,T,\\1,\\2,D,"},
        {QRegularExpression(QStringLiteral("(?m),-?\\d+,(-?\\d*),(true|false),,$")),
         ",S,\\1,\\2,,"},
        {QRegularExpression(QStringLiteral("(?m),S,-?\\d+,")), ",S,S,"},
        {QRegularExpression(QStringLiteral("drift -?\\d+ s")), "drift S"},
        {QRegularExpression(QStringLiteral(", -?\\d+ s after")), ", S after"},
    };
    for (const auto& [pattern, replacement] : rules)
        text.replace(pattern, replacement);
    return text;
}

// COM2's clock is within the limit and left, COM3's is over it and set.
class LeftAndSet : public CtlFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CtlFixture::SetUp());
        std::string error;
        second = sim::testing::startOnCom(3, sim::testing::knownMeterAt9600(), &error);
        ASSERT_TRUE(second) << error;
    }
    void TearDown() override
    {
        if (second)
            second->stop();
        CtlFixture::TearDown();
    }

    RunResult run(const char* format)
    {
        setMeterClock(*simulator, 2);
        setMeterClock(*second, -600);
        return runCtl(words({"set-clock", "--now", "--if-drift-over", "30s", "--com", "2,3",
                             "--speed", "9600", "--format", format}));
    }

    std::unique_ptr<sim::Simulator> second;
};

TEST_F(LeftAndSet, RecordsInText)
{
    const RunResult result = run("text");
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(golden(result.out),
              QStringLiteral("COM2: left as it is: drift S, within 30 s\n"
                             "COM3: set and verified: drift S before, S after\n"));
}

TEST_F(LeftAndSet, RecordsInJson)
{
    const RunResult result = run("json");
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(golden(result.out), QStringLiteral(R"json([
    {
        "schema": 1,
        "time": "T",
        "port": "COM2",
        "meter": null,
        "device": "D",
        "ok": true,
        "command": "set-clock",
        "bytes": null,
        "sent": false,
        "verified": null,
        "differences": [],
        "drift_before_s": S,
        "drift_after_s": null,
        "left": true
    },
    {
        "schema": 1,
        "time": "T",
        "port": "COM3",
        "meter": null,
        "device": "D",
        "ok": true,
        "command": "set-clock",
        "bytes": "C6 B",
        "sent": true,
        "verified": true,
        "differences": [],
        "drift_before_s": S,
        "drift_after_s": S,
        "left": false
    }
]
)json"));
}

TEST_F(LeftAndSet, RecordsInCsv)
{
    const RunResult result = run("csv");
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(
        golden(result.out),
        QStringLiteral("schema,time,port,meter,device,ok,command,bytes,sent,verified,differences,"
                       "drift_before_s,drift_after_s,left,error.code,error.message\n"
                       "1,T,COM2,,D,true,set-clock,,false,,,S,,true,,\n"
                       "1,T,COM3,,D,true,set-clock,C6 B,true,true,,S,S,false,,\n"));
}

struct BadLimit {
    const char* name;
    QStringList arguments;
    const char* error;
};

void PrintTo(const BadLimit& c, std::ostream* os)
{
    *os << c.name;
}

class DriftLimitInput : public CtlFixture, public ::testing::WithParamInterface<BadLimit> {};

// Bad input as any other: exit 1, the fault and the hint on standard error, nothing sent.
TEST_P(DriftLimitInput, IsRefusedBeforeThePortOpens)
{
    const RunResult result = runCtl(GetParam().arguments);
    EXPECT_EQ(result.status, BadInput);
    EXPECT_EQ(result.err, QStringLiteral("vendrilctl: %1\nRun \"vendrilctl set-clock --help\" for "
                                         "usage.\n")
                              .arg(QString::fromUtf8(GetParam().error)));
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriftLimitInput,
    ::testing::Values(
        BadLimit{"WithoutNow", onCom2({"set-clock", "--if-drift-over", "30s"}),
                 "--if-drift-over goes with --now"},
        BadLimit{"WithAt",
                 onCom2({"set-clock", "--at", "2021-03-04 05:06:07", "--if-drift-over", "30s"}),
                 "--if-drift-over goes with --now"},
        BadLimit{"NoUnit", onCom2({"set-clock", "--now", "--if-drift-over", "30"}),
                 "--if-drift-over «30»: give a time such as 500ms, 30s, 15m or 1h, at least 100ms"},
        BadLimit{"UnderTheShortest", onCom2({"set-clock", "--now", "--if-drift-over", "50ms"}),
                 "--if-drift-over «50ms»: give a time such as 500ms, 30s, 15m or 1h, at least "
                 "100ms"}),
    [](const auto& info) { return host::testing::caseName(info.param.name); });

// The clock switch is checked before the meter is asked anything, the clock reading included.
TEST_F(CtlFixture, DriftLimitIsRefusedByTheClockSwitchBeforeAnyReading)
{
    writeSettingsFile(2, 1, 1);
    const RunResult result =
        runCtl(onCom2({"set-clock", "--now", "--if-drift-over", "30s", "--format", "jsonl"}));
    EXPECT_EQ(result.status, NotPermitted) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("set-clock refused")))
        << result.err.toStdString();
    const QJsonObject record = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(record[QStringLiteral("error")][QStringLiteral("code")].toString(),
              QStringLiteral("refused"));
    EXPECT_FALSE(record[QStringLiteral("left")].toBool());
    EXPECT_TRUE(record[QStringLiteral("drift_before_s")].isNull());
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

// A clock that cannot be read is not set: the port fails with the reading's error.
TEST_F(CtlFixture, AClockThatDoesNotAnswerIsNotSet)
{
    sim::Faults faults;
    faults.silent = true;
    simulator->setFaults(faults);
    simulator->clearReceived();
    const RunResult result =
        runCtl(onCom2({"set-clock", "--now", "--if-drift-over", "30s", "--format", "json"}));
    EXPECT_EQ(result.status, NoReply) << result.err.toStdString();
    const QJsonObject record = onlyRecord(result.out);
    EXPECT_EQ(record[QStringLiteral("error")][QStringLiteral("code")].toString(),
              QStringLiteral("no-reply"))
        << result.out.toStdString();
    EXPECT_FALSE(record[QStringLiteral("sent")].toBool());
    EXPECT_FALSE(record[QStringLiteral("left")].toBool());
    EXPECT_TRUE(record[QStringLiteral("drift_before_s")].isNull());
    std::vector<std::uint8_t> heard;
    ASSERT_TRUE(sim::testing::heardOnly(*simulator, 1, &heard));
    EXPECT_EQ(heard[0], kClockRead);
}

struct JournalCase {
    const char* name;
    const char* mode;
};

void PrintTo(const JournalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockCorrectionJournal : public CtlFixture,
                               public ::testing::WithParamInterface<JournalCase> {
protected:
    QJsonArray journalSince(qsizetype first)
    {
        const RunResult result = runCtl(words({"journal", "--format", "json"}));
        EXPECT_EQ(result.status, Done) << result.err.toStdString();
        const QJsonArray all = QJsonDocument::fromJson(result.out.toUtf8()).array();
        QJsonArray records;
        for (qsizetype i = first; i < all.size(); ++i)
            records.append(all[i]);
        return records;
    }

    RunResult correct()
    {
        return runCtl(
            onCom2({"set-clock", "--now", "--if-drift-over", "30s", "--journal", GetParam().mode}));
    }
};

QStringList commandsOf(const QJsonArray& records)
{
    QStringList commands;
    for (const QJsonValue& r : records)
        commands.append(r[QStringLiteral("command")].toString() + QLatin1Char(' ') +
                        r[QStringLiteral("outcome")].toString());
    return commands;
}

// A clock left as it is leaves its reading, and no pending record of a write when the run
// demanded one; a clock set leaves the time written with the drift before and after.
TEST_P(ClockCorrectionJournal, HoldsTheReadingOfAClockLeftAndTheDriftsOfOneSet)
{
    setMeterClock(*simulator, 4);
    ASSERT_EQ(correct().status, Done);
    const QJsonArray left = journalSince(0);
    ASSERT_EQ(commandsOf(left), words({"clock ok"}));
    EXPECT_TRUE(nearly(left[0][QStringLiteral("values")][QStringLiteral("drift_s")], 4));

    setMeterClock(*simulator, -300);
    ASSERT_EQ(correct().status, Done);
    const QJsonArray set = journalSince(1);
    ASSERT_EQ(commandsOf(set), words({"clock ok", "set-clock ok", "clock ok"}));
    const QJsonObject written = set[1][QStringLiteral("values")].toObject();
    EXPECT_TRUE(written[QStringLiteral("clock")][QStringLiteral("time")].isString());
    EXPECT_TRUE(nearly(written[QStringLiteral("drift_before_s")], -300));
    EXPECT_TRUE(nearly(written[QStringLiteral("drift_after_s")], 0));
    EXPECT_EQ(set[2][QStringLiteral("verifies")], set[1][QStringLiteral("id")]);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClockCorrectionJournal,
                         ::testing::Values(JournalCase{"BestEffort", "best-effort"},
                                           JournalCase{"Required", "required"}),
                         [](const auto& info) { return host::testing::caseName(info.param.name); });

// Each round of `clock --every` gives the drift its own reading found.
TEST_F(CtlFixture, EachClockRoundGivesItsDrift)
{
    setMeterClock(*simulator, 7);
    const RunResult result =
        runCtl(onCom2({"clock", "--every", "200ms", "--count", "2", "--format", "jsonl"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << result.out.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(nearly(QJsonDocument::fromJson(line.toUtf8())[QStringLiteral("drift_s")], 7))
            << line.toStdString();
}

} // namespace
} // namespace ctl::testing
