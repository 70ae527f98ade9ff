#pragma once

#include <QString>

// `formhost register` and `formhost unregister`: what regsvr32 does for a library.
namespace host {

struct RegistrationOutcome {
    bool ok = false;
    QString message; // one line or two, ready to print
};

// Loads the library at path, calls DllRegisterServer (or DllUnregisterServer) and unloads it.
RegistrationOutcome runRegistration(const QString& path, bool unregister);

} // namespace host
