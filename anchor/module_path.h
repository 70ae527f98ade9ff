// Where the library's own file lies, for the registry entries that point hosts at it.
#pragma once

#include <QString>

namespace tenbrace {

// The absolute path of the file that holds this code (the shared library, or the program when
// linked statically); empty when the system cannot tell.
QString modulePath();

} // namespace tenbrace
