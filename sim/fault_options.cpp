/*
 * Holds the table of faults the simulated meter can be told to show, with the parsing of their
 * values and their lines in the help. Each entry pairs a flag with a function that checks the
 * value and writes it into Faults, so the command line parser and the help both work from the same
 * table. A setter that returns false has left Faults unchanged, and the parser then reports the
 * entry's valueError.
 */
#include "sim/fault_options.h"

#include "sim/user_text.h"

#include <charconv>

namespace sim {

namespace {

constexpr int kMaxMs = 600'000;
constexpr int kMaxBytes = 1'000'000;

// Reads two digits a byte: "55aa" gives 0x55 and 0xAA. Empty text and an odd number of digits give
// nothing.
std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& text)
{
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // Both digits must be used: "5g" converts the 5 but stops early. A sign fails too, since
        // the target is unsigned.
        if (ec != std::errc() || end != text.data() + i + 2)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// Sets `field` from a number within [low, high].
template <int Faults::*field, int low, int high>
bool setNumber(Faults& faults, const std::string& value)
{
    // The field and its limits are template arguments, so each use in the table is a plain
    // function of the same signature.
    const auto n = numberIn(value, low, high);
    if (n)
        faults.*field = *n;
    return n.has_value();
}

template <bool Faults::*field> bool setFlag(Faults& faults, const std::string&)
{
    faults.*field = true;
    return true;
}

bool setExtra(Faults& faults, const std::string& value)
{
    const auto bytes = hexBytes(value);
    // Replaces the bytes of an earlier --extra; they do not add up.
    if (bytes)
        faults.extraTrailingBytes = *bytes;
    return bytes.has_value();
}

// Matches the column of the fixed usage text, where "  --speed BAUD" is 14 characters followed by
// 7 spaces.
constexpr int kUsageColumn = 21;

} // namespace

// The whole text must be one decimal number: "12x", " 5", "+5" and empty text give nothing, as
// does a number too large for int. Both limits are included.
std::optional<int> numberIn(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Built at the first call and constant afterwards, so references and pointers into it stay valid.
// The order here is the order in the help. Entries with an empty valueName use setFlag, which
// cannot fail, so their valueError is empty.
const std::vector<FaultOption>& faultOptions()
{
    // The help and the error texts are translated where they are shown.
    static const std::vector<FaultOption> options{
        {"--silent", "", QT_TRANSLATE_NOOP("metersim", "never answer"), "",
         setFlag<&Faults::silent>},
        {"--short", "N", QT_TRANSLATE_NOOP("metersim", "send only the first N bytes of each reply"),
         QT_TRANSLATE_NOOP("metersim", "--short needs a byte count"),
         setNumber<&Faults::shortReplyBytes, 0, kMaxBytes>},
        {"--pieces", "N", QT_TRANSLATE_NOOP("metersim", "send replies in pieces of N bytes ..."),
         QT_TRANSLATE_NOOP("metersim", "--pieces needs a byte count of at least 1"),
         setNumber<&Faults::pieceBytes, 1, kMaxBytes>},
        {"--piece-gap", "MS",
         QT_TRANSLATE_NOOP("metersim", "... with a pause of MS milliseconds after each"),
         QT_TRANSLATE_NOOP("metersim", "--piece-gap needs milliseconds"),
         setNumber<&Faults::pieceGapMs, 0, kMaxMs>},
        {"--extra", "HEX",
         QT_TRANSLATE_NOOP("metersim", "send these bytes after each reply (e.g. 55aa)"),
         QT_TRANSLATE_NOOP("metersim", "--extra needs hex bytes, e.g. 55aa"), setExtra},
        {"--late-eighth", "MS",
         QT_TRANSLATE_NOOP("metersim", "send the clock reply's 8th byte MS milliseconds late"),
         QT_TRANSLATE_NOOP("metersim", "--late-eighth needs milliseconds"),
         setNumber<&Faults::lateEighthByteMs, 0, kMaxMs>},
        {"--no-eighth", "",
         QT_TRANSLATE_NOOP("metersim", "send the clock reply without its 8th byte"), "",
         setFlag<&Faults::noEighthByte>},
        {"--ignore-writes", "",
         QT_TRANSLATE_NOOP("metersim", "take the commands that change the meter but keep the\n"
                                       "state as it was (clock, schedule, registers)"),
         "", setFlag<&Faults::ignoresWrites>},
        {"--vanish-after", "N",
         QT_TRANSLATE_NOOP("metersim", "go away N bytes into a reply, as an adapter pulled out:\n"
                                       "the terminal closes and the link is removed"),
         QT_TRANSLATE_NOOP("metersim", "--vanish-after needs a byte count"),
         setNumber<&Faults::vanishAfterBytes, 0, kMaxBytes>},
    };
    return options;
}

std::string faultOptionsUsage()
{
    std::string text;
    for (const FaultOption& option : faultOptions()) {
        std::string line = std::string("  ") + option.flag;
        if (*option.valueName)
            line += std::string(" ") + option.valueName;
        // Pads to the help column: "  --silent" grows from 10 characters to 21. A line already
        // that long still gets one space before its help.
        line.resize(std::max<std::size_t>(line.size() + 1, kUsageColumn), ' ');
        for (const char c : UserText::tr(option.help).toStdString()) {
            line += c;
            // Continuation lines of a help text are indented to the same column, also where a
            // translation breaks them differently.
            if (c == '\n')
                line += std::string(kUsageColumn, ' ');
        }
        text += line + '\n';
    }
    return text;
}

} // namespace sim
