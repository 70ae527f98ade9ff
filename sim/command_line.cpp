#include "sim/command_line.h"

#include "sim/fault_options.h"
#include "sim/line_speed.h"

#include <optional>

namespace sim {

namespace {

const FaultOption* faultOption(const std::string& flag)
{
    for (const FaultOption& option : faultOptions())
        if (flag == option.flag)
            return &option;
    return nullptr;
}

} // namespace

std::string usageText()
{
    return "usage: metersim [options]\n"
           "A simulated meter on a pseudo-terminal. Prints the link and the terminal,\n"
           "then runs until interrupted.\n"
           "  --com N            link it as serial port COMn for Vendril\n"
           "  --link PATH        link it at PATH\n"
           "  --speed BAUD       the meter's line speed (default 600)\n"
           "  --state FILE       load the meter's state from FILE, save changes to it\n"
           "  --demo             start from the demo state (the default)\n"
           "faults:\n" +
           faultOptionsUsage() + "  --help             show this text\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    auto fail = [&line](const std::string& why) {
        line.error = why;
        return line;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        auto numberValue = [&](int low, int high) -> std::optional<int> {
            const auto text = value();
            return text ? numberIn(*text, low, high) : std::nullopt;
        };

        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--demo") {
            line.options.state = demoState();
        } else if (const FaultOption* fault = faultOption(flag)) {
            std::string text;
            if (*fault->valueName) {
                const auto given = value();
                if (!given)
                    return fail(fault->valueError);
                text = *given;
            }
            if (!fault->apply(line.options.faults, text))
                return fail(fault->valueError);
        } else if (flag == "--com") {
            const auto n = numberValue(1, 99);
            if (!n)
                return fail("--com needs a port number 1..99");
            line.com = *n;
        } else if (flag == "--link") {
            const auto path = value();
            if (!path || path->empty())
                return fail("--link needs a path");
            line.options.linkPath = *path;
        } else if (flag == "--speed") {
            const auto baud = numberValue(1, 1'000'000);
            if (!baud || !isSupportedSpeed(*baud))
                return fail("--speed needs one of 300, 600, 1200, 2400, 4800, 9600, 19200, "
                            "38400, 57600, 115200");
            line.options.speed = *baud;
        } else if (flag == "--state") {
            const auto path = value();
            if (!path || path->empty())
                return fail("--state needs a file name");
            line.options.stateFile = *path;
        } else {
            return fail("unknown option " + flag);
        }
    }
    if (line.com != 0 && !line.options.linkPath.empty())
        return fail("--com and --link name the same link; give one of them");
    return line;
}

} // namespace sim
