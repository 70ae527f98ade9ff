#pragma once

#include <QString>

// What stands at a path a program means to keep a file of its own in. Every program that writes,
// replaces, moves aside or deletes such a file asks here first: a name that leads to a device,
// a pipe, a socket or a folder is not the program's to touch, and replacing /dev/null with a
// regular file (a write run as root) would break the machine.
namespace platform {

// Symbolic links are followed: what counts is the thing a write would reach. A link that leads
// nowhere is Missing, as a name with nothing behind it. Unknown: the system would not say
// (a loop of links, a folder on the way that cannot be searched).
enum class FileKind {
    Missing,
    Regular,
    Folder,
    Fifo,
    Socket,
    CharacterDevice,
    BlockDevice,
    Unknown
};

FileKind fileKind(const QString& path);

// Why a program leaves path alone, in the run's language, or empty when path names nothing or a
// regular file, which the program may create, replace or move aside.
QString notRegularFileRefusal(const QString& path);

// The Russian texts of this layer, for the programs whose windows speak Russian whatever the
// locale. The command-line programs get them with their run's language.
void installRussianTexts();

} // namespace platform
