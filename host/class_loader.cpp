/*
 * Turns a ProgID or a CLSID into a new object. Both entry points read the registry file anew on
 * each call, find the path of the class's library and hand over to create, which loads the
 * library, gets its class factory and has that make the object. Libraries are kept in libraries_
 * by path, so classes that share one also share its loading. A step that fails writes *error and
 * returns an empty pointer; error must not be null.
 */
#include "host/class_loader.h"

#include "host/hresult_text.h"

#include "tenbrace/class_factory.h"
#include "tenbrace/registry.h"

namespace host {

using namespace tenbrace;

ClassLoader::~ClassLoader()
{
    for (auto& [path, library] : libraries_) {
        // A library without this entry point, or one that answers anything but S_OK, counts as
        // still in use and is abandoned, not unloaded.
        const auto canUnload =
            reinterpret_cast<DllCanUnloadNowFn>(library->symbol(kDllCanUnloadNow));
        if (canUnload && canUnload() == S_OK)
            library->unload();
        else
            library->abandon();
    }
}

QString ClassLoader::registryFile() const
{
    return registryFile_.isEmpty() ? registry::registryFilePath() : registryFile_;
}

ComPtr<IUnknown> ClassLoader::createByProgId(const QString& progId, QString* error)
{
    QString why;
    const auto reg = registry::loadRegistry(registryFile(), &why);
    if (!reg) {
        *error = QStringLiteral("The registry %1 cannot be read: %2").arg(registryFile(), why);
        return {};
    }
    const auto clsidText = registry::clsidForProgId(*reg, progId);
    if (!clsidText) {
        *error = QStringLiteral("The class \"%1\" is not registered (register its library with "
                                "\"formhost register PATH\").")
                     .arg(progId);
        return {};
    }
    // Parsed before the path is looked up, so that a malformed CLSID gets a message of its own.
    const auto clsid = parseGuid(clsidText->toStdString());
    if (!clsid) {
        *error = QStringLiteral("The class \"%1\" is registered with a malformed CLSID %2.")
                     .arg(progId, *clsidText);
        return {};
    }
    const auto path = registry::inprocServerPath(*reg, *clsidText);
    if (!path || path->isEmpty()) {
        *error = QStringLiteral("The class \"%1\" %2 has no library registered.")
                     .arg(progId, *clsidText);
        return {};
    }
    return create(*clsid, QStringLiteral("\"%1\"").arg(progId), *path, error);
}

ComPtr<IUnknown> ClassLoader::createByClsid(const CLSID& clsid, QString* error)
{
    QString why;
    const auto reg = registry::loadRegistry(registryFile(), &why);
    if (!reg) {
        *error = QStringLiteral("The registry %1 cannot be read: %2").arg(registryFile(), why);
        return {};
    }
    // With no ProgID at hand, the CLSID's text is both the key for the lookup and the name in
    // messages.
    const QString clsidText = QString::fromStdString(formatGuid(clsid));
    const auto path = registry::inprocServerPath(*reg, clsidText);
    if (!path || path->isEmpty()) {
        *error = QStringLiteral("The class %1 is not registered.").arg(clsidText);
        return {};
    }
    return create(clsid, clsidText, *path, error);
}

ComPtr<IUnknown> ClassLoader::create(const CLSID& clsid, const QString& what,
                                     const QString& libraryPath, QString* error)
{
    // A new path gets an empty slot, filled at once. A library that fails to load keeps its entry,
    // not loaded, so the next request for that path tries again.
    auto& library = libraries_[libraryPath];
    if (!library)
        library = std::make_unique<LoadedLibrary>();
    if (!library->isLoaded() && !library->load(libraryPath)) {
        *error = QStringLiteral("The library %1 of the class %2 cannot be loaded: %3")
                     .arg(libraryPath, what, library->error());
        return {};
    }
    const auto getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(library->symbol(kDllGetClassObject));
    if (!getClassObject) {
        *error = QStringLiteral("The library %1 has no %2.")
                     .arg(libraryPath, QLatin1String(kDllGetClassObject));
        return {};
    }
    ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.putVoid());
    // A success code with a null factory is a failure too; the object below is tested the same
    // way, so an empty result comes with a message.
    if (FAILED(hr) || !factory) {
        *error = QStringLiteral("The library %1 does not offer the class %2 (%3).")
                     .arg(libraryPath, what, hresultText(hr));
        return {};
    }
    ComPtr<IUnknown> object;
    hr = factory->CreateInstance(nullptr, IID_IUnknown, object.putVoid());
    if (FAILED(hr) || !object) {
        *error = QStringLiteral("The class %1 could not create an object (%2).")
                     .arg(what, hresultText(hr));
        return {};
    }
    return object;
}

} // namespace host
