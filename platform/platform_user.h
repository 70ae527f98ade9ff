#pragma once

#include <QString>

// Who runs the program, for the records that say who did what to a meter.
namespace platform {

// The login name of the user the program runs as; empty when the system does not say.
QString userName();

} // namespace platform
