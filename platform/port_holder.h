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

// The group whose members may read and write the device, when joining it is what a user the
// device refuses needs (dialout on most systems); empty for the administrator, to whom no
// device's permissions apply, for a device its group may not read and write, for the group
// root, and on Windows.
QString deviceGroupToJoin(const QString& device);

// Whether the program runs as the system's administrator (root), to whom no device's
// permissions apply.
bool runsAsAdministrator();

} // namespace platform
