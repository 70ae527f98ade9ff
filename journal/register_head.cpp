#include "journal/register_head.h"

#include <charconv>
#include <string_view>

namespace journal {

std::optional<RegisterValues> registersOfHead(QByteArrayView json)
{
    std::string_view text(json.data(), std::size_t(json.size()));
    const std::string_view opening = "{\"energy_kwh\":{";
    if (text.substr(0, opening.size()) != opening)
        return std::nullopt;
    text.remove_prefix(opening.size());
    RegisterValues kwh{};
    std::array<bool, kRegisterKeys.size()> seen{};
    for (;;) {
        if (text.empty() || text.front() != '"')
            return std::nullopt;
        const std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        const std::string_view key = text.substr(1, close - 1);
        text.remove_prefix(close + 2);
        std::size_t index = 0;
        while (index < kRegisterKeys.size() && key != kRegisterKeys[index])
            ++index;
        if (index == kRegisterKeys.size() || seen[index])
            return std::nullopt;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc())
            return std::nullopt;
        kwh[index] = value;
        seen[index] = true;
        text.remove_prefix(std::size_t(end - text.data()));
        if (text.empty())
            return std::nullopt;
        const char after = text.front();
        text.remove_prefix(1);
        if (after == '}')
            break;
        if (after != ',')
            return std::nullopt;
    }
    for (bool found : seen)
        if (!found)
            return std::nullopt;
    return kwh;
}

} // namespace journal
