#pragma once

#include <QString>

class QIODevice;

// The checks a library file passes before the system loader maps it. The loader trusts the
// file's headers: a copy cut short still names segments beyond its end, the loader maps them,
// and the first touch of such a page kills the host with a bus error. Here the file is refused
// with a reason instead.
namespace host {

// Empty when the file at path is a regular file holding an ELF shared object for this machine
// whose program headers and loadable segments lie inside the file; otherwise what is wrong,
// as a phrase to follow "cannot be loaded: ". Never blocks: a pipe at path is refused unread.
// On Windows the system loader checks its own files, and this returns empty.
QString sharedObjectProblem(const QString& path);

// The same check over the bytes of a file of fileSize bytes, read from file at any offset.
QString elfImageProblem(QIODevice& file, qint64 fileSize);

} // namespace host
