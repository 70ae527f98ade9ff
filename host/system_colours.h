#pragma once

#include <QColor>
#include <QPalette>
#include <QStringView>

#include <optional>

// The colours of a classic form file, &H00BBGGRR& for a colour of its own and &H800000nn& for
// the system colour nn (button face, window, window text, highlight ...). A system colour is
// the desktop's where the palette has a role for it, so that a form follows the desktop's theme
// as it did on Windows; the others keep the value the classic desktop gave them.
namespace host {

// The colour a property value names, the system colours taken from palette; nothing for a
// value that is no colour or names no system colour.
std::optional<QColor> classicColour(QStringView value, const QPalette& palette);

} // namespace host
