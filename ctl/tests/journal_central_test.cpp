#include "ctl/exit_status.h"
#include "ctl/tests/ctl_fixture.h"
#include "ctl/tests/energy_reading.h"
#include "ctl/vendrilctl.h"
#include "journal/central/central_schema.h"
#include "journal/central/central_store.h"
#include "journal/central/tests/postgres_server.h"
#include "journal/store.h"
#include "journal/switch.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ctl::testing {
namespace {

using journal::central::testing::sharedServer;

// journal.conf in a configuration folder of the test's own, naming a database of its own.
class CentralSetting {
protected:
    bool prepare()
    {
        if (!sharedServer().available())
            return false;
        database = sharedServer().createDatabase();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QDir().mkpath(config.filePath(QStringLiteral("vendril")));
        return !database.isEmpty();
    }

    void writeConf(const QByteArray& text)
    {
        QFile file(config.filePath(QStringLiteral("vendril/journal.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    void nameTheStore(const char* user = journal::central::testing::kTechnician)
    {
        writeConf(QStringLiteral("# the office's store\nhost = 127.0.0.1\nport = %1\n"
                                 "dbname = %2\nuser = %3\n")
                      .arg(sharedServer().port())
                      .arg(database, QLatin1String(user))
                      .toUtf8());
    }

    void makeStore()
    {
        journal::central::CentralStore owner(sharedServer().officeSettings(database));
        ASSERT_FALSE(owner.initialise(journal::central::currentCentralVersion()));
        ASSERT_EQ(sharedServer().officeSql(database,
                                           QStringLiteral("GRANT vendril_pusher TO technician")),
                  QString());
    }

    qint64 stored()
    {
        journal::central::CentralStore reader(sharedServer().technicianSettings(database));
        const auto counted = reader.count({});
        return counted.ok() ? *counted.value : -1;
    }

    QString database;
    QTemporaryDir config;
};

class CtlCentral : public CtlFixture, protected CentralSetting {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CtlFixture::SetUp());
        if (!prepare())
            GTEST_SKIP() << sharedServer().why().toStdString();
    }
    void TearDown() override
    {
        qunsetenv("XDG_CONFIG_HOME");
        CtlFixture::TearDown();
    }
};

TEST_F(CtlCentral, PushedReadingsAreListedWithTheirMachineAndTechnician)
{
    makeStore();
    nameTheStore();
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    ASSERT_EQ(runCtl(onCom2({"clock"})).status, Done);
    const RunResult pushed = runCtl(words({"journal", "push"}));
    ASSERT_EQ(pushed.status, Done) << pushed.err.toStdString();
    EXPECT_EQ(pushed.out, QStringLiteral("pushed 2 record(s)\n"));
    EXPECT_EQ(runCtl(words({"journal", "push"})).out, QStringLiteral("pushed 0 record(s)\n"));
    const RunResult sheet =
        runCtl(words({"journal", "--central", "--readings", "--format", "csv"}));
    ASSERT_EQ(sheet.status, Done) << sheet.err.toStdString();
    const QStringList lines = sheet.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QLatin1String(",host,user"))) << lines[0].toStdString();
    const journal::Record local = [] {
        journal::Store store(journal::defaultPath());
        return store.find({}).value->front().record;
    }();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",%1,%2").arg(local.host, local.user)))
        << lines[1].toStdString();
    EXPECT_EQ(runCtl(words({"journal", "--central", "--command", "clock", "--format", "json"}))
                  .out.count(QLatin1String("\"command\": \"clock\"")),
              1);
    const RunResult elsewhere = runCtl(words({"journal", "--central", "--host", "no-such-pc"}));
    EXPECT_EQ(elsewhere.status, Done);
    EXPECT_TRUE(elsewhere.out.isEmpty());
}

