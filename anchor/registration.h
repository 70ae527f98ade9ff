// The registry entries of the library: the type library, both classes, their ProgIDs and the
// interfaces. Pure: works on a Registry in memory.
#pragma once

#include "tenbrace/registry.h"

namespace tenbrace {

// Writes every entry, pointing at the library file `libraryPath`.
void writeRegistration(registry::Registry& registry, const QString& libraryPath);
// Removes every key writeRegistration writes, with what lies below them, and nothing else.
void removeRegistration(registry::Registry& registry);

// Loads the registry file, applies one of the above and saves it at once. Registration
// failures are reported as SELFREG_E_CLASS (the file is then left as it was).
std::int32_t registerServer(const QString& registryFile, const QString& libraryPath);
std::int32_t unregisterServer(const QString& registryFile);

} // namespace tenbrace
