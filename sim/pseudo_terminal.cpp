/*
 * Creates and drives a pseudo-terminal pair whose slave end stands in for a serial port, and
 * manages the symbolic link that names it. open() sets up both descriptors; until close(), the
 * master carries the bytes while the slave descriptor reads and changes the line settings. The
 * exclusive lock that open() takes on the slave is what createLink() probes, through
 * terminalUse(), to decide whether an existing link may be replaced.
 */
#include "sim/pseudo_terminal.h"

#include "sim/line_speed.h"
#include "sim/user_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// Reads errno, so it has to run before any other call that can change it; open() therefore
// composes its message before calling close().
std::string errnoText(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// Returns the link's text without resolving it, or an empty string when the path is missing or is
// no link.
std::string linkTarget(const std::string& path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0)
        return {};
    return std::string(buffer, std::size_t(n));
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(int baud, std::string* error)
{
    close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        setError(error, errnoText(filled(UserText::tr("cannot open a pseudo-terminal"))));
        return false;
    }
    char name[128];
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        setError(error, errnoText(filled(UserText::tr("cannot unlock the pseudo-terminal"))));
        close();
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        setError(error, errnoText(filled(UserText::tr("cannot open %1"), slavePath_)));
        close();
        return false;
    }
    // Marks the terminal as a running simulator's for as long as it lives, so that another
    // simulator can tell a live meter's link from one a dead simulator left behind.
    if (::flock(slave_, LOCK_EX | LOCK_NB) != 0) {
        setError(error, errnoText(filled(UserText::tr("cannot lock %1"), slavePath_)));
        close();
        return false;
    }

    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0) {
        setError(error,
                 errnoText(filled(UserText::tr("cannot read the settings of %1"), slavePath_)));
        close();
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // Programs keep this flag when they set raw mode, and restore it when
    // they close the port, so every change they make is reported.
    tio.c_lflag |= EXTPROC;
    ::cfsetispeed(&tio, speedConstant(baud));
    ::cfsetospeed(&tio, speedConstant(baud));
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) {
        setError(error, errnoText(filled(UserText::tr("cannot set raw mode on %1"), slavePath_)));
        close();
        return false;
    }

    // From here each successful read of the master starts with a status byte, which read() strips
    // or interprets.
    const int packetMode = 1;
    if (::ioctl(master_, TIOCPKT, &packetMode) != 0) {
        setError(error,
                 errnoText(filled(UserText::tr("cannot set packet mode on the pseudo-terminal"))));
        close();
        return false;
    }

    // A blocking master would make read() wait for input instead of returning nothing, and write()
    // wait for room instead of returning false.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
        setError(error,
                 errnoText(filled(UserText::tr("cannot make the pseudo-terminal non-blocking"))));
        close();
        return false;
    }
    return true;
}

// Closing the slave also gives up its lock, so a link left pointing at this terminal can be
// replaced. Resetting to -1 makes a repeated call close nothing twice.
void PseudoTerminal::close()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
    slavePath_.clear();
}

std::optional<PseudoTerminal::Input> PseudoTerminal::read()
{
    // One status byte plus up to 256 data bytes.
    std::uint8_t packet[257];
    for (;;) {
        const ssize_t n = ::read(master_, packet, sizeof packet);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        // In packet mode the first byte is 0 before data, else a status.
        if (packet[0] == TIOCPKT_DATA)
            return Input{false, std::vector<std::uint8_t>(packet + 1, packet + n)};
        if (packet[0] & TIOCPKT_IOCTL)
            return Input{true, {}};
        // Flow-control and flush reports concern the program's side alone.
    }
}

