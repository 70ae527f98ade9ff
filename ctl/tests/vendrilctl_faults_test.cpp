#include "ctl/clock_send.h"
#include "ctl/exit_status.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"
#include "platform/port_holder.h"
#include "platform/testing/file_kinds.h"
#include "tariff/schedule_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSerialPort>

#include <functional>
#include <memory>

// What goes wrong: a meter that ignores writes, commands switched off in the settings file,
// ports that fail, bad input, and the timing of the clock.
namespace ctl::testing {
namespace {

using namespace std::chrono_literals;

struct NamedCase {
    const char* name;
    QStringList arguments;
    // Texts the messages on standard error must hold.
    QStringList mentions;
};

void PrintTo(const NamedCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<NamedCase>& info)
{
    return info.param.name;
}

// --verify against a meter that takes writes without applying them: exit 4 and the fields.
class CtlIgnoredWrite : public CtlFixture, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(CtlIgnoredWrite, IsFoundByVerifyAndNamesTheFields)
{
    sim::Faults faults;
    faults.ignoresWrites = true;
    simulator->setFaults(faults);
    const sim::MeterState before = simulator->state();

    const RunResult result = runCtl(GetParam().arguments);
    EXPECT_EQ(result.status, Differs);
    for (const QString& mention : GetParam().mentions)
        EXPECT_TRUE(result.err.contains(mention)) << result.err.toStdString();
    EXPECT_EQ(simulator->state(), before);
    EXPECT_FALSE(simulator->receivedBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CtlIgnoredWrite,
    ::testing::Values(
        NamedCase{"SetClock", onCom2({"set-clock", "--at", "2021-03-04 05:06:07", "--verify"}),
                  words({"date (meter 2009-10-21, expected 2021-03-04)", "time (meter 15:30:"})},
        NamedCase{"Summer", onCom2({"summer", "off", "--verify"}),
                  words({"summer_time (meter on, expected off)"})},
        NamedCase{"Clear", onCom2({"clear", "--yes", "--verify"}),
                  words({"total (meter 123456.7, expected 0)", "t4 (meter 99999999.99"})},
        NamedCase{
            "Schedule", onCom2({"write-schedule", "--preset", "1", "--verify"}),
            words({"time2 (meter 10:30, expected 09:00)",
                   "MON (meter T1-T2-T3-T4, expected T1-T1-T1-T1)", "SAT (meter T4-T3-T2-T1"})}),
    caseName);

// A writing command switched off in the GUI's settings panel: exit 5, the setting named, and
// not a byte on the wire.
class CtlSwitchedOff : public CtlFixture, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(CtlSwitchedOff, IsRefusedBeforeThePortOpens)
{
    writeSettingsFile(2, 2, 2);
    const RunResult result = runCtl(GetParam().arguments);
    EXPECT_EQ(result.status, NotPermitted);
    for (const QString& mention : GetParam().mentions)
        EXPECT_TRUE(result.err.contains(mention)) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

INSTANTIATE_TEST_SUITE_P(Commands, CtlSwitchedOff,
                         ::testing::Values(NamedCase{"SetClock", onCom2({"set-clock", "--now"}),
                                                     words({"«Изменение даты» is off"})},
                                           NamedCase{"Schedule",
                                                     onCom2({"write-schedule", "--preset", "4"}),
                                                     words({"«Изменение Тарифов» is off"})},
                                           NamedCase{"Clear", onCom2({"clear", "--yes"}),
                                                     words({"«Обнуление» is off"})}),
                         caseName);

// A refused write reads none of its input: --from a pipe no one ever writes to is refused at
// once, as any switched-off write is.
TEST_F(CtlFixture, ScheduleFromAPipeIsRefusedWithoutReadingIt)
{
    writeSettingsFile(1, 2, 1);
    const QString pipe = dataRoot.filePath(QStringLiteral("reading.pipe"));
    ASSERT_TRUE(platform::testing::make(platform::testing::Standing::Fifo, pipe, {}));
    bool blocked = false;
    const RunResult result = platform::testing::runReleasingPipes(
        pipe,
        [&] {
            return runCtl(onCom2(
                {"write-schedule", "--from", pipe.toUtf8().constData(), "--format", "json"}));
        },
        &blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(result.status, NotPermitted);
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("write-schedule refused: «Изменение Тарифов» is off in the settings file")))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("\"code\": \"refused\"")))
        << result.out.toStdString();
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

TEST_F(CtlFixture, SettingsFileThatCannotBeReadSwitchesWritingOffAndIsNotCreated)
{
    const QString path = shell::settingsFilePath(shell::settingsLayout());
    ASSERT_TRUE(QFile::remove(path));
    const RunResult result = runCtl(onCom2({"clear", "--yes"}));
    EXPECT_EQ(result.status, NotPermitted);
    EXPECT_TRUE(result.err.contains(QStringLiteral("cannot be read, so «Обнуление» counts as off")))
        << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // Reading and the summer-time switch need no permission, as in the main window.
    EXPECT_EQ(runCtl(onCom2({"summer", "on"})).status, Done);
    EXPECT_EQ(runCtl(onCom2({"read"})).status, Done);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CtlFixture, ThreePortsOneMissingGiveARowEachAndTheWorstStatus)
{
    ASSERT_TRUE(
        QFile::link(QString::fromStdString(simulator->slavePath()), sim::testing::comPath(1)));
    const QString missing = dataRoot.filePath(QStringLiteral("no-such-tty"));
    ASSERT_TRUE(QFile::link(missing, sim::testing::comPath(3)));

    // COM1 and COM2 lead to the same meter, which cannot answer two ports at once.
    const RunResult result = runCtl(words({"read", "--com", "1,3", "--com", "2", "--speed", "9600",
                                           "--format", "csv", "--jobs", "1"}));
    EXPECT_EQ(result.status, PortFailed);
    const QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4) << result.out.toStdString();
    const auto field = [&](int row, int column) {
        return rows[row].split(QLatin1Char(','))[column];
    };
    EXPECT_EQ(field(1, 2), QStringLiteral("COM1"));
    EXPECT_EQ(field(1, 3), QString());
    EXPECT_EQ(field(1, 5), QStringLiteral("true"));
    EXPECT_EQ(field(1, 6), QStringLiteral("123456.70"));
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",T1-T1-T1-T1,,")));
    EXPECT_EQ(field(2, 2), QStringLiteral("COM3"));
    EXPECT_EQ(field(2, 4), missing);
    EXPECT_EQ(field(2, 5), QStringLiteral("false"));
    EXPECT_TRUE(rows[2].contains(QString(16, QLatin1Char(',')) +
                                 QStringLiteral("port-not-opened,the port did not open: ")))
        << rows[2].toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral("no such device")));
    EXPECT_EQ(field(3, 2), QStringLiteral("COM2"));
    EXPECT_TRUE(result.err.contains(QStringLiteral("COM3 (") + missing))
        << result.err.toStdString();
}

