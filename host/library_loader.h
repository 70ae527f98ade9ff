#pragma once

#include <QString>

// Loads a shared library and finds its entry points: the host's only use of the
// operating system's loader, kept here so that the rest of the host stays portable.
namespace host {

class LoadedLibrary {
public:
    LoadedLibrary() = default;
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    ~LoadedLibrary();

    // Loads the library at path; false with a message in error(): what is wrong with the file
    // (see sharedObjectProblem()), or the loader's own.
    bool load(const QString& path);
    // The address of an exported symbol, or nullptr.
    void* symbol(const char* name) const;
    // Unloads the library; every object and widget it made must be gone by then.
    void unload();
    // Forgets the library without unloading it, for good: objects it made are still alive.
    void abandon() { handle_ = nullptr; }

    bool isLoaded() const { return handle_ != nullptr; }
    const QString& path() const { return path_; }
    const QString& error() const { return error_; }

private:
    void* handle_ = nullptr;
    QString path_;
    QString error_;
};

} // namespace host
