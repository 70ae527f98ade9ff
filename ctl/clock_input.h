#pragma once

#include "meter/write_commands.h"

#include <QDateTime>
#include <QString>

#include <variant>

// The date and time to set the meter clock to, checked as the main window checks its boxes.
namespace ctl {

// A ClockSetting, or the message that names the bad value.
using ClockInput = std::variant<meter::ClockSetting, QString>;

// "YYYY-MM-DD HH:MM:SS", with the main window's checks and messages (years 2002..2099).
ClockInput parseClockText(const QString& text);

// A local date and time (whole seconds), under the same checks.
ClockInput clockSettingFor(const QDateTime& localTime);

// The setting as local date and time.
QDateTime localDateTimeOf(const meter::ClockSetting& setting);

} // namespace ctl
