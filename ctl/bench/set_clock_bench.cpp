// Sets the simulated meter's clock with `vendrilctl set-clock --now` and prints how far the
// meter's clock lies from this machine's afterwards, at the slowest and the fastest line speed,
// against the goal. The simulator counts a command as taken when its last byte would have
// arrived on a real wire, so the figure includes the block's wire time. Exits non-zero when the
// goal is missed.

#include "ctl/vendrilctl.h"
#include "platform/platform_paths.h"
#include "shell/settings/settings_file.h"
#include "sim/simulator.h"
#include "sim/testing/simulator_on_com.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr long long kGoalMs = 50;
constexpr int kRuns = 5;

int fromBcd(std::uint8_t b)
{
    return (b >> 4) * 10 + (b & 0x0F);
}

// The meter clock's reading minus this machine's clock at the moment it was set, in ms.
long long offsetMs(const sim::MeterClock& clock)
{
    const auto& b = clock.setBytes;
    const QDateTime shown(QDate(2000 + fromBcd(b[0]), fromBcd(b[1]), fromBcd(b[2])),
                          QTime(fromBcd(b[4]), fromBcd(b[5]), fromBcd(b[6])));
    const auto setAt =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.setAt.time_since_epoch());
    return shown.toMSecsSinceEpoch() - setAt.count();
}

bool allowEverything()
{
    shell::Scrambler scrambler;
    scrambler.rgb1 = scrambler.rgb2 = scrambler.rgb3 = scrambler.rgb4 = 99;
    shell::Settings settings;
    settings.SettingsHeader = shell::defaultHeader(scrambler);
    settings.SettingsHeader[shell::DataCheckField] = 1;
    settings.UserName = shell::kDefaultUserName;
    settings.Password = shell::kDefaultPassword;
    return shell::writeSettings(shell::settingsLayout(), settings, scrambler);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dataRoot;
    platform::setDataRootOverride(dataRoot.path());
    if (!allowEverything()) {
        std::fprintf(stderr, "cannot write the settings file\n");
        return 1;
    }
    std::string error;
    const auto simulator = sim::testing::startOnCom(2, {}, &error);
    if (!simulator) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    bool allMet = true;
    for (const int baud : {600, 9600}) {
        simulator->setSpeed(baud);
        std::vector<long long> offsets;
        for (int i = 0; i < kRuns; ++i) {
            QString out, err;
            QTextStream outStream(&out), errStream(&err);
            const int status = ctl::run({QStringLiteral("set-clock"), QStringLiteral("--now"),
                                         QStringLiteral("--com"), QStringLiteral("2"),
                                         QStringLiteral("--speed"), QString::number(baud)},
                                        outStream, errStream);
            if (status != 0) {
                std::fprintf(stderr, "set-clock failed: %s", qPrintable(err));
                return 1;
            }
            offsets.push_back(offsetMs(simulator->state().clock));
        }
        const auto worst =
            *std::max_element(offsets.begin(), offsets.end(), [](long long a, long long b) {
                return std::llabs(a) < std::llabs(b);
            });
        const bool met = std::llabs(worst) <= kGoalMs;
        allMet = allMet && met;
        std::printf("set_clock_now_%d: worst offset %+lld ms of %d runs (goal <= %lld ms)%s\n",
                    baud, worst, kRuns, kGoalMs, met ? "" : "  MISSED");
    }
    simulator->stop();
    platform::setDataRootOverride(QString());
    return allMet ? 0 : 1;
}
