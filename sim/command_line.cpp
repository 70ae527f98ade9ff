#include "sim/command_line.h"

#include "sim/line_speed.h"

#include <charconv>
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
           "  --com N[-M]        link it as serial port COMn for Vendril; a range such as\n"
           "                     1-8 runs a meter on each port, with --state FILE each\n"
           "                     in FILE.comN (FILE.comN.txt for FILE.txt)\n"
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
           "  --help             show this text\n";
}

std::string stateFileForCom(const std::string& stateFile, int com)
{
    const std::string tag = ".com" + std::to_string(com);
    const std::size_t slash = stateFile.find_last_of('/');
    const std::size_t dot = stateFile.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1))
        return stateFile + tag;
    return stateFile.substr(0, dot) + tag + stateFile.substr(dot);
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
        } else if (flag == "--demo") {
            line.options.state = demoState();
        } else if (flag == "--silent") {
            line.options.faults.silent = true;
        } else if (flag == "--no-eighth") {
            line.options.faults.noEighthByte = true;
        } else if (flag == "--ignore-writes") {
            line.options.faults.ignoresWrites = true;
        } else if (flag == "--com") {
            const auto text = value();
            const std::size_t dash = text ? text->find('-') : std::string::npos;
            const auto first =
                text ? number(dash == std::string::npos ? *text : text->substr(0, dash), 1, 99)
                     : std::nullopt;
            const auto last =
                dash == std::string::npos ? first : number(text->substr(dash + 1), 1, 99);
            if (!first || !last || *last < *first)
                return fail("--com needs a port number 1..99, or a range such as 1-8");
            line.com = *first;
            line.lastCom = *last;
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
