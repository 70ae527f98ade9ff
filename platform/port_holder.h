#pragma once

#include <QString>

// Who stands between the program and a serial port it could not open: another program that
// holds it, or the device's permissions. The system answers these only in part; where it does
// not, the answer is empty or false, never a guess.
namespace platform {

// The program that holds the device's lock file, as "minicom (pid 4242)", else every program
// that has the device open, joined by ", "; empty when none is found (another user's programs
// may be hidden) and on Windows.
QString serialPortHolder(const QString& device);

// Whether the device's permissions keep the user from opening it for reading and writing (on
// Linux, a device of the dialout group for a user outside it). false where the system does
// not say, and on Windows, which refuses a port held by another program with the same error.
bool deviceAccessDenied(const QString& device);

// Whether the program runs as the system's administrator (root), to whom no device's
// permissions apply.
bool runsAsAdministrator();

} // namespace platform
