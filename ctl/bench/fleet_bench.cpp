// Many meters from one vendrilctl, each figure beside its goal: eight meters at 600 baud read in
// about the time of one, two silent ports among eight cost one reply wait, a 9600-baud meter's
// speed found, and rounds of --every 1s kept on their schedule. Exits non-zero when a goal is
// missed.

#include "ctl/repeated_rounds.h"
#include "ctl/vendrilctl.h"
#include "meter/command_descriptor.h"
#include "sim/simulator.h"
#include "sim/testing/simulator_on_com.h"
#include "platform/platform_paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kMeters = 8;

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dataRoot;
    platform::setDataRootOverride(dataRoot.path());
    std::vector<std::unique_ptr<sim::Simulator>> meters;
    for (int com = 1; com <= kMeters; ++com) {
        sim::Options options;
        options.speed = 600;
        std::string error;
        meters.push_back(sim::testing::startOnCom(com, options, &error));
        if (!meters.back()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    bool allMet = true;

    const double one = timed(args({"read", "--com", "1", "--speed", "600"}));
    const double eight = timed(args({"read", "--com", "1-8", "--speed", "600"}));
    std::printf("read_one_600: %.3f s\n", one);
    allMet &= report("read_eight_600_ratio", one > 0 && eight > 0 ? eight / one : -1, 1.15,
                     "x one meter", "8 meters at once against one");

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
