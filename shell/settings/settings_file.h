#pragma once

#include "shell/settings/scrambler.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <array>
#include <optional>

// The settings file "prjsys.txt": line 1 holds the eleven header bytes (the settings and the
// scrambling keys), lines 2 and 4 the scrambled user name and password, lines 3 and 5 their
// remainder bits. Lines end with CR LF; line 5 ends with CR LF in a newly created file and with
// nothing in a rewritten one. All text is single-byte, so it is kept in QByteArray throughout.
namespace shell {

// Credentials of the settings lock when the file holds none of its own.
inline constexpr char kDefaultUserName[] = "Brovek";
inline constexpr char kDefaultPassword[] = "817350";

// Positions of the header fields. A flag field holds the byte 1 (on) or 2 (off), not a digit.
enum HeaderField {
    DataCheckField = 0,  // editing and writing the meter's date allowed
    ReadCheckField = 1,  // editing the tariff schedule allowed
    ChengPaswField = 2,  // kept and written back as read
    CLRCheckField = 3,   // clearing the meter allowed
    SummerHourField = 4, // summer-time flag
    ComField = 5,        // serial port number 1 to 4
    ReservedField = 6,   // kept and written back as read
    Key1Field = 7,       // keys of the start that last wrote the file, 31 to 255
    Key2Field = 8,
    Key3Field = 9,
    Key4Field = 10, // stored, never used for scrambling
    HeaderFieldCount = 11,
};

// What the main window keeps of the file.
struct Settings {
    std::array<char, HeaderFieldCount> SettingsHeader{};
    QByteArray UserName;
    QByteArray Password;

    // The byte of a header field as a code 0 to 255.
    int code(int field) const { return static_cast<unsigned char>(SettingsHeader.at(field)); }
};

// A source of uniform numbers in [0, 1), replaceable in tests.
class RandomSource {
public:
    virtual ~RandomSource();
    virtual double next() = 0;
};

// The run's random generator, seeded from the clock when it is made.
class ClockRandomSource final : public RandomSource {
public:
    ClockRandomSource();
    double next() override;

private:
    QRandomGenerator generator_;
};

// Draws rgb1, rgb2, rgb3, rgb4 in this order, each int(225 * r) + 31, so 31 to 255.
void drawKeys(Scrambler& scrambler, RandomSource& random);

// Start-up preparation of the splash window: draws the keys of this run; when
// "c:\windows\win.ini" cannot be read returns 2 (the second layout) and touches nothing;
// otherwise returns 1 and, when "c:\windows\system\prjsys.txt" cannot be read, creates it
// with defaults (a failure to create it is left for the main window's reading to meet).
int prepareStartup(Scrambler& scrambler, RandomSource& random);

// The layout start-up settles on, touching nothing: 2 when "c:\windows\win.ini" cannot be
// read, otherwise 1.
int settingsLayout();

// The local name of the settings file: "c:\winnt\system32\prjsys.txt" when syst is 2,
// otherwise "c:\windows\system\prjsys.txt", through platform::localPath.
QString settingsFilePath(int syst);

// Reading at the main window's load. When no file exists at the path of syst (the second
// layout, whose file start-up never creates), it is first created with defaults and then read.
// Sets LastNumb1..LastNumb4 to the keys read. Never fails: a file that cannot be opened or read
// gives the defaults of a new file, and a damaged one is read as parseSettings says. Anything
// but a regular file at the path (a pipe, a device, a socket, a folder) counts as a file that
// cannot be opened, and is never opened: a pipe would block the program until written to.
Settings readSettings(int syst, Scrambler& scrambler);

// Reading for a tool that must leave the file alone: the file of syst as readSettings reads it,
// or nothing when it cannot be opened. Never creates or changes it.
std::optional<Settings> readExistingSettings(int syst, Scrambler& scrambler);

// Creates the file of syst with the creation defaults and this run's keys; false when it could
// not be written.
bool createDefaultSettingsFile(int syst, Scrambler& scrambler);

// Rewrites the whole file of syst from settings, with fields 7 to 10 set to this run's keys and
// the credentials scrambled under them. The new file is written beside the old one and renamed
// over it, so on any failure the old file stays as it was and false is returned; the window
// then shows settingsNotSavedText(). Anything but a regular file at the path is never replaced.
bool writeSettings(int syst, const Settings& settings, Scrambler& scrambler);

// Shown to the operator when writeSettings() fails.
QString settingsNotSavedText();

// Shown to the operator at start when the settings file or its claim is something the program
// leaves alone (settingsFileRefusal() says what), so that no change of the run is kept.
QString settingsRefusedText(const QString& refusal);

// The header of a new file: 2, 2, 2, 2, 1, 2, 2, then rgb1..rgb4.
std::array<char, HeaderFieldCount> defaultHeader(const Scrambler& scrambler);

// The bytes of a newly created file, scrambled with rgb1..rgb3.
QByteArray newFileBytes(Scrambler& scrambler);

// The bytes writeSettings() stores: the header with fields 7 to 10 set to rgb1..rgb4, the
// credentials scrambled with rgb1..rgb3, and no line end after the last line.
QByteArray rewrittenFileBytes(const Settings& settings, Scrambler& scrambler);

// Reads the bytes of a settings file and sets LastNumb1..LastNumb4 from its header.
// A line runs up to CR LF (or the end of the bytes for the last line); any other byte, control
// bytes included, belongs to it. Header fields beyond the end of a short line 1 take the
// creation defaults (this run's keys for fields 7 to 10). Both credentials read as the defaults
// when any of lines 2 to 5 is missing, a remainder line is not as long as its text, one of the
// first three keys is missing, a character decodes outside 0..255, or the user name is empty.
Settings parseSettings(const QByteArray& bytes, Scrambler& scrambler);

} // namespace shell
