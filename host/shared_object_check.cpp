/*
 * Reads the headers of an ELF library and returns an empty string for a file that passes, or a
 * phrase naming the first problem found. sharedObjectProblem opens the path and hands the open
 * file with its fstat size to elfImageProblem, which checks the file header first, then walks the
 * program header table and measures the file bytes of each loadable segment against that size. The
 * order matters: later fields are used only once the earlier ones have shown that they can be read
 * in this layout.
 */
#include "host/shared_object_check.h"

#include <QIODevice>

#ifndef _WIN32
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace host {

#ifndef _WIN32

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// The machine this host runs on; EM_NONE where this table does not know it, and then the
// loader's own check is the only one.
constexpr int nativeMachine()
{
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__i386__)
    return EM_386;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__arm__)
    return EM_ARM;
#elif defined(__riscv)
    return EM_RISCV;
#elif defined(__powerpc64__)
    return EM_PPC64;
#elif defined(__s390x__)
    return EM_S390;
#else
    return EM_NONE;
#endif
}

// Whether bytes [offset, offset + length) lie in a file of fileSize bytes, without overflow.
bool fitsIn(quint64 offset, quint64 length, quint64 fileSize)
{
    // The sum offset + length could wrap to a small number, so the length is compared with what
    // remains: offset 90 in a file of 100 leaves room for 10. The first test keeps the subtraction
    // from wrapping.
    return offset <= fileSize && length <= fileSize - offset;
}

QString pastTheEnd(const char* what, quint64 offset, quint64 length, qint64 fileSize)
{
    return QStringLiteral("%1 (bytes %2 to %3) lies past the end of the file (%4 bytes): the "
                          "file is probably cut short")
        .arg(QLatin1String(what))
        .arg(offset)
        .arg(offset + length)
        .arg(fileSize);
}

bool readAt(QIODevice& file, qint64 offset, void* out, qint64 length)
{
    // A short read counts as a failure, so callers never look at a half-filled structure.
    return file.seek(offset) && file.read(static_cast<char*>(out), length) == length;
}

} // namespace

QString elfImageProblem(QIODevice& file, qint64 fileSize)
{
    Header h{};
    if (fileSize < qint64(sizeof h))
        return QStringLiteral("it is too short to be a shared object (%1 bytes)").arg(fileSize);
    if (!readAt(file, 0, &h, sizeof h))
        return QStringLiteral("its header cannot be read");
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("it is not an ELF file");
    // Class and byte order come before the fields after e_ident, because Header has the layout of
    // the host's own word size and byte order.
    if (h.e_ident[EI_CLASS] != kNativeClass)
        return QStringLiteral("it is a %1-bit ELF file, and this host is %2-bit")
            .arg(h.e_ident[EI_CLASS] == ELFCLASS64 ? 64 : 32)
            .arg(sizeof(void*) * 8);
    if (h.e_ident[EI_DATA] != kNativeByteOrder)
        return QStringLiteral("its byte order is not this machine's");
    if (h.e_ident[EI_VERSION] != EV_CURRENT)
        return QStringLiteral("its ELF version %1 is unknown").arg(h.e_ident[EI_VERSION]);
    if (h.e_type != ET_DYN)
        return QStringLiteral("it is not a shared object (ELF type %1)").arg(h.e_type);
    if (nativeMachine() != EM_NONE && h.e_machine != nativeMachine())
        return QStringLiteral("it is built for another machine (ELF machine %1, this one is %2)")
            .arg(h.e_machine)
            .arg(nativeMachine());
    // The entry size must match because the loop below steps by sizeof p. PN_XNUM means that the
    // real count is kept elsewhere, in the first section header, and such a file is refused.
    if (h.e_phentsize != sizeof(ProgramHeader) || h.e_phnum == 0 || h.e_phnum == PN_XNUM)
        return QStringLiteral("its program header table is malformed");

    const quint64 tableSize = quint64(h.e_phnum) * sizeof(ProgramHeader);
    if (!fitsIn(h.e_phoff, tableSize, quint64(fileSize)))
        return pastTheEnd("the program header table", h.e_phoff, tableSize, fileSize);
    bool loadable = false;
    for (int i = 0; i < h.e_phnum; ++i) {
        ProgramHeader p{};
        if (!readAt(file, qint64(h.e_phoff + i * sizeof p), &p, sizeof p))
            return QStringLiteral("its program header table cannot be read");
        if (p.p_type != PT_LOAD)
            continue;
        loadable = true;
        // Fewer file bytes than mapped bytes is normal, since the loader fills the rest with
        // zeros; more is a contradiction.
        if (p.p_filesz > p.p_memsz)
            return QStringLiteral("a loadable segment holds more file bytes than it maps");
        if (!fitsIn(p.p_offset, p.p_filesz, quint64(fileSize)))
            return pastTheEnd("a loadable segment", p.p_offset, p.p_filesz, fileSize);
    }
    if (!loadable)
        return QStringLiteral("it has no loadable segment");
    return {};
}

QString sharedObjectProblem(const QString& path)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("it cannot be opened (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Asking the descriptor rather than the path ties the type and size to the very file that is
    // read, even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return QStringLiteral("it is not a regular file");
    }
    QFile file;
    // Once this succeeds, QFile owns the descriptor and closes it on destruction; on failure it is
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("it cannot be read");
    }
    return elfImageProblem(file, qint64(info.st_size));
}

#else

QString elfImageProblem(QIODevice&, qint64)
{
    return {};
}

QString sharedObjectProblem(const QString&)
{
    return {};
}

#endif

} // namespace host