// A range of ports runs on each in turn.
TEST_F(CtlFixture, ARangeOfPortsRunsOnEach)
{
    const RunResult result =
        runCtl(words({"clock", "--com", "2-3", "--speed", "9600", "--format", "jsonl"}));
    EXPECT_EQ(result.status, PortFailed);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << result.out.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"port\":\"COM2\",")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"ok\":true")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"port\":\"COM3\",")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"code\":\"port-not-opened\"")));
}

// Each fault of the line comes out as its code in the record of its port, one record a line,
// with a message in vendrilctl's own words.
TEST_F(CtlFixture, EachFaultIsARecordWithItsCode)
{
    struct FaultCase {
        const char* code;
        std::function<void(sim::Faults&)> fault;
        QStringList arguments;
        const char* mention;
        // Something kept for the run, such as a port held open.
        std::function<std::shared_ptr<void>()> hold = {};
    };
    const auto holdPort = [this]() -> std::shared_ptr<void> {
        auto port = std::make_shared<QSerialPort>(QString::fromStdString(simulator->slavePath()));
        EXPECT_TRUE(port->open(QIODevice::ReadWrite)) << port->errorString().toStdString();
        return port;
    };
    const FaultCase cases[] = {
        {"no-reply", [](sim::Faults& f) { f.silent = true; }, onCom2({"clock"}),
         "no reply (the meter may run at another line speed: vendrilctl probe finds it)"},
        {"short-reply", [](sim::Faults& f) { f.shortReplyBytes = 5; }, onCom2({"clock"}),
         "the reply broke off: 5 of 7 bytes came"},
        {"short-reply", [](sim::Faults& f) { f.shortReplyBytes = 60; }, onCom2({"read"}),
         "the reply broke off: 60 of 64 bytes came"},
        {"port-not-opened", [](sim::Faults&) {}, words({"read", "--device", "/no/such/tty"}),
         "the port did not open: /no/such/tty: no such device ("},
        {"port-busy", [](sim::Faults&) {}, onCom2({"clock"}), "the port is busy: COM2 (", holdPort},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.mention);
        sim::Faults faults;
        c.fault(faults);
        simulator->setFaults(faults);
        const std::shared_ptr<void> held = c.hold ? c.hold() : nullptr;
        const RunResult result = runCtl(c.arguments + words({"--format", "jsonl"}));
        EXPECT_NE(result.status, Done);
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
        const QJsonObject record = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        EXPECT_EQ(record.value("schema").toInt(), 1);
        EXPECT_EQ(record.value("ok"), QJsonValue(false));
        EXPECT_TRUE(QDateTime::fromString(record.value("time").toString(), Qt::ISODate).isValid());
        EXPECT_EQ(record.value("error").toObject().value("code").toString(), QLatin1String(c.code));
        const QString message = record.value("error").toObject().value("message").toString();
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.mention))) << message.toStdString();
        // One language: none of the program's window texts.
        EXPECT_FALSE(message.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
            << message.toStdString();
    }
}

