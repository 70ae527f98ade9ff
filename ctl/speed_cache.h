#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>

// The line speed each port's meter last answered at under --speed auto or a probe, kept for the
// next run in configRoot()/speeds.cache, beside the meters file and apart from it: vendrilctl
// rewrites this one, and never touches what the technician wrote. One line a port, the speed
// first and then the port as it was given (COMn or the device path, which may hold spaces):
//
//     9600 COM1
//     600 /dev/serial/by-id/usb-FTDI_FT232R-port0
//
// The file is vendrilctl's own and only a memory: a line it cannot read is passed over (said
// once on standard error) and the next write leaves it out. It is replaced whole, through a
// temporary file renamed over it, so that a crash or a full disk leaves the previous one.
namespace ctl {

// By the port's name: its rate (line_speed.h).
using SpeedMemory = std::map<QString, int>;

struct SpeedCache {
    SpeedMemory speeds;
    // "path:line" of each line passed over.
    QStringList passedOver;
};

// The speeds a run found, noted from the threads of ports served at once and taken by the thread
// that writes the cache.
class FoundSpeeds {
public:
    void note(const QString& port, int rate);
    // What was noted since the last take().
    SpeedMemory take();
    // The last rate noted for the port in the run; none when none was.
    std::optional<int> known(const QString& port);

private:
    std::mutex lock_;
    SpeedMemory found_;
    SpeedMemory known_;
};

SpeedCache parseSpeedCache(const QByteArray& bytes, const QString& path);
QByteArray speedCacheBytes(const SpeedMemory& speeds);

QString speedCachePath();

// None for a missing file; a file that cannot be read, or a name that is not a regular file, is
// passed over whole.
SpeedCache loadSpeedCache(const QString& path = speedCachePath());
// Sets `found` over what the file holds now (another run may have written it meanwhile) and
// writes it whole; empty, or why it could not.
QString rememberSpeeds(const SpeedMemory& found, const QString& path = speedCachePath());

} // namespace ctl
