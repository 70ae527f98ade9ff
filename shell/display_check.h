#pragma once

#include <QString>

namespace shell {

// Whether the program can open windows here: on Linux it needs an X11 or Wayland display, or
// a platform chosen through QT_QPA_PLATFORM. Other systems always have one.
bool displayAvailable();

// The one line that tells the operator why the program did not start and what to do.
QString noDisplayMessage(const QString& program);

} // namespace shell
