// Many meters from one vendrilctl, each figure beside its goal: eight meters at 600 baud read in
// about the time of one, and sixty-four too (with the memory that takes), two silent ports among
// eight cost one reply wait, a 9600-baud meter's speed found, and rounds of --every 1s kept on
// their schedule, on their own and beside a dead meter. Exits non-zero when a goal is missed.

#include "ctl/repeated_rounds.h"
#include "ctl/vendrilctl.h"
#include "meter/command_descriptor.h"
#include "platform/child_memory.h"
#include "platform/platform_paths.h"
#include "sim/simulator.h"
#include "sim/testing/simulator_on_com.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kMeters = 8;
constexpr int kManyMeters = 64;

double secondsOf(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs vendrilctl with these arguments; the time it took, or a negative one when it failed
// with a status other than `expected`.
double timed(const QStringList& arguments, int expected = 0)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const auto start = Clock::now();
    const int status = ctl::run(arguments, outStream, errStream);
    const double seconds = secondsOf(Clock::now() - start);
    if (status != expected) {
        std::fprintf(stderr, "vendrilctl %s: status %d\n%s", qPrintable(arguments.join(' ')),
                     status, qPrintable(err));
        return -1;
    }
    return seconds;
}

// The same as vendrilctl's own program, with XDG_DATA_HOME at `dataHome`: a process of its own,
// so that the system can tell its memory from that of the simulated meters.
double timedProgram(const QStringList& arguments, const QString& dataHome)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    process.setProcessEnvironment(environment);
    const auto start = Clock::now();
    process.start(QStringLiteral(VENDRILCTL_PATH), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "vendrilctl %s: %s\n%s", qPrintable(arguments.join(' ')),
                     qPrintable(process.errorString()), process.readAllStandardError().constData());
        return -1;
    }
    return secondsOf(Clock::now() - start);
}

// When each of the meters heard each of its next `count` requests (one byte each), from a
// thread of its own per meter while the caller runs the rounds.
class RequestTimes {
public:
    RequestTimes(const std::vector<sim::Simulator*>& meters, int count) : times_(meters.size())
    {
        for (std::size_t m = 0; m < meters.size(); ++m)
            watchers_.emplace_back(
                [this, meter = meters[m], count, m, heard = meters[m]->receivedBytes().size()] {
                    for (int k = 1; k <= count; ++k) {
                        if (!meter->waitForReceived(heard + k, 15s))
                            return;
                        times_[m].push_back(std::chrono::system_clock::now());
                    }
                });
    }

    // Waits for the watchers; the times of each meter.
    const std::vector<std::vector<std::chrono::system_clock::time_point>>& times()
    {
        for (std::thread& watcher : watchers_)
            watcher.join();
        watchers_.clear();
        return times_;
    }

private:
    std::vector<std::vector<std::chrono::system_clock::time_point>> times_;
    std::vector<std::thread> watchers_;
};

// How long after its second on the grid a round of --every 1s asked a meter: round k is due on
// the first whole second after round k-1 asked it. Rounds before `from` are left out.
double worstLateMs(const std::vector<std::vector<std::chrono::system_clock::time_point>>& times,
                   std::size_t rounds, std::size_t from)
{
    double worst = -1;
    for (const auto& asked : times) {
        if (asked.size() < rounds)
            return -1;
        for (std::size_t k = std::max<std::size_t>(from, 1); k < asked.size(); ++k) {
            const auto due = std::chrono::floor<std::chrono::seconds>(asked[k - 1]) + 1s;
            worst =
                std::max(worst, std::chrono::duration<double, std::milli>(asked[k] - due).count());
        }
    }
    return worst;
}

double megabytes(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024 * 1024);
}

bool report(const char* name, double value, double goal, const char* unit, const char* what)
{
    const bool met = value >= 0 && value <= goal;
    std::printf("%s: %.3f %s (goal <= %.3f %s: %s)%s\n", name, value, unit, goal, unit, what,
                met ? "" : "  MISSED");
    return met;
}

QStringList args(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* word : list)
        result.append(QString::fromUtf8(word));
    return result;
}