// The office's figures from the central store are those the technician's own journal gives:
// a month of one meter's readings with a clear in the middle, and a meter nobody numbered.
TEST_F(CtlCentral, ConsumptionAndBillingAreTheLocalJournalsOnes)
{
    makeStore();
    nameTheStore();
    {
        journal::Store store(journal::defaultPath());
        const auto reading = energyReading;
        const QDateTime first(QDate(2026, 11, 2), QTime(0, 10));
        for (int day = 0; day < 30; ++day)
            ASSERT_TRUE(store
                            .append(reading(QStringLiteral("0100001"), first.addDays(day),
                                            day == 15 ? 3 : 1000 + 2.5 * day))
                            .ok());
        ASSERT_TRUE(store.append(reading({}, first.addSecs(60), 7)).ok());
        ASSERT_TRUE(store.append(reading({}, first.addDays(3), 9.5)).ok());
    }
    ASSERT_EQ(runCtl(words({"journal", "push"})).status, Done);
    for (const QStringList& request :
         {words({"--consumption", "--by", "day", "--format", "csv"}),
          words({"--consumption", "--by", "week", "--since", "2026-11-10", "--until", "2026-11-20",
                 "--format", "json"}),
          words({"--consumption", "--by", "month", "--meter", "0100001"}),
          words({"--billing", "--period", "2026-11", "--format", "csv"})}) {
        SCOPED_TRACE(request.join(QLatin1Char(' ')).toStdString());
        const RunResult local = runCtl(words({"journal"}) + request);
        ASSERT_EQ(local.status, Done) << local.err.toStdString();
        ASSERT_FALSE(local.out.isEmpty());
        const RunResult central = runCtl(words({"journal", "--central"}) + request);
        ASSERT_EQ(central.status, Done) << central.err.toStdString();
        EXPECT_EQ(central.out, local.out);
    }
}

TEST_F(CtlCentral, EveryRoundIsPushedWithoutHoldingUpTheNext)
{
    makeStore();
    nameTheStore();
    const RunResult rounds = runCtl(onCom2({"read", "--every", "300ms", "--count", "3"}));
    ASSERT_EQ(rounds.status, Done) << rounds.err.toStdString();
    EXPECT_FALSE(rounds.err.contains(QLatin1String("push"))) << rounds.err.toStdString();
    EXPECT_EQ(stored(), 3);
}

TEST_F(CtlCentral, AStoreThatIsDownIsSaidOnceAndTheRoundsGoOn)
{
    makeStore();
    writeConf("host = 127.0.0.1\nport = 1\ndbname = nowhere\nuser = technician\n");
    const RunResult rounds = runCtl(onCom2({"read", "--every", "200ms", "--count", "4"}));
    EXPECT_EQ(rounds.status, Done) << rounds.err.toStdString();
    EXPECT_EQ(rounds.out.count(QLatin1String("port: COM2")), 4);
    EXPECT_EQ(rounds.err.count(QLatin1String("central-unreachable")), 1)
        << rounds.err.toStdString();
}

