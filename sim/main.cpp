#include "platform/platform_paths.h"
#include "sim/command_line.h"
#include "sim/simulator.h"

#include <QDir>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Block the stop signals before the meter's thread starts, so that it
    // inherits the mask and only sigwait below ever takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::CommandLine line = sim::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "metersim: %s\n%s", line.error.c_str(), sim::usageText().c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(sim::usageText().c_str(), stdout);
        return 0;
    }
    if (line.com != 0) {
        const QString folder = platform::dosDevicesFolder();
        QDir().mkpath(folder);
        line.options.linkPath = (folder + QStringLiteral("/com%1").arg(line.com)).toStdString();
    }

    sim::Simulator meter(std::move(line.options));
    std::string error;
    if (!meter.start(&error)) {
        std::fprintf(stderr, "metersim: %s\n", error.c_str());
        return 1;
    }
    if (!meter.linkPath().empty())
        std::printf("link: %s\n", meter.linkPath().c_str());
    std::printf("pty: %s\n", meter.slavePath().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    meter.stop();
    return 0;
}