// An adapter pulled out mid-reply is told as the device gone, under its own code: not as a meter
// that does not answer at this speed, which a silent meter still is.
TEST_F(CtlFixture, DeviceThatVanishesMidReplyIsToldApartFromNoReply)
{
    sim::Faults faults;
    faults.vanishAfterBytes = 10;
    simulator->setFaults(faults);
    const RunResult result = runCtl(onCom2({"read", "--format", "jsonl"}));
    EXPECT_EQ(result.status, PortFailed);
    const QJsonObject error =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value("error").toObject();
    EXPECT_EQ(error.value("code").toString(), QStringLiteral("device-gone"))
        << result.out.toStdString();
    const QString message = error.value("message").toString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("the device vanished: COM2 (")))
        << message.toStdString();
    // Nothing of the port's read error either, which it words from a stale system error.
    EXPECT_TRUE(message.endsWith(QStringLiteral("): unplugged, or its driver went away")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("no reply"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("line speed"))) << message.toStdString();
    EXPECT_TRUE(
        result.err.contains(QStringLiteral("vendrilctl: COM2: the device vanished: COM2 (")))
        << result.err.toStdString();
}

// The port's lock says who holds it; the permission hint is not given for a busy port.
TEST_F(CtlFixture, BusyPortNamesItsHolder)
{
    QSerialPort holder(QString::fromStdString(simulator->slavePath()));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    const RunResult result = runCtl(onCom2({"clock"}));
    EXPECT_EQ(result.status, PortFailed);
    EXPECT_TRUE(result.err.contains(QStringLiteral("vendrilctl: COM2: the port is busy: COM2 (")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("): held by %1 (pid %2)")
            .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15))
            .arg(QCoreApplication::applicationPid())))
        << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(QStringLiteral("usermod"))) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(QStringLiteral("ermission"))) << result.err.toStdString();
}

// A device the user may not open says so; the group hint only where joining the device's
// group would help, which a device no one may open is not.
TEST_F(CtlFixture, DeviceWithoutPermissionIsNotCalledBusy)
{
    if (platform::runsAsAdministrator())
        GTEST_SKIP() << "the administrator opens any device";
    const QString device = dataRoot.filePath(QStringLiteral("noaccess"));
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions({}));
    const RunResult result =
        runCtl(words({"clock", "--format", "jsonl", "--device"}) + QStringList{device});
    EXPECT_EQ(result.status, PortFailed);
    EXPECT_TRUE(result.out.contains(QStringLiteral("\"code\":\"port-not-opened\"")))
        << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(device + QStringLiteral(": permission denied")))
        << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(QStringLiteral("usermod"))) << result.err.toStdString();
}

