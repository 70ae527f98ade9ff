#include "host/system_colours.h"

#include <array>

namespace host {

namespace {

// A system colour: the palette role that stands for it, or none, and the classic desktop's value.
struct SystemColour {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group;
    QRgb classic;
};

constexpr auto kNone = std::optional<QPalette::ColorRole>();
constexpr auto kActive = QPalette::Active;

// By the colour's number, &H80000000& to &H80000018&.
const std::array<SystemColour, 25> kSystemColours = {{
    {kNone, kActive, 0xC0C0C0},                     // scroll bars
    {kNone, kActive, 0x008080},                     // desktop
    {kNone, kActive, 0x000080},                     // active title bar
    {kNone, kActive, 0x808080},                     // inactive title bar
    {QPalette::Window, kActive, 0xC0C0C0},          // menu bar
    {QPalette::Base, kActive, 0xFFFFFF},            // window background
    {kNone, kActive, 0x000000},                     // window frame
    {QPalette::WindowText, kActive, 0x000000},      // menu text
    {QPalette::Text, kActive, 0x000000},            // window text
    {kNone, kActive, 0xFFFFFF},                     // title bar text
    {kNone, kActive, 0xC0C0C0},                     // active border
    {kNone, kActive, 0xC0C0C0},                     // inactive border
    {QPalette::Dark, kActive, 0x808080},            // MDI workspace
    {QPalette::Highlight, kActive, 0x000080},       // highlight
    {QPalette::HighlightedText, kActive, 0xFFFFFF}, // highlighted text
    {QPalette::Button, kActive, 0xC0C0C0},          // button face
    {QPalette::Dark, kActive, 0x808080},            // button shadow
    {QPalette::Text, QPalette::Disabled, 0x808080}, // grey text
    {QPalette::ButtonText, kActive, 0x000000},      // button text
    {kNone, kActive, 0xC0C0C0},                     // inactive title bar text
    {QPalette::Light, kActive, 0xFFFFFF},           // button highlight
    {QPalette::Shadow, kActive, 0x000000},          // 3-D dark shadow
    {QPalette::Midlight, kActive, 0xDFDFDF},        // 3-D light
    {QPalette::ToolTipText, kActive, 0x000000},     // tooltip text
    {QPalette::ToolTipBase, kActive, 0xFFFFE1},     // tooltip background
}};

} // namespace

std::optional<QColor> classicColour(QStringView value, const QPalette& palette)
{
    if (!value.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return std::nullopt;
    value = value.mid(2);
    if (value.endsWith(u'&'))
        value.chop(1);
    bool ok = false;
    const uint n = value.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    if (n & 0x80000000u) {
        const uint index = n & 0x7FFFFFFFu;
        if (index >= kSystemColours.size())
            return std::nullopt;
        const SystemColour& s = kSystemColours[index];
        return s.role ? palette.color(s.group, *s.role) : QColor(s.classic);
    }
    if (n > 0xFFFFFFu)
        return std::nullopt;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace host
