#include "ctl/exit_status.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>

// Several meters in one run, served at once: each on its own simulated meter linked as COMn,
// every meter's registers telling it apart.
namespace ctl::testing {
namespace {

class CtlFleet : public CtlFixture {
protected:
    void SetUp() override
    {
        CtlFixture::SetUp();
        simulator->setState(meterNumbered(2));
        simulators[2] = simulator.get();
    }

    // The known meter whose total ends in n hundredths: 123456.7n kWh.
    static sim::MeterState meterNumbered(int n)
    {
        sim::MeterState state = sim::testing::knownMeter();
        state.total[5] = static_cast<std::uint8_t>(0x70 + n);
        return state;
    }

    sim::Simulator* startMeter(int com, int speed = 9600)
    {
        sim::Options options;
        options.speed = speed;
        options.state = meterNumbered(com);
        std::string error;
        extra.push_back(sim::testing::startOnCom(com, options, &error));
        EXPECT_TRUE(extra.back()) << error;
        simulators[com] = extra.back().get();
        return extra.back().get();
    }

    static QJsonArray jsonArray(const QString& text)
    {
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        EXPECT_TRUE(document.isArray()) << text.toStdString();
        return document.array();
    }

    std::vector<std::unique_ptr<sim::Simulator>> extra;
    std::map<int, sim::Simulator*> simulators;
};

TEST_F(CtlFleet, FourPortsAtOnceAnswerInTheGivenOrderEachWithItsOwnBytes)
{
    for (int com : {1, 3, 4})
        startMeter(com);
    const QString tracePath = dataRoot.filePath(QStringLiteral("trace.txt"));
    const RunResult result = runCtl(
        words({"read", "--com", "4,2,1,3", "--speed", "9600", "--format", "csv", "--trace"}) +
        QStringList{tracePath});
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    const QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5) << result.out.toStdString();
    const int order[] = {4, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(rows[i + 1].contains(QStringLiteral(",COM%1,").arg(order[i])))
            << rows[i + 1].toStdString();
        EXPECT_TRUE(rows[i + 1].contains(QStringLiteral(",true,123456.7%1,").arg(order[i])))
            << rows[i + 1].toStdString();
    }

    // Each meter heard its one request byte and nothing of the others'; the trace, its lines
    // interleaved, still tells each port's exchange whole.
    QFile file(tracePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<int, QStringList> events;
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString event = line.section(QStringLiteral(" ms  "), 1);
        if (event.startsWith(QStringLiteral("open COM")) ||
            event.startsWith(QStringLiteral("close COM")))
            events[event.section(QLatin1Char(' '), 1, 1).mid(3).toInt()].append(event);
    }
    for (const auto& [com, meter] : simulators) {
        EXPECT_EQ(meter->receivedBytes(), std::vector<std::uint8_t>{0xC5}) << "COM" << com;
        EXPECT_EQ(events[com], (QStringList{QStringLiteral("open COM%1 9600,O,8,1").arg(com),
                                            QStringLiteral("close COM%1").arg(com)}));
    }
}

TEST_F(CtlFleet, ASilentAndAMissingPortAmongThemKeepTheirPlacesAndTheWorstStatus)
{
    startMeter(1);
    startMeter(4);
    sim::Faults silent;
    silent.silent = true;
    simulator->setFaults(silent);
    ASSERT_TRUE(QFile::link(dataRoot.filePath(QStringLiteral("gone")), sim::testing::comPath(3)));

    const RunResult result =
        runCtl(words({"read", "--com", "1,2,3,4", "--speed", "9600", "--format", "json"}));
    EXPECT_EQ(result.status, NoReply);
    const QJsonArray entries = jsonArray(result.out);
    ASSERT_EQ(entries.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entries[i][QStringLiteral("port")].toString(),
                  QStringLiteral("COM%1").arg(i + 1));
    EXPECT_EQ(entries[0][QStringLiteral("energy_kwh")][QStringLiteral("total")].toDouble(),
              123456.71);
    EXPECT_EQ(entries[1][QStringLiteral("error")][QStringLiteral("code")].toString(),
              QStringLiteral("no-reply"));
    EXPECT_EQ(entries[2][QStringLiteral("error")][QStringLiteral("code")].toString(),
              QStringLiteral("port-not-opened"));
    EXPECT_TRUE(
        entries[2][QStringLiteral("error")][QStringLiteral("message")].toString().startsWith(
            QStringLiteral("the port did not open")));
    EXPECT_EQ(entries[3][QStringLiteral("energy_kwh")][QStringLiteral("total")].toDouble(),
              123456.74);
    EXPECT_TRUE(result.err.contains(QStringLiteral("vendrilctl: COM2: no reply")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("vendrilctl: COM3: the port did not open")));
}

TEST_F(CtlFleet, OneJobServesThePortsInTurnWithTheSameOutcome)
{
    startMeter(1);
    startMeter(3);
    const QStringList read =
        words({"read", "--com", "3,1,2", "--speed", "9600", "--format", "json"});
    const RunResult atOnce = runCtl(read);
    const RunResult inTurn = runCtl(read + words({"--jobs", "1"}));
    const RunResult twoAtOnce = runCtl(read + words({"--jobs", "2"}));
    EXPECT_EQ(atOnce.status, Done) << atOnce.err.toStdString();
    EXPECT_EQ(inTurn.status, Done);
    // The same records but for when each exchange ended.
    const auto untimed = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\"time\": \"[^\"]*\",")));
    };
    EXPECT_EQ(untimed(inTurn.out), untimed(atOnce.out));
    EXPECT_EQ(untimed(twoAtOnce.out), untimed(atOnce.out));
    for (const auto& [com, meter] : simulators)
        EXPECT_EQ(meter->receivedBytes(), (std::vector<std::uint8_t>{0xC5, 0xC5, 0xC5}))
            << "COM" << com;
}