// Each way a write goes wrong is a record with its code: whether the bytes went, and whether
// the meter was found to hold them (null where nothing could tell).
TEST_F(CtlFixture, EachWriteFaultIsARecordWithItsCode)
{
    struct WriteFaultCase {
        const char* code;
        std::function<void(sim::Faults&)> fault;
        QStringList arguments;
        int status;
        bool sent;
        QJsonValue verified;
        bool settingsOff = false;
    };
    const QJsonValue null(QJsonValue::Null);
    const WriteFaultCase cases[] = {
        {"no-reply", [](sim::Faults& f) { f.silent = true; }, onCom2({"summer", "on", "--verify"}),
         NoReply, true, null},
        {"verify-difference", [](sim::Faults& f) { f.ignoresWrites = true; },
         onCom2({"clear", "--yes", "--verify"}), Differs, true, false},
        {"not-verifiable", [](sim::Faults& f) { f.noEighthByte = true; },
         onCom2({"summer", "on", "--verify"}), Differs, true, null},
        {"refused", [](sim::Faults&) {}, onCom2({"clear", "--yes"}), NotPermitted, false, null,
         true},
        {"bad-input", [](sim::Faults&) {},
         onCom2({"write-schedule", "--times", "07:00,09:00,08:00,23:00", "--days", "T1-T1-T1-T1"}),
         BadInput, false, null},
        {"port-not-opened", [](sim::Faults&) {},
         words({"set-clock", "--at", "2021-03-04 05:06:07", "--device", "/no/such/tty"}),
         PortFailed, false, null},
    };
    for (const WriteFaultCase& c : cases) {
        SCOPED_TRACE(c.code);
        sim::Faults faults;
        c.fault(faults);
        simulator->setFaults(faults);
        writeSettingsFile(c.settingsOff ? 2 : 1, 1, c.settingsOff ? 2 : 1);
        const RunResult result = runCtl(c.arguments + words({"--format", "jsonl"}));
        EXPECT_EQ(result.status, c.status) << result.err.toStdString();
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
        const QJsonObject record = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        EXPECT_EQ(record.value("schema").toInt(), 1);
        EXPECT_EQ(record.value("ok"), QJsonValue(false));
        EXPECT_TRUE(QDateTime::fromString(record.value("time").toString(), Qt::ISODate).isValid());
        const QJsonObject error = record.value("error").toObject();
        EXPECT_EQ(error.value("code").toString(), QLatin1String(c.code));
        EXPECT_FALSE(error.value("message").toString().isEmpty());
        // What the record says is what standard error says, on one line.
        EXPECT_TRUE(result.err.contains(error.value("message").toString().section(": ", 0, 0)))
            << result.err.toStdString();
        EXPECT_EQ(record.value("sent"), QJsonValue(c.sent));
        EXPECT_EQ(record.value("verified"), c.verified);
        EXPECT_EQ(record.value("differences").toArray().isEmpty(), c.verified != QJsonValue(false));
    }
}

// A clock reply without its changeover byte tells nothing of summer time: null, not off.
TEST_F(CtlFixture, SummerTimeIsNullWhenTheMeterSendsNoEighthByte)
{
    sim::Faults faults;
    faults.noEighthByte = true;
    simulator->setFaults(faults);
    const RunResult json = runCtl(onCom2({"clock", "--format", "json"}));
    EXPECT_EQ(json.status, Done) << json.err.toStdString();
    const QJsonArray records = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].toObject().value("clock").toObject().value("summer_time").isNull());
    const RunResult csv = runCtl(onCom2({"clock", "--format", "csv"}));
    EXPECT_TRUE(csv.out.contains(QStringLiteral(",3,,"))) << csv.out.toStdString();
    const RunResult text = runCtl(onCom2({"clock"}));
    EXPECT_TRUE(text.out.contains(QStringLiteral("summer-time changeover: unknown")));
}

TEST_F(CtlFixture, DeviceIsOpenedByItsPathAndAMissingOneNamed)
{
    const QString slave = QString::fromStdString(simulator->slavePath());
    const RunResult found = runCtl(
        words({"clock", "--speed", "9600", "--format", "csv", "--device"}) + QStringList{slave});
    EXPECT_EQ(found.status, Done) << found.err.toStdString();
    EXPECT_TRUE(found.out.contains(slave + QStringLiteral(",,") + slave +
                                   QStringLiteral(",true,2009-10-21,")))
        << found.out.toStdString();

    const RunResult missing = runCtl(words({"clock", "--device", "/no/such/tty"}));
    EXPECT_EQ(missing.status, PortFailed);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("/no/such/tty: no such device")))
        << missing.err.toStdString();
}

// The protocol has no acknowledgement: a write without --verify was sent, and says no more.
TEST_F(CtlFixture, WritesWithoutVerifySayOnlySent)
{
    sim::Faults faults;
    faults.silent = true;
    simulator->setFaults(faults);
    for (const QStringList& arguments : {onCom2({"summer", "off"}), onCom2({"clear", "--yes"}),
                                         onCom2({"set-clock", "--at", "2021-03-04 05:06:07"})}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const RunResult result = runCtl(arguments);
        EXPECT_EQ(result.status, Done) << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(QStringLiteral(" sent; nothing confirms that the meter "
                                                       "took it")))
            << result.out.toStdString();
        EXPECT_FALSE(result.out.contains(QStringLiteral("written")));
    }
}

