#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// What the writers' tests put where a program keeps a file of its own: every kind of thing a
// name can lead to, made in the test's own folder. The device is a link to /dev/null, so that
// a writer that fails its check replaces the link (or, following it, /dev/null itself, which
// devNullIsIntact() then tells).
namespace platform::testing {

enum class Standing {
    Missing,
    Regular,
    Damaged, // a regular file the program cannot read as its own
    Folder,
    Fifo,
    Socket,
    Device,
    LinkToRegular,
    LinkToFolder,
    LinkToFifo,
    LinkToSocket,
    LinkToDevice,
};

inline constexpr std::array kAllStandings{
    Standing::Missing,      Standing::Regular,    Standing::Damaged,      Standing::Folder,
    Standing::Fifo,         Standing::Socket,     Standing::Device,       Standing::LinkToRegular,
    Standing::LinkToFolder, Standing::LinkToFifo, Standing::LinkToSocket, Standing::LinkToDevice,
};

inline std::string standingName(Standing standing)
{
    switch (standing) {
    case Standing::Missing:
        return "Missing";
    case Standing::Regular:
        return "Regular";
    case Standing::Damaged:
        return "DamagedRegular";
    case Standing::Folder:
        return "Folder";
    case Standing::Fifo:
        return "Fifo";
    case Standing::Socket:
        return "Socket";
    case Standing::Device:
        return "DevNullThroughLink";
    case Standing::LinkToRegular:
        return "LinkToRegular";
    case Standing::LinkToFolder:
        return "LinkToFolder";
    case Standing::LinkToFifo:
        return "LinkToFifo";
    case Standing::LinkToSocket:
        return "LinkToSocket";
    case Standing::LinkToDevice:
        return "LinkToDevNullLink";
    }
    return "Unnamed";
}

// How gtest prints a case, also in the test names ctest lists.
inline void PrintTo(Standing standing, std::ostream* out)
{
    *out << standingName(standing);
}

// The name of a table's case, for INSTANTIATE_TEST_SUITE_P.
struct StandingCaseName {
    std::string operator()(const ::testing::TestParamInfo<Standing>& info) const
    {
        return standingName(info.param);
    }
};

// Whether a writer must leave the path alone: anything but nothing or a regular file.
inline bool isRefused(Standing standing)
{
    switch (standing) {
    case Standing::Missing:
    case Standing::Regular:
    case Standing::Damaged:
    case Standing::LinkToRegular:
        return false;
    case Standing::Folder:
    case Standing::Fifo:
    case Standing::Socket:
    case Standing::Device:
    case Standing::LinkToFolder:
    case Standing::LinkToFifo:
    case Standing::LinkToSocket:
    case Standing::LinkToDevice:
        return true;
    }
    return true;
}

namespace detail {

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // The socket's name stays in the folder after it is closed, which is all a writer meets.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

inline bool makeLink(const QString& target, const QString& path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

} // namespace detail

// Puts `standing` at path: `regular` or `damaged` are a regular file's bytes; a link's target
// is made beside it as "PATH.target".
inline bool make(Standing standing, const QString& path, const QByteArray& regular,
                 const QByteArray& damaged = "damaged\n")
{
    const QString target = path + QStringLiteral(".target");
    switch (standing) {
    case Standing::Missing:
        return !QFileInfo::exists(path);
    case Standing::Regular:
        return detail::writeFile(path, regular);
    case Standing::Damaged:
        return detail::writeFile(path, damaged);
    case Standing::Folder:
        return QDir().mkpath(path);
    case Standing::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Standing::Socket:
        return detail::makeSocket(path);
    case Standing::Device:
        return detail::makeLink(QStringLiteral("/dev/null"), path);
    case Standing::LinkToRegular:
        return detail::writeFile(target, regular) && detail::makeLink(target, path);
    case Standing::LinkToFolder:
        return QDir().mkpath(target) && detail::makeLink(target, path);
    case Standing::LinkToFifo:
        return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 &&
               detail::makeLink(target, path);
    case Standing::LinkToSocket:
        return detail::makeSocket(target) && detail::makeLink(target, path);
    case Standing::LinkToDevice:
        return detail::makeLink(QStringLiteral("/dev/null"), target) &&
               detail::makeLink(target, path);
    }
    return false;
}

// Every name under folder with its kind, a link's target and a regular file's bytes, a line
// each in order: two equal snapshots mean nothing there was renamed, written, created or deleted.
inline std::string snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        QString line = QDir(folder).relativeFilePath(path);
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            line += QStringLiteral(" vanished");
        else if (S_ISLNK(info.st_mode))
            line += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            line += QStringLiteral(" = ") + (file.open(QIODevice::ReadOnly)
                                                 ? QString::fromLatin1(file.readAll().toHex())
                                                 : QStringLiteral("?"));
        } else
            line += QStringLiteral(" mode %1").arg(info.st_mode & S_IFMT, 0, 8);
        entries << line;
    }
    entries.sort();
    return entries.join(QLatin1Char('\n')).toStdString();
}

// Runs work on a thread of its own. Should it wait on a pipe at path or its link's target longer
// than any wait of its own (opening a pipe to read waits for a writer, reading one for bytes), a
// writer that opens and closes at once lets it go, and *blocked tells it did: a check failed.
template <typename Work> auto runReleasingPipes(const QString& path, Work work, bool* blocked)
{
    auto running = std::async(std::launch::async, work);
    *blocked = false;
    while (running.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        *blocked = true;
        for (const QString& pipe : {path, path + QStringLiteral(".target")}) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return running.get();
}

// /dev/null is still the character device every program writes its nothing to.
inline bool devNullIsIntact()
{
    struct stat info {};
    return ::lstat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace platform::testing