TEST_F(CtlFleet, WritesGoToEveryPortAtOnceAndEachIsVerified)
{
    startMeter(1);
    startMeter(3);
    const RunResult result = runCtl(words(
        {"write-schedule", "--preset", "2", "--verify", "--com", "3,1,2", "--speed", "9600"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("COM3: written and verified\n"
                                         "COM1: written and verified\n"
                                         "COM2: written and verified\n"));
    for (const auto& [com, meter] : simulators)
        EXPECT_EQ(meter->state().dayBytes, simulators[1]->state().dayBytes) << "COM" << com;
    EXPECT_NE(simulators[1]->state().dayBytes, sim::testing::knownMeter().dayBytes);
}

TEST_F(CtlFleet, ComPortsAboveFourAreReachedThroughTheirLinks)
{
    startMeter(9);
    const RunResult result = runCtl(words({"clock", "--com", "9", "--speed", "9600"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("port: COM9"))) << result.out.toStdString();
}

// The journal's connection belongs to the main thread: the ports' exchanges, served at once,
// are all recorded, each read-back linked to the write on its own port.
TEST_F(CtlFleet, EveryPortServedAtOnceIsJournalledWithItsOwnReadBack)
{
    startMeter(1);
    startMeter(3);
    startMeter(4);
    const RunResult result =
        runCtl(words({"clear", "--yes", "--verify", "--com", "1,2,3,4", "--speed", "9600"}));
    ASSERT_EQ(result.status, Done) << result.err.toStdString();
    const RunResult journal = runCtl(words({"journal", "--format", "json"}));
    ASSERT_EQ(journal.status, Done) << journal.err.toStdString();
    const QJsonArray records = jsonArray(journal.out);
    ASSERT_EQ(records.size(), 8) << journal.out.toStdString();
    std::map<qint64, QJsonObject> byId;
    for (const QJsonValue& r : records)
        byId[r[QStringLiteral("id")].toInteger()] = r.toObject();
    QStringList readBacks;
    for (const auto& [id, r] : byId) {
        EXPECT_EQ(r[QStringLiteral("outcome")].toString(), QStringLiteral("ok"));
        if (r[QStringLiteral("command")].toString() != QLatin1String("read"))
            continue;
        const QJsonObject written = byId[r[QStringLiteral("verifies")].toInteger()];
        EXPECT_EQ(written[QStringLiteral("command")].toString(), QStringLiteral("clear"));
        EXPECT_EQ(written[QStringLiteral("port")], r[QStringLiteral("port")]);
        readBacks.append(r[QStringLiteral("port")].toString());
    }
    readBacks.sort();
    EXPECT_EQ(readBacks, words({"COM1", "COM2", "COM3", "COM4"}));
}

// probe: every speed found, in one run of several ports at once, and none on a silent meter.
TEST_F(CtlFleet, ProbeFindsEachSpeedTheMetersRunAt)
{
    const int speeds[] = {600, 1200, 2400, 4800, 9600};
    ASSERT_TRUE(simulator->setSpeed(speeds[1]));
    startMeter(1, speeds[0]);
    startMeter(3, speeds[2]);
    startMeter(4, speeds[3]);
    startMeter(5, speeds[4]);
    const RunResult result = runCtl(words({"probe", "--com", "1,2,3,4,5", "--format", "json"}));
    EXPECT_EQ(result.status, Done) << result.err.toStdString();
    const QJsonArray entries = jsonArray(result.out);
    ASSERT_EQ(entries.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i][QStringLiteral("port")].toString(),
                  QStringLiteral("COM%1").arg(i + 1));
        EXPECT_EQ(entries[i][QStringLiteral("ok")].toBool(), true);
        EXPECT_EQ(entries[i][QStringLiteral("speed")].toInt(), speeds[i]) << "COM" << i + 1;
        EXPECT_EQ(entries[i][QStringLiteral("clock")][QStringLiteral("date")].toString(),
                  QStringLiteral("2009-10-21"));
    }
    // Only clock requests went out, one a speed until the meter's own.
    EXPECT_EQ(simulators[3]->receivedBytes(), std::vector<std::uint8_t>{0xA5});

    const RunResult text = runCtl(words({"probe", "--com", "3"}));
    EXPECT_EQ(text.status, Done);
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("COM3: 2400 baud, clock 2009-10-21 15:")))
        << text.out.toStdString();
}