TEST_F(CtlCentral, AWrongPasswordFailsWithItsCodeAndNoSecretAndTheJournalStaysWhole)
{
    makeStore();
    nameTheStore();
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    const QString wrongFile = config.filePath(QStringLiteral("wrong.pgpass"));
    {
        QFile file(wrongFile);
        ASSERT_TRUE(
            file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        file.write(QStringLiteral("*:*:*:technician:Not-the-Password-81\n").toUtf8());
    }
    qputenv("PGPASSFILE", wrongFile.toUtf8());
    const RunResult refused = runCtl(words({"journal", "push"}));
    qputenv("PGPASSFILE", sharedServer().passwordFile().toUtf8());
    EXPECT_EQ(refused.status, CentralFailed);
    EXPECT_TRUE(refused.err.contains(QLatin1String("central-login-refused")))
        << refused.err.toStdString();
    for (const QString& text : {refused.out, refused.err}) {
        EXPECT_FALSE(text.contains(QLatin1String("Not-the-Password-81")));
        EXPECT_FALSE(text.contains(QLatin1String(journal::central::testing::kTechnicianPassword)));
    }
    journal::Store store(journal::defaultPath());
    EXPECT_EQ(*store.count({}).value, 1);
    EXPECT_EQ(runCtl(words({"journal", "push"})).status, Done);
    EXPECT_EQ(stored(), 1);
}

TEST_F(CtlCentral, TheOfficeMakesTheStoreWithInitAndTheDbaGetsItsSql)
{
    const RunResult sql = runCtl(words({"journal", "central", "--print-sql"}));
    ASSERT_EQ(sql.status, Done);
    EXPECT_TRUE(sql.out.contains(QLatin1String("GRANT SELECT, INSERT ON vendril.records TO "
                                               "vendril_pusher")));
    // The script makes what --init makes.
    ASSERT_EQ(sharedServer().officeSql(database, sql.out), QString());
    EXPECT_EQ(sharedServer().officeSql(database, QStringLiteral("GRANT vendril_pusher TO "
                                                                "technician")),
              QString());
    nameTheStore();
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    EXPECT_EQ(runCtl(words({"journal", "push"})).status, Done);
    EXPECT_EQ(stored(), 1);
    // A technician may not make a store of his own.
    const QString other = sharedServer().createDatabase();
    writeConf(QStringLiteral("host = 127.0.0.1\nport = %1\ndbname = %2\nuser = technician\n")
                  .arg(sharedServer().port())
                  .arg(other)
                  .toUtf8());
    const RunResult notAllowed = runCtl(words({"journal", "central", "--init"}));
    EXPECT_EQ(notAllowed.status, CentralFailed);
    EXPECT_TRUE(notAllowed.err.contains(QLatin1String("central-not-permitted")))
        << notAllowed.err.toStdString();
}

TEST_F(CtlCentral, ANewerStoreIsRefusedByEveryCommand)
{
    makeStore();
    ASSERT_EQ(sharedServer().officeSql(database, QStringLiteral("UPDATE vendril.store SET "
                                                                "version = 99")),
              QString());
    nameTheStore();
    ASSERT_EQ(runCtl(onCom2({"read"})).status, Done);
    for (const QStringList& command :
         {words({"journal", "push"}), words({"journal", "--central"})}) {
        const RunResult refused = runCtl(command);
        EXPECT_EQ(refused.status, CentralFailed);
        EXPECT_TRUE(refused.err.contains(QLatin1String("central-newer-schema")))
            << refused.err.toStdString();
    }
}

struct HostileCase {
    const char* name;
    const char* conf;
    const char* said;
};

class HostileJournalConf : public CtlCentral, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileJournalConf, IsRefusedWithItsLineAndShowsNoValue)
{
    writeConf(GetParam().conf);
    const RunResult refused = runCtl(words({"journal", "push"}));
    EXPECT_EQ(refused.status, BadInput);
    EXPECT_TRUE(refused.err.contains(QLatin1String(GetParam().said))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QLatin1String("central-bad-settings")));
    EXPECT_FALSE(refused.err.contains(QLatin1String("hunter2"))) << refused.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileJournalConf,
    ::testing::Values(
        HostileCase{"password", "host = db\npassword = hunter2\n", "journal.conf:2"},
        HostileCase{"option_in_a_value", "host = db password=hunter2\nuser = x;password=hunter2\n",
                    "journal.conf:2"},
        HostileCase{"secret_alone", "host = db\nhunter2\n", "journal.conf:2"},
        HostileCase{"escape_in_a_name", "host = db\n\x1b]0;hunter2\x07x = 1\n", "journal.conf:2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CtlCentral, NoStoreNamedIsBadInputThatSaysWhereToNameOne)
{
    const RunResult refused = runCtl(words({"journal", "push"}));
    EXPECT_EQ(refused.status, BadInput);
    EXPECT_TRUE(refused.err.contains(QLatin1String("central-not-configured")));
    EXPECT_TRUE(refused.err.contains(QLatin1String("vendril/journal.conf")));
}

} // namespace
} // namespace ctl::testing