// A full buffer gives EAGAIN and so false; the byte is not kept for a later try.
bool PseudoTerminal::write(std::uint8_t byte)
{
    for (;;) {
        const ssize_t n = ::write(master_, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        return n == 1;
    }
}

// Line settings belong to the terminal and not to a descriptor, so the slave kept open here shows
// what the program set through its own.
int PseudoTerminal::currentBaud() const
{
    termios tio{};
    if (slave_ < 0 || ::tcgetattr(slave_, &tio) != 0)
        return 0;
    return baudOf(::cfgetospeed(&tio));
}

bool PseudoTerminal::setBaud(int baud)
{
    termios tio{};
    if (slave_ < 0 || ::tcgetattr(slave_, &tio) != 0)
        return false;
    ::cfsetispeed(&tio, speedConstant(baud));
    ::cfsetospeed(&tio, speedConstant(baud));
    return ::tcsetattr(slave_, TCSANOW, &tio) == 0;
}

// What the master writes is the slave's input, hence the input queue is flushed, and on the slave.
void PseudoTerminal::dropUnreadOutput()
{
    if (slave_ >= 0)
        ::tcflush(slave_, TCIFLUSH);
}

namespace {

constexpr char kTerminalFolder[] = "/dev/pts/";

// Refusing "/.." stops a path such as /dev/pts/../ttyS0 from passing on its prefix alone.
bool isTerminalPath(const std::string& target)
{
    return target.rfind(kTerminalFolder, 0) == 0 && target.find("/..") == std::string::npos;
}

enum class TerminalUse { Free, HeldBySimulator, Unknown };

// Whether a running simulator holds the terminal at `target`: each one keeps its terminal
// locked. A terminal that is gone (its simulator died and its number was not reused) is free.
TerminalUse terminalUse(const std::string& target)
{
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // These three errors are taken to mean that no live terminal is behind the name; any other,
    // such as EACCES, proves nothing, and createLink() then leaves the link alone.
    if (fd < 0)
        return errno == ENOENT || errno == ENXIO || errno == EIO ? TerminalUse::Free
                                                                 : TerminalUse::Unknown;
    // A shared request conflicts with the exclusive lock from open(), and LOCK_NB makes it fail at
    // once with EWOULDBLOCK. A lock obtained here ends with the close below.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held ? TerminalUse::HeldBySimulator : TerminalUse::Free;
}

} // namespace

bool createLink(const std::string& path, const std::string& target, std::string* error)
{
    // lstat() looks at the link itself, so a dangling one is found too.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            setError(error,
                     filled(UserText::tr("%1 exists and is not a link; left as it is"), path));
            return false;
        }
        const std::string old = linkTarget(path);
        // A link that already names the target skips the checks: if the caller holds that terminal
        // open, the probe would meet the caller's own lock and refuse.
        if (old != target) {
            if (!isTerminalPath(old)) {
                setError(error, filled(UserText::tr("%1 links to %2, which is not a simulator's "
                                                    "terminal; left as it is"),
                                       path, old));
                return false;
            }
            switch (terminalUse(old)) {
            case TerminalUse::HeldBySimulator:
                setError(error, filled(UserText::tr("%1 links to %2, the terminal of a running "
                                                    "simulator; left as it is"),
                                       path, old));
                return false;
            case TerminalUse::Unknown:
                setError(error, errnoText(filled(UserText::tr("%1 links to %2, which may be a "
                                                              "running simulator's terminal; left "
                                                              "as it is"),
                                                 path, old)));
                return false;
            case TerminalUse::Free:
                break;
            }
        }
    }
    // Link under a temporary name, then rename over the old link, so the name
    // never disappears for a program that is opening it.
    const std::string temp = path + ".metersim-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0) {
        setError(error, errnoText(filled(UserText::tr("cannot create the link %1"), path)));
        return false;
    }
    // Both names lie in the same folder, so the rename replaces the old link in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, errnoText(filled(UserText::tr("cannot create the link %1"), path)));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// An empty target must not match, because linkTarget() also returns an empty string for a missing
// path or an ordinary file.
void removeLinkTo(const std::string& path, const std::string& target)
{
    if (!target.empty() && linkTarget(path) == target)
        ::unlink(path.c_str());
}

} // namespace sim