// Without the changeover byte nothing says whether the switch took: not "off", but a
// verification that cannot be made, exiting as a difference does.
TEST_F(CtlFixture, SummerTimeWithoutTheEighthByteCannotBeVerified)
{
    sim::Faults faults;
    faults.noEighthByte = true;
    simulator->setFaults(faults);
    const RunResult result = runCtl(onCom2({"summer", "on", "--verify"}));
    EXPECT_EQ(result.status, Differs);
    EXPECT_TRUE(result.err.contains(QStringLiteral("cannot be verified")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("not-verifiable")));
    EXPECT_FALSE(result.err.contains(QStringLiteral("meter off")));
}

TEST_F(CtlFixture, SilentMeterEndsInNoReplyAndAWrongSpeedToo)
{
    EXPECT_EQ(runCtl(onCom2({"clock"}) + words({"--speed", "600"})).status, NoReply);
    sim::Faults faults;
    faults.silent = true;
    simulator->setFaults(faults);
    const RunResult result = runCtl(onCom2({"summer", "on", "--verify"}));
    EXPECT_EQ(result.status, NoReply);
    EXPECT_TRUE(result.err.contains(QStringLiteral("verify: no reply")))
        << result.err.toStdString();
}

// Bad input: exit 1, a message that names the bad value, nothing on the wire.
class CtlBadInput : public CtlFixture, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(CtlBadInput, IsRefusedNamingTheValue)
{
    QFile notJson(dataRoot.filePath(QStringLiteral("not.json")));
    ASSERT_TRUE(notJson.open(QIODevice::WriteOnly));
    notJson.write("{\"times\": [\"07:00\",");
    notJson.close();
    QFile noDays(dataRoot.filePath(QStringLiteral("nodays.json")));
    ASSERT_TRUE(noDays.open(QIODevice::WriteOnly));
    noDays.write(
        R"({"times": ["07:00", "09:00", "19:00", "23:00"], "days": {"MON": "T1-T1-T1-T1"}})");
    noDays.close();
    QFile failed(dataRoot.filePath(QStringLiteral("failed.json")));
    ASSERT_TRUE(failed.open(QIODevice::WriteOnly));
    failed.write(R"([{"schema": 1, "port": "COM3", "ok": false,
                      "error": {"code": "no-reply", "message": "no reply"}}])");
    failed.close();
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("DIR/"), dataRoot.path() + QLatin1Char('/'));

    const RunResult result = runCtl(arguments);
    EXPECT_EQ(result.status, BadInput);
    for (const QString& mention : GetParam().mentions)
        EXPECT_TRUE(result.err.contains(mention)) << result.err.toStdString();
    EXPECT_TRUE(sim::testing::heardNothing(*simulator));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CtlBadInput,
    ::testing::Values(
        NamedCase{"YearBefore2002", onCom2({"set-clock", "--at", "2001-12-31 23:59:59"}),
                  words({"«2001-12-31 23:59:59»", "the year must lie within 2002..2099"})},
        NamedCase{"YearAfter2099", onCom2({"set-clock", "--at", "2100-01-01 00:00:00"}),
                  words({"«2100-01-01 00:00:00»", "the year must lie within 2002..2099"})},
        NamedCase{"NoSuchDay", onCom2({"set-clock", "--at", "2023-02-29 10:00:00"}),
                  words({"«2023-02-29 10:00:00»", "that month has no such day"})},
        NamedCase{"HourPast23", onCom2({"set-clock", "--at", "2023-02-28 24:00:00"}),
                  words({"«2023-02-28 24:00:00»", "the hour must lie within 00..23"})},
        NamedCase{"DateOfAnotherShape", onCom2({"set-clock", "--at", "21.10.2009 15:30"}),
                  words({"«21.10.2009 15:30»", "YYYY-MM-DD HH:MM:SS"})},
        NamedCase{"AtAndNow", onCom2({"set-clock", "--now", "--at", "2023-02-28 10:00:00"}),
                  words({"only one of --at and --now"})},
        NamedCase{"TimeThatDoesNotExist",
                  onCom2({"write-schedule", "--times", "07:00,25:00,19:00,23:00", "--days",
                          "T1-T1-T1-T1"}),
                  words({"--times «25:00»: a time is HH:MM, from 00:00 to 23:59"})},
        NamedCase{"TimeWithoutLeadingZero",
                  onCom2({"write-schedule", "--times", "7:00,09:00,19:00,23:00", "--days",
                          "T1-T1-T1-T1"}),
                  words({"--times «7:00»: a time is HH:MM"})},
        NamedCase{"TimeWithAnotherSeparator",
                  onCom2({"write-schedule", "--times", "07x00,09:00,19:00,23:00", "--days",
                          "T1-T1-T1-T1"}),
                  words({"--times «07x00»"})},
        NamedCase{"TimeOfTwentyFour",
                  onCom2({"write-schedule", "--times", "07:00,09:00,19:00,24:00", "--days",
                          "T1-T1-T1-T1"}),
                  words({"--times «24:00»"})},
        NamedCase{"PresetAndTimes",
                  onCom2({"write-schedule", "--preset", "1", "--times", "07:00,09:00,19:00,23:00",
                          "--days", "T1-T1-T1-T1"}),
                  words({"only one of --preset"})},
        NamedCase{"FailedReadingAsInput", onCom2({"write-schedule", "--from", "DIR/failed.json"}),
                  words({"failed.json: the reading of COM3 failed (no-reply)"})},
        NamedCase{"TimesOutOfOrder",
                  onCom2({"write-schedule", "--times", "07:00,09:00,08:00,23:00", "--days",
                          "T1-T1-T1-T1"}),
                  words({"t3 «08:00» is earlier than t2 «09:00»"})},
        NamedCase{
            "ThreeTimes",
            onCom2({"write-schedule", "--times", "07:00,09:00,19:00", "--days", "T1-T1-T1-T1"}),
            words({"--times «07:00,09:00,19:00»"})},
        NamedCase{"UnknownTariff",
                  onCom2({"write-schedule", "--times", "07:00,09:00,19:00,23:00", "--days",
                          "T1-T1-T1-T1,T1-T1-T1-T1,T1-T5-T1-T1,T1-T1-T1-T1,T1-T1-T1-T1,T1-T1-T1-T1,"
                          "T1-T1-T1-T1"}),
                  words({"WED «T1-T5-T1-T1»"})},
        NamedCase{
            "SixDays",
            onCom2({"write-schedule", "--times", "07:00,09:00,19:00,23:00", "--days",
                    "T1-T1-T1-T1,T1-T1-T1-T1,T1-T1-T1-T1,T1-T1-T1-T1,T1-T1-T1-T1,T1-T1-T1-T1"}),
            words({"--days «T1-T1-T1-T1,"})},
        NamedCase{"PresetFive", onCom2({"write-schedule", "--preset", "5"}),
                  words({"--preset «5»"})},
        NamedCase{"MissingFile", onCom2({"write-schedule", "--from", "DIR/none.json"}),
                  words({"none.json: cannot be read"})},
        NamedCase{"FileNotJson", onCom2({"write-schedule", "--from", "DIR/not.json"}),
                  words({"not.json: not JSON"})},
        NamedCase{"FileWithoutDays", onCom2({"write-schedule", "--from", "DIR/nodays.json"}),
                  words({"nodays.json: \"days\" lacks \"TUE\""})},
        NamedCase{"ClearWithoutYes", onCom2({"clear"}), words({"give --yes"})},
        NamedCase{"SummerMaybe", onCom2({"summer", "maybe"}), words({"on or off"})},
        NamedCase{"Com257", words({"read", "--com", "2,257"}), words({"--com «257»"})},
        NamedCase{"ComRangePast256", words({"read", "--com", "250-300"}),
                  words({"--com «250-300»"})},
        NamedCase{"JobsNone", words({"read", "--jobs", "0"}), words({"--jobs «0»"})},
        NamedCase{"ComZero", words({"read", "--com", "2,0"}), words({"--com «0»"})},
        NamedCase{"ComBackwardRange", words({"read", "--com", "4-2"}), words({"--com «4-2»"})},
        NamedCase{"ComAndDevice", words({"read", "--com", "2", "--device", "/dev/null"}),
                  words({"only one of --com and --device"})},
        NamedCase{"Speed300", words({"read", "--speed", "300"}), words({"--speed «300»"})},
        NamedCase{"FormatXml", onCom2({"read", "--format", "xml"}), words({"--format «xml»"})},
        NamedCase{"FormatXmlForAWrite", onCom2({"summer", "on", "--format", "xml"}),
                  words({"--format «xml»"})},
        NamedCase{"UnknownCommand", words({"reed"}), words({"«reed»; did you mean «read»?"})},
        NamedCase{"MisspeltJournal", words({"jurnal"}), words({"did you mean «journal»?"})},
        // The right word for another command: which command takes it, never itself as a
        // suggestion.
        NamedCase{"OptionOfAnotherCommand", onCom2({"clear", "--yes", "--at", "2021-03-04"}),
                  words({"«--at» is not an option of clear (set-clock takes it)"})},
        NamedCase{"MisspeltOptionOfTheCommand", onCom2({"clear", "--yes", "--formt", "json"}),
                  words({"«--formt»; did you mean «--format»?"})},
        NamedCase{"SameComTwice", words({"read", "--com", "2,1-3"}),
                  words({"COM2 is given twice", "--jobs 1"})},
        NamedCase{"SameComTwiceAtOnce", words({"read", "--com", "2,2", "--jobs", "2"}),
                  words({"COM2 is given twice"})},
        NamedCase{"SameDeviceTwice",
                  words({"read", "--device", "DIR/not.json", "--device", "DIR/not.json"}),
                  words({"not.json»: the port is given twice"})},
        NamedCase{"OneDeviceUnderTwoNames",
                  words({"read", "--device", "DIR/not.json", "--device", "DIR/./not.json"}),
                  words({"given twice"})},
        NamedCase{
            "MisspeltOption", onCom2({"summer", "on", "--verfy"}),
            words({"«--verfy»; did you mean «--verify»?", "Run \"vendrilctl summer --help\""})},
        NamedCase{"JournalSinceNotADate", words({"journal", "--since", "yesterday"}),
                  words({"--since «yesterday»"})},
        NamedCase{"JournalUntilNoSuchDay", words({"journal", "--until", "2026-02-30"}),
                  words({"--until «2026-02-30»"})},
        NamedCase{"JournalLastZero", words({"journal", "--last", "0"}), words({"--last «0»"})},
        NamedCase{"JournalLastNotANumber", words({"journal", "--last", "ten"}),
                  words({"--last «ten»"})},
        NamedCase{"JournalUnknownOutcome", words({"journal", "--outcome", "fine"}),
                  words({"--outcome «fine»"})},
        NamedCase{"JournalFormatXml", words({"journal", "--format", "xml"}),
                  words({"--format «xml»"})},
        NamedCase{"JournalPositional", words({"journal", "COM2"}), words({"«COM2»"})},
        NamedCase{"JournalOffAndOn", words({"journal", "--off", "--on"}),
                  words({"only one of --off and --on"})},
        NamedCase{"JournalPruneAndOff", words({"journal", "--prune-before", "2026-01-01", "--off"}),
                  words({"only one of --prune-before, --off and --on"})},
        NamedCase{"JournalFormatJsonlInCapitals", words({"journal", "--format", "JSONL"}),
                  words({"--format «JSONL» is not text, json or csv"})},
        NamedCase{"JournalFileAndPrune",
                  words({"journal", "--file", "DIR/not.json", "--prune-before", "2026-01-01"}),
                  words({"--file only lists a journal file"})},
        NamedCase{"JournalPruneWhileReading",
                  words({"journal", "--prune-before", "2026-01-01", "--port", "COM2"}),
                  words({"--prune-before"})},
        NamedCase{"JournalPruneNotADate", words({"journal", "--prune-before", "soon"}),
                  words({"--prune-before «soon»"})},
        NamedCase{"NoCommand", QStringList{}, words({"no command"})}),
    caseName);

