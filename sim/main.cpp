#include "platform/platform_paths.h"
#include "sim/command_line.h"
#include "sim/simulator.h"
#include "sim/state_file.h"
#include "translation/run_language.h"

#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <memory>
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

    // For the messages' language alone: the meter needs no event loop.
    QCoreApplication app(argc, argv);
    translation::installRunLanguage(QStringLiteral("metersim"));

    sim::CommandLine line = sim::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "metersim: %s\n%s", line.error.c_str(), sim::usageText().c_str());
        return sim::BadUsage;
    }
    if (line.help) {
        std::fputs(sim::usageText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("metersim %s\n", VENDRIL_VERSION);
        return 0;
    }
    // One meter, or one on each COM port of a range, each with a state file of its own.
    std::vector<sim::Options> meters;
    const QString folder = platform::dosDevicesFolder();
    if (line.com == 0) {
        meters.push_back(std::move(line.options));
    } else {
        for (int com = line.com; com <= line.lastCom; ++com) {
            sim::Options options = line.options;
            options.linkPath = (folder + QStringLiteral("/com%1").arg(com)).toStdString();
            if (line.lastCom > line.com && !options.stateFile.empty())
                options.stateFile = sim::stateFileForCom(options.stateFile, com);
            meters.push_back(std::move(options));
        }
    }
    // "--state /dev/null" reads as "keep no state", but the simulator would keep the device
    // aside as damaged and write a file in its place: such a name is refused before any meter
    // starts, so that nothing is touched.
    for (const sim::Options& options : meters) {
        if (const std::string refusal = sim::stateFileRefusal(options.stateFile);
            !options.stateFile.empty() && !refusal.empty()) {
            std::fprintf(stderr, "metersim: %s\n", refusal.c_str());
            return sim::BadUsage;
        }
    }
    if (line.com != 0)
        QDir().mkpath(folder);
    std::vector<std::unique_ptr<sim::Simulator>> running;
    for (sim::Options& options : meters) {
        auto meter = std::make_unique<sim::Simulator>(std::move(options));
        std::string error;
        if (!meter->start(&error)) {
            std::fprintf(stderr, "metersim: %s\n", error.c_str());
            return sim::NotStarted;
        }
        if (!meter->linkPath().empty())
            std::printf("link: %s\n", meter->linkPath().c_str());
        std::printf("pty: %s\n", meter->slavePath().c_str());
        running.push_back(std::move(meter));
    }
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    for (const auto& meter : running)
        meter->stop();
    return sim::StoppedBySignal;
}
