/*
 * Turns the metersim arguments into a CommandLine in one pass from left to right, and builds the
 * help text and the state file names for a range of ports. Each argument is matched against the
 * fixed flags and the table of fault options; a flag that takes a value consumes the next argument
 * as well. The first wrong argument ends the parse with a translated message in error. Nothing is
 * opened or linked here: paths and port numbers are only recorded.
 */
#include "sim/command_line.h"

#include "sim/fault_options.h"
#include "sim/line_speed.h"
#include "sim/user_text.h"

#include <charconv>
#include <optional>

namespace sim {

namespace {

// Windows numbers its serial ports up to COM256, and vendrilctl takes as many.
constexpr int kHighestCom = 256;

// Looks for an exact match; null means the flag is no fault option. The pointer leads into the
// static table of faultOptions(), so it stays valid after the return.
const FaultOption* faultOption(const std::string& flag)
{
    for (const FaultOption& option : faultOptions())
        if (flag == option.flag)
            return &option;
    return nullptr;
}

// The usage text around the fault options' lines. Kept out of usageText(): lupdate, which
// does not know std::string, would file a tr() inside it under a context of its own.
const char* const kUsageOptions = QT_TRANSLATE_NOOP(
    "metersim", "usage: metersim [options]\n"
                "A simulated meter on a pseudo-terminal. Prints the link and the terminal,\n"
                "then runs until interrupted.\n"
                "  --com N[-M]        link it as serial port COMn for Vendril; a range such as\n"
                "                     1-8 runs a meter on each port, with --state FILE each\n"
                "                     in FILE.comN (FILE.comN.txt for FILE.txt)\n"
                "  --link PATH        link it at PATH\n"
                "  --speed BAUD       the meter's line speed (default 600)\n"
                "  --state FILE       load the meter's state from FILE, save changes to it\n"
                "  --demo             start from the demo state (the default)\n"
                "faults:\n");
const char* const kUsageClosing = QT_TRANSLATE_NOOP(
    "metersim", "  --help             show this text\n"
                "  --version          show the program's version\n"
                "\n"
                "Exit status:\n"
                "  0  stopped by SIGINT or SIGTERM: the link it made is removed, the state saved\n"
                "  1  a wrong option or value, or a state FILE that is no regular file (a\n"
                "     device such as /dev/null, a pipe, a socket or a folder): left as it is\n"
                "  2  the terminal or its link could not be made; an existing link is replaced\n"
                "     only when it points at a terminal of /dev/pts/ that no running\n"
                "     simulator holds, and any other one is left as it is\n");

} // namespace

// The first part ends with the "faults:" heading, so the table's lines have to follow it directly.
std::string usageText()
{
    return UserText::tr(kUsageOptions).toStdString() + faultOptionsUsage() +
           UserText::tr(kUsageClosing).toStdString();
}

std::string stateFileForCom(const std::string& stateFile, int com)
{
    const std::string tag = ".com" + std::to_string(com);
    const std::size_t slash = stateFile.find_last_of('/');
    const std::size_t dot = stateFile.find_last_of('.');
    // The tag goes at the end when the name has no extension: no dot at all, a dot that belongs to
    // a folder ("run.d/state" gives "run.d/state.com3"), or a dot that starts the file name
    // ("a/.state" gives "a/.state.com3").
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1))
        return stateFile + tag;
    // Only the last dot counts: "a.b.txt" on port 3 becomes "a.b.com3.txt".
    return stateFile.substr(0, dot) + tag + stateFile.substr(dot);
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    // Returns a copy of line, so what earlier arguments have set stays filled in beside the error.
    auto fail = [&line](const QString& why) {
        line.error = why.toStdString();
        return line;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Moves i on to the value, so the loop does not read it again as a flag. The reference
        // flag stays bound to the argument before it. At the end of the list i is left alone and
        // nothing is returned.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        auto numberValue = [&](int low, int high) -> std::optional<int> {
            const auto text = value();
            return text ? numberIn(*text, low, high) : std::nullopt;
        };

        // Parsing goes on after --help and --version, so a wrong argument further on still sets
        // error beside them.
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--version") {
            line.version = true;
        } else if (flag == "--demo") {
            line.options.state = demoState();
        } else if (const FaultOption* fault = faultOption(flag)) {
            std::string text;
            // An empty valueName marks a fault that takes no value; the next argument is then left
            // for the loop, and apply gets an empty text.
            if (*fault->valueName) {
                const auto given = value();
                if (!given)
                    return fail(UserText::tr(fault->valueError));
                text = *given;
            }
            if (!fault->apply(line.options.faults, text))
                return fail(UserText::tr(fault->valueError));
        } else if (flag == "--com") {
            const auto text = value();
            // "1-8" splits into 1 and 8, while a lone "5" is the range 5 to 5. "-3" fails because
            // its first part is empty, and "1-2-3" because "2-3" is not a number. With no value at
            // all dash is npos, so last copies the empty first and text is never dereferenced.
            const std::size_t dash = text ? text->find('-') : std::string::npos;
            const auto first =
                text ? numberIn(dash == std::string::npos ? *text : text->substr(0, dash), 1,
                                kHighestCom)
                     : std::nullopt;
            const auto last = dash == std::string::npos
                                  ? first
                                  : numberIn(text->substr(dash + 1), 1, kHighestCom);
            // "3-3" passes as a single port; "8-1" is refused.
            if (!first || !last || *last < *first)
                return fail(
                    UserText::tr("--com needs a port number 1..256, or a range such as 1-8"));
            line.com = *first;
            line.lastCom = *last;
        } else if (flag == "--link") {
            const auto path = value();
            if (!path || path->empty())
                return fail(UserText::tr("--link needs a path"));
            line.options.linkPath = *path;
        } else if (flag == "--speed") {
            // The bounds only limit the conversion; isSupportedSpeed() decides, so 601 is refused
            // although it is in range.
            const auto baud = numberValue(1, 1'000'000);
            if (!baud || !isSupportedSpeed(*baud))
                return fail(UserText::tr("--speed needs one of 300, 600, 1200, 2400, 4800, 9600, "
                                         "19200, 38400, 57600, 115200"));
            line.options.speed = *baud;
        } else if (flag == "--state") {
            const auto path = value();
            if (!path || path->empty())
                return fail(UserText::tr("--state needs a file name"));
            line.options.stateFile = *path;
        } else {
            return fail(UserText::tr("unknown option %1").arg(QString::fromStdString(flag)));
        }
    }
    // Tested after the loop so that the order of the two options does not matter. Ports start at
    // 1, so a com of 0 means that --com was not given.
    if (line.com != 0 && !line.options.linkPath.empty())
        return fail(UserText::tr("--com and --link name the same link; give one of them"));
    return line;
}

} // namespace sim
