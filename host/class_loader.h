#pragma once

#include "host/library_loader.h"

#include "tenbrace/com.h"

#include <QString>

#include <map>
#include <memory>

// Creates objects of registered classes the way a container does: ProgID -> CLSID ->
// InprocServer32 path -> load the library -> DllGetClassObject -> IClassFactory::CreateInstance.
// Nothing else in the host knows where a class's code lives.
namespace host {

class ClassLoader {
public:
    ClassLoader() = default;
    ClassLoader(const ClassLoader&) = delete;
    ClassLoader& operator=(const ClassLoader&) = delete;
    // Unloads the libraries that say they can go; one with live objects stays loaded,
    // as unloading it would leave those objects without their code.
    ~ClassLoader();

    // A new object of the class registered under progId, as IUnknown; empty with a message in
    // *error when any step fails.
    tenbrace::ComPtr<tenbrace::IUnknown> createByProgId(const QString& progId, QString* error);
    tenbrace::ComPtr<tenbrace::IUnknown> createByClsid(const tenbrace::CLSID& clsid,
                                                       QString* error);
    // The registry file used (the registry's own default location unless set).
    void setRegistryFile(const QString& path) { registryFile_ = path; }

private:
    tenbrace::ComPtr<tenbrace::IUnknown> create(const tenbrace::CLSID& clsid, const QString& what,
                                                const QString& libraryPath, QString* error);
    QString registryFile() const;

    QString registryFile_;
    std::map<QString, std::unique_ptr<LoadedLibrary>> libraries_;
};

} // namespace host