TEST_F(CtlFleet, ProbeOfASilentMeterOrAMissingPortFails)
{
    sim::Faults silent;
    silent.silent = true;
    simulator->setFaults(silent);
    const RunResult result = runCtl(words({"probe", "--com", "2", "--format", "csv"}));
    EXPECT_EQ(result.status, NoReply);
    const QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2) << result.out.toStdString();
    EXPECT_EQ(rows[0],
              QStringLiteral("schema,time,port,meter,device,ok,speed,clock.date,clock.time,"
                             "error.code,error.message"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("1,"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral(",COM2,"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(
        QStringLiteral(",false,,,,no-reply,no reply at any speed (600..9600 baud)")))
        << rows[1].toStdString();
    const RunResult missing = runCtl(words({"probe", "--device", "/no/such/tty"}));
    EXPECT_EQ(missing.status, PortFailed);
    EXPECT_TRUE(missing.out.startsWith(QStringLiteral("/no/such/tty: the port did not open")))
        << missing.out.toStdString();
}

TEST_F(CtlFleet, PortsListsTheComLinksAndWhetherTheyLeadAnywhere)
{
    const QString gone = dataRoot.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QFile::link(gone, sim::testing::comPath(12)));
    QFile other(platform::dosDevicesFolder() + QStringLiteral("/lpt1"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QString slave = QString::fromStdString(simulator->slavePath());

    const RunResult json = runCtl(words({"ports", "--format", "json"}));
    EXPECT_EQ(json.status, Done);
    const QJsonArray records = jsonArray(json.out);
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[0].toObject(), (QJsonObject{{QStringLiteral("schema"), 1},
                                                  {QStringLiteral("kind"), QStringLiteral("com")},
                                                  {QStringLiteral("name"), QStringLiteral("COM2")},
                                                  {QStringLiteral("device"), slave},
                                                  {QStringLiteral("exists"), true}}));
    EXPECT_EQ(records[1].toObject(), (QJsonObject{{QStringLiteral("schema"), 1},
                                                  {QStringLiteral("kind"), QStringLiteral("com")},
                                                  {QStringLiteral("name"), QStringLiteral("COM12")},
                                                  {QStringLiteral("device"), gone},
                                                  {QStringLiteral("exists"), false}}));
    for (qsizetype i = 2; i < records.size(); ++i)
        EXPECT_EQ(records[i][QStringLiteral("kind")].toString(), QStringLiteral("device"));

    const RunResult text = runCtl(words({"ports"}));
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("COM links (%1):\n  COM2 -> %2\n  COM12 -> %3 "
                                                   "(missing)\nSerial devices:\n")
                                        .arg(platform::dosDevicesFolder(), slave, gone)))
        << text.out.toStdString();
    const RunResult csv = runCtl(words({"ports", "--format", "csv"}));
    EXPECT_TRUE(csv.out.startsWith(
        QStringLiteral("schema,kind,name,device,exists,description,manufacturer,serial_number,"
                       "vid_pid,by_id\n1,com,COM2,%1,true,,,,,\n1,com,COM12,%2,false,,,,,\n")
            .arg(slave, gone)))
        << csv.out.toStdString();
    EXPECT_EQ(runCtl(words({"ports", "--com", "1"})).status, BadInput);
}

} // namespace
} // namespace ctl::testing