// The clock set to this machine's time: the meter starts each second when this machine does.
// The bound is loose here; `make bench` prints the offset against its goal.
class CtlClockNow : public CtlFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CtlClockNow, MeterClockFollowsThisMachine)
{
    const int baud = GetParam();
    ASSERT_TRUE(simulator->setSpeed(baud));
    const RunResult result =
        runCtl(words({"set-clock", "--now", "--verify", "--com", "2", "--speed"}) +
               QStringList{QString::number(baud)});
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    const sim::MeterClock clock = simulator->state().clock;
    const auto bcd = [](std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); };
    const QDateTime set(
        QDate(2000 + bcd(clock.setBytes[0]), bcd(clock.setBytes[1]), bcd(clock.setBytes[2])),
        QTime(bcd(clock.setBytes[4]), bcd(clock.setBytes[5]), bcd(clock.setBytes[6])));
    const auto setAt =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.setAt.time_since_epoch())
            .count();
    EXPECT_LT(std::abs(set.toMSecsSinceEpoch() - setAt), 400) << "at " << baud << " baud";
}

INSTANTIATE_TEST_SUITE_P(Speeds, CtlClockNow, ::testing::Values(600, 9600),
                         [](const auto& info) { return "Baud" + std::to_string(info.param); });

TEST(CtlClockTiming, LastByteLandsOnTheNextSecondTheBlockCanReach)
{
    using std::chrono::system_clock;
    const system_clock::time_point second{std::chrono::seconds(1'700'000'000)};
    const auto wire = 133ms;
    const auto early = nextClockTiming(second + 100ms, wire, 5ms);
    EXPECT_EQ(early.second.toSecsSinceEpoch(), 1'700'000'001);
    EXPECT_EQ(early.sendAt, second + 1s - wire);
    // Too late for the next second: the one after it.
    const auto late = nextClockTiming(second + 900ms, wire, 5ms);
    EXPECT_EQ(late.second.toSecsSinceEpoch(), 1'700'000'002);
    EXPECT_EQ(late.sendAt, second + 2s - wire);
}

TEST_F(CtlFixture, TraceLogsOpenBytesAndCloseWithTheLineSettings)
{
    const QString tracePath = dataRoot.filePath(QStringLiteral("trace.txt"));
    const RunResult result =
        runCtl(onCom2({"clock"}) + QStringList{QStringLiteral("--trace"), tracePath});
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    QFile file(tracePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList events;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^ *\\d+\\.\\d{3} ms  "))))
            << line.toStdString();
        events.append(line.section(QStringLiteral(" ms  "), 1));
    }
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("open COM2 9600,O,8,1"), QStringLiteral("> A5"),
                           QStringLiteral("< 09"), QStringLiteral("< 10"), QStringLiteral("< 21"),
                           QStringLiteral("< 03"), QStringLiteral("< 15"), QStringLiteral("< 30"),
                           events.value(8), QStringLiteral("< 01"), QStringLiteral("close COM2")}));
    EXPECT_TRUE(events.value(8).startsWith(QStringLiteral("< ")));

    const RunResult failed = runCtl(words({"clock", "--trace", "-", "--device", "/no/such/tty"}));
    EXPECT_TRUE(
        failed.err.contains(QStringLiteral("open /no/such/tty 600,n,8,1 failed: /no/such/tty: ")))
        << failed.err.toStdString();
}

struct TraceLine {
    double ms = 0;
    QString event;
};

std::vector<TraceLine> traceLines(const QString& trace)
{
    std::vector<TraceLine> lines;
    for (const QString& line : trace.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.contains(QStringLiteral(" ms  ")))
            continue;
        lines.push_back({line.section(QStringLiteral(" ms  "), 0, 0).trimmed().toDouble(),
                         line.section(QStringLiteral(" ms  "), 1)});
    }
    return lines;
}

