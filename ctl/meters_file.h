#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The meters file, configRoot()/meters.conf, written by the technician: which meter sits on which
// port and at what line speed. One line a port, its fields apart by spaces or tabs:
//
//     # port                                   meter     speed
//     COM1                                     04512877  9600
//     /dev/serial/by-id/usb-FTDI_FT232R-port0  04512878  600
//     COM3                                     -         auto
//
// The port is COMn (n 1..256, any letter case) or a device path; the meter its number, or "-"
// for none; the speed, which may be left out, one of 600 .. 9600 or "auto". Blank lines and
// lines starting with "#" are passed over. Anything else stops the run with the line it is on:
// a meter named on the wrong port would put its readings under another meter's number.
namespace ctl {

struct MeterEntry {
    // "COM3" in upper case, or the device path as written.
    QString port;
    // Empty for "-".
    QString meter;
    // A rate (line_speed.h), kAutoRate for auto; none when the line names no speed.
    std::optional<int> rate;
    int line = 0;
};

using MeterEntries = std::vector<MeterEntry>;

// The longest meter number taken: longer than any meter's plate, short enough for a label.
inline constexpr qsizetype kLongestMeterNumber = 32;

// Why `text` is no meter number, in the run's language, or empty for one: 1 to 32 of the ASCII
// letters and digits, ".", "-" and "_", not "-" alone. Nothing that could be read as another
// field, a path or a control character gets into a record or a label.
QString meterNumberFault(const QString& text);

// The entries of a meters file's bytes, or what is wrong with it, naming `path` and the line.
std::variant<MeterEntries, QString> parseMetersFile(const QByteArray& bytes, const QString& path);

QString metersFilePath();

// The file's entries (none for a missing file), or what is wrong with it. A name that leads to a
// device, a pipe, a socket or a folder is refused.
std::variant<MeterEntries, QString> loadMetersFile(const QString& path = metersFilePath());

} // namespace ctl