bool startMeters(std::vector<std::unique_ptr<sim::Simulator>>& meters, int upTo)
{
    for (int com = static_cast<int>(meters.size()) + 1; com <= upTo; ++com) {
        sim::Options options;
        options.speed = 600;
        std::string error;
        meters.push_back(sim::testing::startOnCom(com, options, &error));
        if (!meters.back()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The data root is $XDG_DATA_HOME/vendril, for the program as for the bench itself.
    QTemporaryDir dataHome;
    const QString dataRoot = dataHome.filePath(QStringLiteral("vendril"));
    QDir().mkpath(dataRoot);
    platform::setDataRootOverride(dataRoot);
    std::vector<std::unique_ptr<sim::Simulator>> meters;
    if (!startMeters(meters, kMeters))
        return 1;
    bool allMet = true;

    const double one = timed(args({"read", "--com", "1", "--speed", "600"}));
    const double eight = timed(args({"read", "--com", "1-8", "--speed", "600"}));
    std::printf("read_one_600: %.3f s\n", one);
    allMet &= report("read_eight_600_ratio", one > 0 && eight > 0 ? eight / one : -1, 1.15,
                     "x one meter", "8 meters at once against one");

    if (!startMeters(meters, kManyMeters))
        return 1;
    // The system keeps the peak of the largest child so far: the one meter's run comes first.
    const double oneProgram =
        timedProgram(args({"read", "--com", "1", "--speed", "600"}), dataHome.path());
    const double oneMemory = megabytes(platform::childrenPeakResidentBytes());
    const double many =
        timedProgram(args({"read", "--com", "1-64", "--speed", "600"}), dataHome.path());
    std::printf("read_one_600_program: %.3f s, peak memory %.1f MB\n", oneProgram, oneMemory);
    allMet &=
        report("read_sixtyfour_600_ratio", oneProgram > 0 && many > 0 ? many / oneProgram : -1,
               1.15, "x one meter", "64 meters at once against one, each run a program");
    std::printf("read_sixtyfour_600_peak_memory: %.1f MB\n",
                megabytes(platform::childrenPeakResidentBytes()));
    for (std::size_t m = kMeters; m < meters.size(); ++m)
        meters[m]->stop();
    meters.resize(kMeters);

    sim::Faults silent;
    silent.silent = true;
    meters[2]->setFaults(silent);
    meters[5]->setFaults(silent);
    const double wait =
        std::chrono::duration<double>(meter::kCurrentDataRead.pollLimit * meter::kPollSlot).count();
    const double withSilent = timed(args({"read", "--com", "1-8", "--speed", "600"}), 3);
    allMet &=
        report("read_eight_two_silent", withSilent, 1.1 * wait, "s", "1.1 x one 0xC5 reply wait");
    meters[2]->setFaults({});
    meters[5]->setFaults({});

    meters[0]->setSpeed(9600);
    const double probe = timed(args({"probe", "--com", "1"}));
    allMet &= report("probe_9600", probe, 2.5, "s", "600..9600 tried in turn");

    // Seven meters read every second beside a dead one, whose reply wait is four periods long.
    // Round 1 comes after the dead meter's first failure, which its round waits for: it was not
    // known to be dead yet.
    for (const auto& meter : meters)
        meter->setSpeed(9600);
    meters.back()->setFaults(silent);
    constexpr int kDeadRounds = 12;
    std::vector<sim::Simulator*> live;
    for (std::size_t m = 0; m + 1 < meters.size(); ++m)
        live.push_back(meters[m].get());
    RequestTimes asked(live, kDeadRounds);
    timed(args({"read", "--com", "1-8", "--speed", "9600", "--every", "1s", "--count", "12"}), 3);
    allMet &=
        report("every_1s_one_dead_of_eight_worst_late", worstLateMs(asked.times(), kDeadRounds, 2),
               20, "ms", "the live meters asked after their grid point, from round 2 on");
    meters.back()->setFaults({});

    // The rounds' starts against their grid: each round reads one meter, as a logger would.
    std::vector<double> lateMs;
    QString errText;
    QTextStream err(&errText);
    ctl::repeatRounds(1s, 60, err, [&](int) {
        const auto now = std::chrono::system_clock::now();
        const auto intoSecond =
            std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) % 1s;
        lateMs.push_back(std::chrono::duration<double, std::milli>(intoSecond).count());
        timed(args({"clock", "--com", "1", "--speed", "9600"}));
    });
    const double worst = lateMs.empty() ? -1 : *std::max_element(lateMs.begin(), lateMs.end());
    allMet &=
        report("every_1s_60_rounds_worst_late", worst, 20, "ms", "start after its grid point");

    for (const auto& meter : meters)
        meter->stop();
    platform::setDataRootOverride(QString());
    return allMet ? 0 : 1;
}
