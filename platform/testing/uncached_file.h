#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

// A file as a program meets it after a restart: none of its pages in the system's memory, so
// that a figure counts the reading of what it needs from the disk.
namespace platform::testing {

// Asks the system to drop the file's pages it keeps in memory; false where it cannot. Pages not
// yet written are kept: they are written first.
inline bool dropCachedPages(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool dropped =
        ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

} // namespace platform::testing
