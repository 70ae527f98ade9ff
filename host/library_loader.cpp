#include "host/library_loader.h"

#include "host/shared_object_check.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

LoadedLibrary::~LoadedLibrary()
{
    unload();
}

bool LoadedLibrary::load(const QString& path)
{
    unload();
    path_ = path;
#ifdef _WIN32
    handle_ = LoadLibraryW(reinterpret_cast<const wchar_t*>(path.utf16()));
    if (!handle_)
        error_ = QStringLiteral("error %1").arg(GetLastError());
#else
    // A bare name is searched for in the system's library folders, which hold installed
    // libraries; a path names the very file to check.
    if (path.contains(QLatin1Char('/'))) {
        error_ = sharedObjectProblem(path);
        if (!error_.isEmpty())
            return false;
    }
    // RTLD_LOCAL: two libraries exporting the same entry point names must not clash.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* message = dlerror();
        error_ = message ? QString::fromLocal8Bit(message) : QStringLiteral("unknown error");
    }
#endif
    return handle_ != nullptr;
}

void* LoadedLibrary::symbol(const char* name) const
{
    if (!handle_)
        return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

void LoadedLibrary::unload()
{
    if (!handle_)
        return;
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
}

} // namespace host