QStringList events(const std::vector<TraceLine>& lines)
{
    QStringList result;
    for (const TraceLine& line : lines)
        result.append(line.event);
    return result;
}

// A reply that comes in pieces shows in the trace with each byte stamped when it came, not when
// the whole reply was taken.
TEST_F(CtlFixture, TraceStampsEachByteWhenItArrives)
{
    sim::Faults faults;
    faults.pieceBytes = 2;
    faults.pieceGapMs = 100;
    simulator->setFaults(faults);
    const RunResult result = runCtl(onCom2({"clock", "--trace", "-"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    const std::vector<TraceLine> lines = traceLines(result.err);
    EXPECT_EQ(events(lines),
              (QStringList{QStringLiteral("open COM2 9600,O,8,1"), QStringLiteral("> A5"),
                           QStringLiteral("< 09"), QStringLiteral("< 10"), QStringLiteral("< 21"),
                           QStringLiteral("< 03"), QStringLiteral("< 15"), QStringLiteral("< 30"),
                           events(lines).value(8), QStringLiteral("< 01"),
                           QStringLiteral("close COM2")}));
    ASSERT_EQ(lines.size(), 11u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_GE(lines[i].ms, lines[i - 1].ms) << lines[i].event.toStdString();
    // The first byte of each piece came a gap after the piece before it.
    for (std::size_t first : {4u, 6u, 8u})
        EXPECT_GT(lines[first].ms - lines[first - 2].ms, 50.0) << first;
}

// A reply that broke off shows the bytes that came before the port closed.
TEST_F(CtlFixture, TraceShowsTheBytesOfAShortReply)
{
    sim::Faults faults;
    faults.shortReplyBytes = 5;
    simulator->setFaults(faults);
    const RunResult result = runCtl(onCom2({"clock", "--trace", "-"}));
    EXPECT_EQ(result.status, NoReply);
    EXPECT_EQ(events(traceLines(result.err)),
              (QStringList{QStringLiteral("open COM2 9600,O,8,1"), QStringLiteral("> A5"),
                           QStringLiteral("< 09"), QStringLiteral("< 10"), QStringLiteral("< 21"),
                           QStringLiteral("< 03"), QStringLiteral("< 15"),
                           QStringLiteral("close COM2")}));
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("vendrilctl: COM2: the reply broke off: 5 of 7 bytes came")))
        << result.err.toStdString();
}

} // namespace
} // namespace ctl::testing
