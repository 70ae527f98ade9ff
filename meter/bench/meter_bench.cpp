// Times the meter reading against the simulated meter on a pseudo-terminal and checks the
// figures against their goals: a reply is taken as soon as it is on the wire, the poll
// limits mean seconds, not machine speed, and waiting for a meter that does not answer
// costs next to no processor time. Exits non-zero when a goal is missed.

#include "meter/commands.h"
#include "meter/serial_comm.h"
#include "platform/platform_paths.h"
#include "sim/line_speed.h"
#include "sim/simulator.h"
#include "sim/testing/simulator_on_com.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

// Both figures are in seconds: the elapsed time and the processor time used meanwhile.
struct Timing {
    double wall;
    double cpu;
};

// The steady clock is not moved by changes of the system time. std::clock() counts processor time
// for the whole process, not just for the calling thread.
Timing timed(const std::function<void()>& run)
{
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    run();
    const Seconds wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// Runs the measurements over one link to a simulator that it does not own and that must outlive
// it. Each measurement sets the faults and the speed itself, so their order does not matter.
class Bench {
public:
    explicit Bench(sim::Simulator& simulator) : simulator_(simulator) {}

    // Takes the median of three complete readings, so one slow run does not miss the goal. The
    // rate must agree with the speed given to the simulator: main pairs 1 with 600 baud and 5 with
    // 9600.
    bool readCurrentData(const char* name, int baud, int rate)
    {
        simulator_.setFaults({});
        simulator_.setSpeed(baud);
        constexpr int kRuns = 3;
        std::vector<double> times;
        bool allRead = true;
        for (int i = 0; i < kRuns; ++i) {
            times.push_back(timed([&] {
                                // The reading stands to the left of &&, so the remaining runs
                                // still take place after one has failed.
                                allRead = bool(meter::readCurrentData(link_, {2, rate})) && allRead;
                            }).wall);
        }
        std::sort(times.begin(), times.end());
        const double median = times[kRuns / 2];
        const double wire = Seconds(65 * sim::byteDuration(baud)).count();
        // The limit is 5% over the wire time plus a fixed 20 ms: a wire time of 1.000 s allows
        // 1.070 s. The fixed part matters at high speeds, where 5% is very little. A failed
        // reading misses the goal however quick it was.
        const bool met = allRead && median <= 1.05 * wire + 0.020;
        std::printf("%s: %.3f s (wire %.3f s, ratio %.3f)%s\n", name, median, wire, median / wire,
                    verdict(met, allRead ? "goal <= 1.05 x wire + 20 ms"
                                         : "goal: a complete reading, which failed"));
        return met;
    }

    // The wait for a meter that does not answer: its length, and the processor time it
    // costs, which must stay a small share of it.
    bool timeOut(const char* name, double low, double high,
                 const std::function<std::optional<meter::LinkFault>(meter::MeterLink&)>& read)
    {
        sim::Faults silent;
        silent.silent = true;
        simulator_.setFaults(silent);
        simulator_.setSpeed(9600);
        std::optional<meter::LinkFault> fault;
        const Timing timing = timed([&] { fault = read(link_); });
        // An empty fault, meaning that the read succeeded, does not equal NoReply, and neither
        // does any other fault. Both count as missed, even if the time is within the band.
        const bool reported = fault == meter::LinkFault::NoReply;
        const bool inBand = reported && timing.wall >= low && timing.wall <= high;
        const double cpuShare = timing.cpu / timing.wall;
        const bool idle = cpuShare <= kIdleCpuShare;
        char goal[64];
        std::snprintf(goal, sizeof goal, "goal %.1f-%.1f s", low, high);
        std::printf("%s: %.3f s%s\n", name, timing.wall,
                    verdict(inBand, reported ? goal : "goal: a link error, none reported"));
        // The buffer can be reused because the first line has already been printed.
        std::snprintf(goal, sizeof goal, "goal <= %.0f%% of the wait", kIdleCpuShare * 100);
        std::printf("%s_cpu: %.3f s, %.1f%% of the wait%s\n", name, timing.cpu, cpuShare * 100,
                    verdict(idle, goal));
        return inBand && idle;
    }

private:
    // Returns a static buffer that the next call overwrites, so use it at most once in a printf
    // and print it before calling again.
    static const char* verdict(bool met, const char* goal)
    {
        static char text[96];
        std::snprintf(text, sizeof text, met ? "  (%s)" : "  MISSED: %s", goal);
        return text;
    }

    // For a wait of 3 s this allows 0.06 s of processor time, which a loop that polls without
    // sleeping would exceed.
    static constexpr double kIdleCpuShare = 0.02;

    sim::Simulator& simulator_;
    meter::SerialComm comm_;
    // Built from comm_, so it has to be declared after it.
    meter::MeterLink link_{comm_};
};

} // namespace

// Returns 0 when all goals are met, 1 when one is missed and 2 when the simulator did not start
// and nothing was measured.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    QTemporaryDir dataRoot;
    // Set before the simulator starts and taken back after it has stopped, so both it and the link
    // work under the same temporary root.
    platform::setDataRootOverride(dataRoot.path());
    std::string error;
    const auto simulator = sim::testing::startOnCom(2, {}, &error);
    if (!simulator) {
        std::fprintf(stderr, "meter_bench: the simulator did not start: %s\n", error.c_str());
        return 2;
    }

    // Each call stands to the left of &&, so a missed goal does not keep the later measurements
    // from running.
    bool met = true;
    {
        // The block ends the bench, and with it the link, before the simulator is stopped.
        Bench bench(*simulator);
        met = bench.readCurrentData("read_c5_600", 600, 1) && met;
        met = bench.readCurrentData("read_c5_9600", 9600, 5) && met;
        met = bench.timeOut("timeout_c5", 3.0, 6.0,
                            [](meter::MeterLink& link) -> std::optional<meter::LinkFault> {
                                const auto data = meter::readCurrentData(link, {2, 5});
                                // The error may be read only when there is no data. A reading that
                                // succeeds gives no fault, which timeOut() reports as missed.
                                return data ? std::nullopt : std::optional(data.error().fault);
                            }) &&
              met;
        met = bench.timeOut("timeout_a5", 0.4, 0.8,
                            [](meter::MeterLink& link) -> std::optional<meter::LinkFault> {
                                const auto clock = meter::readClock(link, {2, 5});
                                return clock ? std::nullopt : std::optional(clock.error().fault);
                            }) &&
              met;
    }
    simulator->stop();
    platform::setDataRootOverride(QString());
    return met ? 0 : 1;
}
