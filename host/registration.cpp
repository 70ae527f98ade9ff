/*
 * Loads a library, looks up its register or unregister entry point, calls it and turns the result
 * into a message. A step that fails before the call returns at once, with ok still false and a
 * message saying what went wrong.
 */
#include "host/registration.h"

#include "host/hresult_text.h"
#include "host/library_loader.h"

#include "tenbrace/class_factory.h"

#include <QFileInfo>

namespace host {

RegistrationOutcome runRegistration(const QString& path, bool unregister)
{
    RegistrationOutcome out;
    const char* entry = unregister ? tenbrace::kDllUnregisterServer : tenbrace::kDllRegisterServer;
    // An absolute path, so that the loader does not search its library folders for a bare name.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(absolute).isFile()) {
        // Messages show the path as the caller gave it; the absolute one is for the file check and
        // the loader. A directory is refused here too.
        out.message = QStringLiteral("The module \"%1\" failed to load: no such file.").arg(path);
        return out;
    }
    LoadedLibrary library;
    if (!library.load(absolute)) {
        out.message =
            QStringLiteral("The module \"%1\" failed to load: %2").arg(path, library.error());
        return out;
    }
    const auto call = reinterpret_cast<tenbrace::DllRegisterServerFn>(library.symbol(entry));
    if (!call) {
        out.message =
            QStringLiteral("The module \"%1\" was loaded but the entry-point %2 was not found.")
                .arg(path, QLatin1String(entry));
        return out;
    }
    const tenbrace::HRESULT hr = call();
    // Any non-negative HRESULT counts as success, S_FALSE included.
    out.ok = tenbrace::SUCCEEDED(hr);
    out.message = out.ok ? QStringLiteral("%1 in %2 succeeded.").arg(QLatin1String(entry), path)
                         : QStringLiteral("%1 in %2 failed.\nReturn code was: %3")
                               .arg(QLatin1String(entry), path, hresultText(hr));
    return out;
}

} // namespace host
