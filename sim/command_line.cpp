#include "sim/command_line.h"

#include "sim/line_speed.h"

#include <charconv>
#include <climits>
#include <optional>

namespace sim {

namespace {

std::optional<int> number(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& text)
{
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (ec != std::errc() || end != text.data() + i + 2)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

constexpr int maxMs = 600'000;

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
           "faults:\n"
           "  --silent           never answer\n"
           "  --short N          send only the first N bytes of each reply\n"
           "  --pieces N         send replies in pieces of N bytes ...\n"
           "  --piece-gap MS     ... with a pause of MS milliseconds after each\n"
           "  --extra HEX        send these bytes after each reply (e.g. 55aa)\n"
           "  --late-eighth MS   send the clock reply's 8th byte MS milliseconds late\n"
           "  --no-eighth        send the clock reply without its 8th byte\n"
           "  --ignore-writes    take the commands that change the meter but keep the\n"
           "                     state as it was (clock, schedule, registers)\n"
           "  --help             show this text\n"
           "  --version          show the program's version\n"
           "\n"
           "Exit status:\n"
           "  0  stopped by SIGINT or SIGTERM: the link it made is removed, the state saved\n"
           "  1  a wrong option or value\n"
           "  2  the terminal or its link could not be made; an existing link is replaced\n"
           "     only when it points at a terminal of /dev/pts/ that no running\n"
           "     simulator holds, and any other one is left as it is\n";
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
            return text ? number(*text, low, high) : std::nullopt;
        };

        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--version") {
            line.version = true;
        } else if (flag == "--demo") {
            line.options.state = demoState();
        } else if (flag == "--silent") {
            line.options.faults.silent = true;
        } else if (flag == "--no-eighth") {
            line.options.faults.noEighthByte = true;
        } else if (flag == "--ignore-writes") {
            line.options.faults.ignoresWrites = true;
        } else if (flag == "--com") {
            const auto n = numberValue(1, INT_MAX);
            if (!n)
                return fail("--com needs a port number of at least 1");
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
        } else if (flag == "--short") {
            const auto n = numberValue(0, 1'000'000);
            if (!n)
                return fail("--short needs a byte count");
            line.options.faults.shortReplyBytes = *n;
        } else if (flag == "--pieces") {
            const auto n = numberValue(1, 1'000'000);
            if (!n)
                return fail("--pieces needs a byte count of at least 1");
            line.options.faults.pieceBytes = *n;
        } else if (flag == "--piece-gap") {
            const auto ms = numberValue(0, maxMs);
            if (!ms)
                return fail("--piece-gap needs milliseconds");
            line.options.faults.pieceGapMs = *ms;
        } else if (flag == "--extra") {
            const auto text = value();
            const auto bytes = text ? hexBytes(*text) : std::nullopt;
            if (!bytes)
                return fail("--extra needs hex bytes, e.g. 55aa");
            line.options.faults.extraTrailingBytes = *bytes;
        } else if (flag == "--late-eighth") {
            const auto ms = numberValue(0, maxMs);
            if (!ms)
                return fail("--late-eighth needs milliseconds");
            line.options.faults.lateEighthByteMs = *ms;
        } else {
            return fail("unknown option " + flag);
        }
    }
    if (line.com != 0 && !line.options.linkPath.empty())
        return fail("--com and --link name the same link; give one of them");
    return line;
}

} // namespace sim
