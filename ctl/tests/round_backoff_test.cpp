#include "ctl/port_backoff.h"
#include "ctl_fixture.h"
#include "meter/tests/qstring_printer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>

// read and clock on a schedule with a port that stops answering: it is asked ever less often
// until it answers again, and the other ports are read in every round.
namespace ctl::testing {
namespace {

using namespace std::chrono_literals;

TEST(CtlPortBackoff, AFailingPortIsAskedAtGapsThatDoubleUpToTheLongestAndEveryRoundOnceItAnswers)
{
    PortBackoff port(8);
    // Never asked yet, then failing from round 0 on.
    EXPECT_TRUE(port.due(0));
    EXPECT_FALSE(port.failing());
    EXPECT_TRUE(port.failed(0));
    EXPECT_TRUE(port.failing());
    EXPECT_FALSE(port.due(1));
    EXPECT_EQ(port.nextRound(), 2);
    // Failing again: the skipping is said only when it starts.
    EXPECT_FALSE(port.failed(2));
    EXPECT_EQ(port.nextRound(), 6);
    EXPECT_FALSE(port.failed(6));
    EXPECT_EQ(port.nextRound(), 14);
    EXPECT_FALSE(port.failed(14));
    EXPECT_EQ(port.nextRound(), 22);
    port.answered();
    EXPECT_FALSE(port.failing());
    EXPECT_TRUE(port.due(23));
    // A failure after the answer starts over from 2 rounds.
    EXPECT_TRUE(port.failed(23));
    EXPECT_EQ(port.nextRound(), 25);

    // A period whose gap of one round is already the longest: every round.
    PortBackoff everyRound(1);
    EXPECT_FALSE(everyRound.failed(0));
    EXPECT_TRUE(everyRound.due(1));
    EXPECT_TRUE(everyRound.failing());
}

TEST(CtlPortBackoff, TheLongestGapIsEightRoundsAndNoMoreThanFiveMinutes)
{
    struct Case {
        std::chrono::milliseconds period;
        int rounds;
    };
    const Case cases[] = {{200ms, 8}, {30s, 8}, {1min, 5}, {2min, 2}, {3min, 1}, {15min, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(longestRoundGap(c.period), c.rounds) << c.period.count();
}

QString codeOf(const QJsonObject& record)
{
    return record[QStringLiteral("error")][QStringLiteral("code")].toString();
}

class CtlRoundBackoff : public CtlFixture {
protected:
    // vendrilctl as a program of its own in the test's data folder, so that its meters can be
    // stopped, started and silenced while it runs.
    void start(const QStringList& arguments)
    {
        // Its data root is $XDG_DATA_HOME/vendril: a link back makes it the test's.
        ASSERT_TRUE(QFile::link(dataRoot.path(), dataRoot.filePath(QStringLiteral("vendril"))));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataRoot.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dataRoot.filePath(QStringLiteral("config")));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(VENDRILCTL_PATH), arguments);
        ASSERT_TRUE(process_.waitForStarted());
    }

    void TearDown() override
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(5000);
        }
        CtlFixture::TearDown();
    }

    // The next record the program prints; an empty one when none comes within 10 s.
    QJsonObject next()
    {
        while (!lines_.contains('\n')) {
            if (!process_.waitForReadyRead(10000))
                return {};
            lines_ += process_.readAllStandardOutput();
        }
        const qsizetype end = lines_.indexOf('\n');
        const QByteArray line = lines_.left(end);
        lines_.remove(0, end + 1);
        return QJsonDocument::fromJson(line).object();
    }

    // Records until one of `port` that `wanted` says yes to; false when none comes within
    // `limit` records. Every record of the port on the way is given to `passed`.
    bool nextOf(const QString& port, const std::function<bool(const QJsonObject&)>& wanted,
                int limit, const std::function<void(const QJsonObject&)>& passed = {})
    {
        for (int i = 0; i < limit; ++i) {
            const QJsonObject record = next();
            if (record.isEmpty())
                return false;
            if (record[QStringLiteral("port")].toString() != port)
                continue;
            if (wanted(record))
                return true;
            if (passed)
                passed(record);
        }
        return false;
    }

    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    QByteArray lines_;
};

bool isOk(const QJsonObject& record)
{
    return record[QStringLiteral("ok")].toBool();
}

bool isSkipped(const QJsonObject& record, const char* saying)
{
    return codeOf(record) == QLatin1String("skipped") &&
           record[QStringLiteral("error")][QStringLiteral("message")].toString().contains(
               QLatin1String(saying));
}

