/*
 * Holds the table tying each property name to its default and its string, plus the flag lookup and
 * 16-bit rounding the layout relies on.
 */
#include "anchor_properties.h"

#include <cmath>

namespace tenbrace {

const std::array<PropertySlot, 5> kPropertySlots = {{
    {u"BoundControls", u"Button1;", &AnchorProperties::boundControls},
    {u"BoundTop", u"F", &AnchorProperties::boundTop},
    {u"BoundBottom", u"T", &AnchorProperties::boundBottom},
    {u"BoundRight", u"T", &AnchorProperties::boundRight},
    {u"BoundLeft", u"F", &AnchorProperties::boundLeft},
}};

bool flagSet(std::u16string_view flags, int n)
{
    return n >= 1 && static_cast<std::size_t>(n) <= flags.size() &&
           flags[static_cast<std::size_t>(n) - 1] == u'T';
}

std::optional<std::int16_t> toInt16(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    const double floor = std::floor(value);
    // With floor 2, 2.5 stays 2; with floor 3, 3.5 becomes 4.
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    // Checked after rounding: 32767.5 becomes 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

} // namespace tenbrace
