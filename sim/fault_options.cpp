#include "sim/fault_options.h"

#include <charconv>

namespace sim {

namespace {

constexpr int kMaxMs = 600'000;
constexpr int kMaxBytes = 1'000'000;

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

// Sets `field` from a number within [low, high].
template <int Faults::*field, int low, int high>
bool setNumber(Faults& faults, const std::string& value)
{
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
    if (bytes)
        faults.extraTrailingBytes = *bytes;
    return bytes.has_value();
}

constexpr int kUsageColumn = 21;

} // namespace

std::optional<int> numberIn(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

const std::vector<FaultOption>& faultOptions()
{
    static const std::vector<FaultOption> options{
        {"--silent", "", "never answer", "", setFlag<&Faults::silent>},
        {"--short", "N", "send only the first N bytes of each reply", "--short needs a byte count",
         setNumber<&Faults::shortReplyBytes, 0, kMaxBytes>},
        {"--pieces", "N", "send replies in pieces of N bytes ...",
         "--pieces needs a byte count of at least 1", setNumber<&Faults::pieceBytes, 1, kMaxBytes>},
        {"--piece-gap", "MS", "... with a pause of MS milliseconds after each",
         "--piece-gap needs milliseconds", setNumber<&Faults::pieceGapMs, 0, kMaxMs>},
        {"--extra", "HEX", "send these bytes after each reply (e.g. 55aa)",
         "--extra needs hex bytes, e.g. 55aa", setExtra},
        {"--late-eighth", "MS", "send the clock reply's 8th byte MS milliseconds late",
         "--late-eighth needs milliseconds", setNumber<&Faults::lateEighthByteMs, 0, kMaxMs>},
        {"--no-eighth", "", "send the clock reply without its 8th byte", "",
         setFlag<&Faults::noEighthByte>},
        {"--ignore-writes", "",
         "take the commands that change the meter but keep the\n"
         "state as it was (clock, schedule, registers)",
         "", setFlag<&Faults::ignoresWrites>},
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
        line.resize(std::max<std::size_t>(line.size() + 1, kUsageColumn), ' ');
        for (const char c : std::string(option.help)) {
            line += c;
            if (c == '\n')
                line += std::string(kUsageColumn, ' ');
        }
        text += line + '\n';
    }
    return text;
}

} // namespace sim
