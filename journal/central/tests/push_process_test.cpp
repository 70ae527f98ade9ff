#include "journal/central/tests/central_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <memory>

namespace journal::central::testing {
namespace {

// Pushes run as processes of their own, as vendrilctl runs them: killed, several at once, with
// the server going away under them.
class CentralPushProcess : public CentralFixture {
protected:
    // Written once: pushes started before still read it, and one that read it while it was
    // written again would find it empty.
    QString settingsFile()
    {
        const QString path = dir.filePath(QStringLiteral("journal.conf"));
        if (QFile::exists(path))
            return path;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(connectionString(sharedServer().technicianSettings(database))
                       .replace(QStringLiteral("' "), QStringLiteral("'\n"))
                       .remove(QLatin1Char('\''))
                       .toUtf8());
        return path;
    }

    std::unique_ptr<QProcess> startPush(const QString& journal, int batch)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(CENTRAL_PUSHER),
                       {journal, settingsFile(), QString::number(batch)});
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    qint64 stored() { return officeNumber(QStringLiteral("SELECT count(*) FROM vendril.records")); }

    qint64 storedTwice()
    {
        return officeNumber(
            QStringLiteral("SELECT count(*) FROM (SELECT origin, local_id FROM vendril.records "
                           "GROUP BY origin, local_id HAVING count(*) > 1) AS twice"));
    }
};

TEST_F(CentralPushProcess, KilledAtRandomPointsAndFinishedKeepsEveryRecordOnce)
{
    makeStore();
    {
        Store local(journalPath());
        appendRecords(local, 6000);
    }
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    for (int kill = 0; kill < 20; ++kill) {
        auto process = startPush(journalPath(), 50);
        // Once the push is under way: a batch through, then a wait of up to a few batches.
        process->waitForReadyRead(10000);
        QThread::usleep(random.bounded(20000));
        process->kill();
        process->waitForFinished();
    }
    auto last = startPush(journalPath(), 500);
    ASSERT_TRUE(last->waitForFinished(60000));
    EXPECT_EQ(last->exitCode(), 0) << last->readAll().toStdString();
    EXPECT_EQ(stored(), 6000);
    EXPECT_EQ(storedTwice(), 0);
    Store local(journalPath());
    EXPECT_EQ(*local.count({}).value, 6000);
}

TEST_F(CentralPushProcess, FourJournalsPushingAtOnceKeepEachRecordOnce)
{
    makeStore();
    std::vector<QString> journals;
    for (int i = 0; i < 4; ++i) {
        journals.push_back(dir.filePath(QStringLiteral("journal-%1.sqlite").arg(i)));
        Store local(journals.back());
        appendRecords(local, 2000, QStringLiteral("pc-%1").arg(i));
    }
    // Two of them twice at once as well: one technician's two runs.
    std::vector<std::unique_ptr<QProcess>> pushes;
    for (const QString& journal : journals)
        pushes.push_back(startPush(journal, 100));
    pushes.push_back(startPush(journals[0], 70));
    pushes.push_back(startPush(journals[1], 130));
    for (auto& process : pushes) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }
    EXPECT_EQ(stored(), 8000);
    EXPECT_EQ(storedTwice(), 0);
    EXPECT_EQ(officeNumber(QStringLiteral("SELECT count(DISTINCT host) FROM vendril.records")), 4);
}

TEST_F(CentralPushProcess, AServerStoppedMidPushFailsItAndThePushAfterItsStartFinishes)
{
    makeStore();
    {
        Store local(journalPath());
        appendRecords(local, 20000);
    }
    auto process = startPush(journalPath(), 20);
    ASSERT_TRUE(process->waitForReadyRead(10000));
    ASSERT_TRUE(sharedServer().stop());
    ASSERT_TRUE(process->waitForFinished(60000));
    const QString said = QString::fromUtf8(process->readAll());
    ASSERT_TRUE(sharedServer().start());
    EXPECT_EQ(process->exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("central-interrupted")) ||
                said.contains(QLatin1String("central-unreachable")))
        << said.toStdString();
    EXPECT_LT(stored(), 20000);
    auto again = startPush(journalPath(), 1000);
    ASSERT_TRUE(again->waitForFinished(60000));
    EXPECT_EQ(again->exitCode(), 0) << again->readAll().toStdString();
    EXPECT_EQ(stored(), 20000);
    EXPECT_EQ(storedTwice(), 0);
}

} // namespace
} // namespace journal::central::testing
