#include "ctl/exit_status.h"
#include "ctl/openmetrics_output.h"
#include "ctl_fixture.h"
#include "host/tests/case_name.h"
#include "meter/tests/qstring_printer.h"

#include <QFile>
#include <QRegularExpression>

// `read` and `clock` with --format openmetrics against the simulated meter, byte for byte, and
// the quoting of a label's value.
namespace ctl::testing {
namespace {

const QString kUpHead = QStringLiteral(
    "# HELP vendril_up Whether the meter answered: 1, or 0 when it did not (vendrilctl's records "
    "and the operation journal say why).\n"
    "# TYPE vendril_up gauge\n");

const QString kEnergyHead = QStringLiteral(
    "# HELP vendril_energy_kwh Energy counted by a tariff register of the meter, in kWh.\n"
    "# TYPE vendril_energy_kwh counter\n"
    "# UNIT vendril_energy_kwh kwh\n");

const QString kCom2Energy = QStringLiteral(
    "vendril_energy_kwh_total{port=\"COM2\",meter=\"\",tariff=\"t1\"} 1000.01\n"
    "vendril_energy_kwh_total{port=\"COM2\",meter=\"\",tariff=\"t2\"} 2000.00\n"
    "vendril_energy_kwh_total{port=\"COM2\",meter=\"\",tariff=\"t3\"} 0.00\n"
    "vendril_energy_kwh_total{port=\"COM2\",meter=\"\",tariff=\"t4\"} 99999999.99\n");

const QString kTotalHead = QStringLiteral(
    "# HELP vendril_energy_all_tariffs_kwh Energy counted by the meter's total register, all "
    "tariffs together, in kWh.\n"
    "# TYPE vendril_energy_all_tariffs_kwh counter\n"
    "# UNIT vendril_energy_all_tariffs_kwh kwh\n");

const QString kCom2Total =
    QStringLiteral("vendril_energy_all_tariffs_kwh_total{port=\"COM2\",meter=\"\"} 123456.70\n");

const QString kCom2Up = QStringLiteral("vendril_up{port=\"COM2\",meter=\"\"} 1\n");

const QString kEnd = QStringLiteral("# EOF\n");

const QString kReadMetrics =
    kUpHead + kCom2Up + kEnergyHead + kCom2Energy + kTotalHead + kCom2Total + kEnd;

const QString kClockMetrics =
    kUpHead + kCom2Up +
    QStringLiteral("# HELP vendril_clock_drift_seconds The meter's clock minus this machine's, "
                   "in whole seconds.\n"
                   "# TYPE vendril_clock_drift_seconds gauge\n"
                   "# UNIT vendril_clock_drift_seconds seconds\n"
                   "vendril_clock_drift_seconds{port=\"COM2\",meter=\"\"} D\n") +
    kEnd;

// The known meter's clock is years behind, by as much as the run's moment makes it.
QString driftless(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("(?m)(^vendril_clock_drift_seconds\\{"
                                                          "[^}]*\\}) -?\\d+$")),
                        QStringLiteral("\\1 D"));
}

TEST_F(CtlFixture, ReadAsOpenMetrics)
{
    const RunResult result = runCtl(onCom2({"read", "--format", "openmetrics"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(result.out, kReadMetrics);
}

TEST_F(CtlFixture, ClockAsOpenMetrics)
{
    const RunResult result = runCtl(onCom2({"clock", "--format", "OpenMetrics"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(driftless(result.out), kClockMetrics);
}

// A named meter is its samples' meter label, whose value is quoted as any label's.
TEST_F(CtlFixture, ANamedMeterIsTheMeterLabel)
{
    const RunResult result = runCtl(onCom2({"read", "--format", "openmetrics", "--meter", "A-17"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(result.out,
              QString(kReadMetrics)
                  .replace(QStringLiteral("meter=\"\""), QStringLiteral("meter=\"A-17\"")));
    EXPECT_EQ(result.out.count(QStringLiteral("meter=\"A-17\"")), 6);
}

// A port that fails shows as 0 and has no other sample.
TEST_F(CtlFixture, AFailingPortIsDownInTheMetrics)
{
    ASSERT_TRUE(QFile::link(dataRoot.filePath(QStringLiteral("gone")), sim::testing::comPath(4)));
    const RunResult result =
        runCtl(words({"read", "--com", "2,4", "--speed", "9600", "--format", "openmetrics"}));
    EXPECT_EQ(result.status, PortFailed) << result.err.toStdString();
    EXPECT_EQ(result.out, kUpHead + kCom2Up +
                              QStringLiteral("vendril_up{port=\"COM4\",meter=\"\"} 0\n") +
                              kEnergyHead + kCom2Energy + kTotalHead + kCom2Total + kEnd);
}

// Each round is a whole exposition, so that each can replace the file a collector reads.
TEST_F(CtlFixture, EachRoundIsAWholeExposition)
{
    const RunResult result =
        runCtl(onCom2({"read", "--every", "200ms", "--count", "2", "--format", "openmetrics"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(result.out, kReadMetrics + kReadMetrics);
}

// Formats that hold no readings are not offered to the commands that print none.
TEST_F(CtlFixture, OnlyReadingsTakeOpenMetrics)
{
    const RunResult result = runCtl(onCom2({"summer", "on", "--format", "openmetrics"}));
    EXPECT_EQ(result.status, BadInput);
    EXPECT_EQ(result.err.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("vendrilctl: --format «openmetrics»: the formats are text, json, "
                             "jsonl and csv"));
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
    const RunResult reading = runCtl(onCom2({"read", "--format", "prometheus"}));
    EXPECT_EQ(reading.err.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("vendrilctl: --format «prometheus»: the formats are text, json, "
                             "jsonl, csv and openmetrics"));
}

struct LabelCase {
    const char* name;
    const char* text;
    const char* quoted;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class MetricLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MetricLabel, IsEscapedAsTheExpositionQuotesIt)
{
    EXPECT_EQ(labelValue(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().quoted));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MetricLabel,
    ::testing::Values(LabelCase{"Plain", "COM2", "COM2"},
                      LabelCase{"Backslash", R"(C:\dev\com2)", R"(C:\\dev\\com2)"},
                      LabelCase{"DoubleQuote", R"(/dev/"meter")", R"(/dev/\"meter\")"},
                      LabelCase{"LineFeed", "/dev/a\nb", R"(/dev/a\nb)"},
                      LabelCase{"EscapeAlreadyWritten", R"(a\n)", R"(a\\n)"},
                      LabelCase{"Cyrillic", "/dev/счётчик", "/dev/счётчик"},
                      LabelCase{"Empty", "", ""}),
    [](const auto& info) { return host::testing::caseName(info.param.name); });

// A device given by its path is the port's label, quoted.
TEST_F(CtlFixture, ADevicePathIsQuotedInItsLabel)
{
    const QString device = dataRoot.filePath(QStringLiteral("no\"such"));
    const RunResult result = runCtl({QStringLiteral("clock"), QStringLiteral("--device"), device,
                                     QStringLiteral("--format"), QStringLiteral("openmetrics")});
    EXPECT_EQ(result.status, PortFailed) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("vendril_up{port=\"%1\",meter=\"\"} 0\n")
                                        .arg(dataRoot.filePath(QStringLiteral("no\\\"such")))))
        << result.out.toStdString();
}

} // namespace
} // namespace ctl::testing
