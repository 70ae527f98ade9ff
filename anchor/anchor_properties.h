// The five string properties of an Anchorel, their defaults and the walk over the bound-control
// list. Pure text handling: no host, no window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tenbrace {

struct AnchorProperties {
    std::u16string boundControls = u"Button1;";
    std::u16string boundTop = u"F";
    std::u16string boundBottom = u"T";
    std::u16string boundRight = u"T";
    std::u16string boundLeft = u"F";
};

// One persisted property: its name (also its bag entry), its default and where it lives.
struct PropertySlot {
    const char16_t* name;
    const char16_t* defaultValue;
    std::u16string AnchorProperties::*member;
};

// In persistence order: BoundControls, BoundTop, BoundBottom, BoundRight, BoundLeft.
extern const std::array<PropertySlot, 5> kPropertySlots;

// Calls visit(n, name) for every entry of a ";"-terminated list, n counting from 1. Text behind
// the last ";" is no entry; an empty name is an entry. Positions and the counter are 16-bit:
// the walk stops before an entry whose ";" lies beyond character 32767.
template <typename Visit> void forEachListEntry(std::u16string_view list, Visit&& visit)
{
    constexpr std::size_t kMaxPosition = 32767;
    std::size_t start = 0;
    std::int16_t n = 1;
    for (;;) {
        const std::size_t semicolon = list.find(u';', start);
        if (semicolon == std::u16string_view::npos || semicolon + 1 > kMaxPosition)
            return;
        visit(n, list.substr(start, semicolon - start));
        start = semicolon + 1;
        ++n;
    }
}

// Whether entry n (from 1) is anchored by this flag string: its n-th character is exactly "T".
bool flagSet(std::u16string_view flags, int n);

// A value in 16 bits, rounded to the nearest integer with halves to the even neighbour;
// nullopt outside -32768..32767 (and for NaN).
std::optional<std::int16_t> toInt16(double value);

} // namespace tenbrace