// A silent meter on COM3 beside the live one on COM2, in rounds of 200 ms. Its first failure
// is waited for in round 0; round 1 skips it; round 2 asks it again without waiting for it: its
// half-second reply wait runs on past rounds, COM2 read in each and COM3 skipped as still
// waiting, and its record comes when the wait ends. It is then skipped for 4 rounds from the
// round it was known to fail in; asked again once it answers, it is read in every round after.
TEST_F(CtlRoundBackoff, ADeadMeterIsSkippedAtDoublingGapsAndReadAgainOnceItAnswers)
{
    sim::Options options = sim::testing::knownMeterAt9600();
    options.faults.silent = true;
    std::string error;
    const auto dead = sim::testing::startOnCom(3, options, &error);
    ASSERT_TRUE(dead) << error;
    ASSERT_NO_FATAL_FAILURE(start(words(
        {"clock", "--com", "2,3", "--speed", "9600", "--every", "200ms", "--format", "jsonl"})));
    const QString com3 = QStringLiteral("COM3");
    const auto noReply = [](const QJsonObject& record) {
        return codeOf(record) == QLatin1String("no-reply");
    };

    // Rounds 0 and 1.
    EXPECT_TRUE(isOk(next()));
    EXPECT_TRUE(noReply(next()));
    EXPECT_TRUE(isOk(next()));
    EXPECT_TRUE(isSkipped(next(), "asked again in 1 round"));
    // Round 2's COM2, then every record until COM3's of round 2.
    int live = 0;
    int waiting = 0;
    QJsonObject record = next();
    for (; record[QStringLiteral("port")].toString() != com3 || isSkipped(record, "still waiting");
         record = next()) {
        ASSERT_FALSE(record.isEmpty());
        if (record[QStringLiteral("port")].toString() == com3) {
            ++waiting;
        } else {
            EXPECT_TRUE(isOk(record));
            ++live;
        }
    }
    EXPECT_TRUE(noReply(record));
    // Round 3's COM2 record at least came before it.
    EXPECT_GE(live, 2);
    EXPECT_GE(waiting, 1);

    // The next time it is asked, it answers: from then on, read in every round.
    dead->setFaults({});
    ASSERT_TRUE(nextOf(com3, isOk, 20, [](const QJsonObject& record) {
        EXPECT_TRUE(isSkipped(record, "asked again in")) << codeOf(record).toStdString();
    }));
    for (int round = 0; round < 3; ++round) {
        const QJsonObject first = next();
        const QJsonObject second = next();
        EXPECT_EQ(first[QStringLiteral("port")].toString(), QStringLiteral("COM2"));
        EXPECT_TRUE(isOk(first)) << "COM2, round " << round;
        EXPECT_EQ(second[QStringLiteral("port")].toString(), com3);
        EXPECT_TRUE(isOk(second)) << "COM3, round " << round;
    }
    const QString err = errors();
    EXPECT_EQ(err.count(QStringLiteral("vendrilctl: COM3: asked again in 2 rounds")), 1)
        << err.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("vendrilctl: COM3: no reply")), 2) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("COM2"))) << err.toStdString();
}

// The meter's adapter pulled out and plugged back in while the rounds go on: each failure says
// the device is gone, and the meter is read again within the longest gap of its back-off.
TEST_F(CtlRoundBackoff, AMeterUnpluggedAndPluggedBackIsReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(start(words(
        {"clock", "--com", "2", "--speed", "9600", "--every", "200ms", "--format", "jsonl"})));
    const QString com2 = QStringLiteral("COM2");
    ASSERT_TRUE(nextOf(com2, isOk, 3));

    stopMeter();
    const auto gone = [](const QJsonObject& record) {
        return codeOf(record) == QLatin1String("device-gone") ||
               codeOf(record) == QLatin1String("port-not-opened");
    };
    const auto skippedOrGone = [&](const QJsonObject& record) {
        EXPECT_TRUE(gone(record) || codeOf(record) == QLatin1String("skipped"))
            << QJsonDocument(record).toJson().toStdString();
    };
    // The ones read before the unplugging came, then two failures: the gap is 4 rounds now.
    ASSERT_TRUE(nextOf(com2, gone, 5, [](const QJsonObject&) {}));
    ASSERT_TRUE(nextOf(com2, gone, 3, skippedOrGone));

    ASSERT_NO_FATAL_FAILURE(startMeterOnCom2());
    EXPECT_TRUE(nextOf(com2, isOk, 9, skippedOrGone));
    EXPECT_TRUE(isOk(next()));
}

} // namespace
} // namespace ctl::testing
