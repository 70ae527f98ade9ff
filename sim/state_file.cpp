/*
 * Turns a MeterState into key=value text and back, and keeps that text in one file on disk.
 * Loading opens the file, checks it through its descriptor, reads it whole and parses it; saving
 * formats the state into a temporary file that then takes over the path. When loading fails with a
 * message, the caller has to move the file aside before the first save, because a save replaces
 * what is there. The functions share no state, and failures come back as a false or empty result
 * plus a message in *error.
 */
#include "sim/state_file.h"

#include "platform/file_kind.h"
#include "sim/user_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <span>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sim {

namespace {

// The moment the clock was set lies between 1970 and 2200: the clock holds years 2000 to 2099,
// and the simulator computes with nanosecond time points, which overflow past 2262.
constexpr long long kEarliestSetAtMs = 0;
// At nanosecond resolution this is about 7.26e18, below the signed 64-bit limit of about 9.22e18.
constexpr long long kLatestSetAtMs = 7'258'118'400'000;

// A state file is a few hundred bytes.
constexpr off_t kMaxStateFileBytes = 64 * 1024;

// Bounds the search for a free name: PATH.bad, then PATH.2.bad up to PATH.100.bad.
constexpr int kMaxKeptAside = 100;

// Writes the high half of each byte first, in lower case, so 0xD5 becomes "d5"; unhex reads the
// same order.
std::string hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text must hold exactly two digits for each byte of out. A bad digit stops the loop with
// earlier bytes already written, so out is usable only when the result is true.
bool unhex(const std::string& text, std::span<std::uint8_t> out)
{
    if (text.size() != out.size() * 2)
        return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = hexDigit(text[2 * i]);
        const int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    // A blank string has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Reads errno at the moment of the call, so callers use it before a close or unlink can change the
// value.
std::string errnoText(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// write may accept only part of the text, so the loop continues from the count done so far. A
// result of 0 counts as failure, since retrying it could loop forever.
bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

std::string formatState(const MeterState& state)
{
    using namespace std::chrono;
    std::ostringstream out;
    out << "# meter simulator state\n";
    out << "total=" << hex(state.total) << '\n';
    for (std::size_t i = 0; i < state.tariffs.size(); ++i)
        out << 't' << i + 1 << '=' << hex(state.tariffs[i]) << '\n';
    out << "switching_times=" << hex(state.switchingTimes) << '\n';
    out << "days=" << hex(state.dayBytes) << '\n';
    out << "summer_time=" << (state.summerTimeChangeover ? 1 : 0) << '\n';
    out << "clock=" << hex(state.clock.setBytes) << '\n';
    // The cast drops anything finer than a millisecond, so a reloaded set time can differ from the
    // saved one by less than that.
    out << "clock_set_at_ms="
        << duration_cast<milliseconds>(state.clock.setAt.time_since_epoch()).count() << '\n';
    return out.str();
}

std::optional<MeterState> parseState(const std::string& text, std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };

    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches what an editor
        // shows.
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return fail(filled(UserText::tr("line %1 has no '='"), std::to_string(number)));
        // The split is at the first '=', and a repeated key keeps its last value. Order in the
        // file does not matter, as fields are looked up by name afterwards.
        fields[trimmed(line.substr(0, eq))] = trimmed(line.substr(eq + 1));
    }

    MeterState state;
    auto bytesField = [&fields](const std::string& key, std::span<std::uint8_t> out) {
        const auto it = fields.find(key);
        return it != fields.end() && unhex(it->second, out);
    };
    // The spans point into the local state, so decoding fills it in place and each field's own
    // size sets the number of digits expected. A failure halfway is harmless to the caller,
    // because the partly filled state is never returned.
    const std::vector<std::pair<std::string, std::span<std::uint8_t>>> byteFields{
        {"total", state.total},   {"t1", state.tariffs[0]},
        {"t2", state.tariffs[1]}, {"t3", state.tariffs[2]},
        {"t4", state.tariffs[3]}, {"switching_times", state.switchingTimes},
        {"days", state.dayBytes}, {"clock", state.clock.setBytes},
    };
    for (const auto& [key, out] : byteFields) {
        if (!bytesField(key, out))
            return fail(filled(UserText::tr("field '%1' is missing or not %2 hex bytes"), key,
                               std::to_string(out.size())));
    }

    const auto summer = fields.find("summer_time");
    if (summer == fields.end() || (summer->second != "0" && summer->second != "1"))
        return fail(filled(UserText::tr("field 'summer_time' is missing or not 0 or 1")));
    state.summerTimeChangeover = summer->second == "1";

    // Has to follow the loop above, which fills setBytes.
    if (!isValidClockSetting(state.clock.setBytes))
        return fail(filled(UserText::tr("field 'clock' is not a valid date and time")));

    const auto setAt = fields.find("clock_set_at_ms");
    if (setAt == fields.end())
        return fail(filled(UserText::tr("field 'clock_set_at_ms' is missing")));
    try {
        std::size_t used = 0;
        const long long ms = std::stoll(setAt->second, &used);
        // stoll stops at the first character that is not a digit: "12ab" gives 12 with used = 2,
        // while the text has 4 characters.
        if (used != setAt->second.size())
            return fail(filled(UserText::tr("field 'clock_set_at_ms' is not a number")));
        // Checked before the conversion below, which multiplies up to the clock's finer unit and
        // could overflow. Both limits are themselves accepted.
        if (ms < kEarliestSetAtMs || ms > kLatestSetAtMs)
            return fail(filled(UserText::tr("field 'clock_set_at_ms' is outside %1..%2 (the "
                                            "years 1970 to 2200)"),
                               std::to_string(kEarliestSetAtMs), std::to_string(kLatestSetAtMs)));
        state.clock.setAt = std::chrono::system_clock::time_point{std::chrono::milliseconds{ms}};
    } catch (const std::exception&) {
        // stoll throws when there are no digits at all or when the number does not fit a long
        // long.
        return fail(filled(UserText::tr("field 'clock_set_at_ms' is not a number")));
    }
    return state;
}

std::optional<MeterState> loadStateFile(const std::string& path, std::string* error)
{
    // An empty message is how the caller tells a missing file from a bad one, so old text must not
    // remain. Unlike in parseState, error must not be null.
    error->clear();
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            *error = errnoText(filled(UserText::tr("cannot read %1"), path));
        return std::nullopt;
    }
    struct stat info {};
    // Asks about the opened descriptor, not the path, so the answer holds for the very file read
    // below even if the name is changed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxStateFileBytes) {
        *error = filled(UserText::tr("%1: not a regular state file of at most %2 bytes"), path,
                        std::to_string(kMaxStateFileBytes));
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = errnoText(filled(UserText::tr("cannot read %1"), path));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    std::string why;
    auto state = parseState(text, &why);
    if (!state)
        *error = path + ": " + why;
    return state;
}

std::string stateFileRefusal(const std::string& path)
{
    return platform::notRegularFileRefusal(QString::fromStdString(path)).toStdString();
}

std::optional<std::string> keepAside(const std::string& path, std::string* error)
{
    if (const std::string refusal = stateFileRefusal(path); !refusal.empty()) {
        *error = refusal;
        return std::nullopt;
    }
    // Never over an earlier rejected file: that one is the user's too.
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        // n = 1 gives PATH.bad and n = 2 gives PATH.2.bad.
        const std::string aside = path + (n == 1 ? "" : "." + std::to_string(n)) + ".bad";
        // RENAME_NOREPLACE makes the check and the rename one step, so a file that appears in
        // between is not overwritten.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        // Only a taken name is worth another try; other errors would most likely repeat for each
        // candidate.
        if (errno != EEXIST) {
            *error = errnoText(filled(UserText::tr("cannot rename %1"), path));
            return std::nullopt;
        }
    }
    *error = filled(UserText::tr("cannot rename %1: %2 earlier rejected copies are in the way"),
                    path, std::to_string(kMaxKeptAside));
    return std::nullopt;
}

bool saveStateFile(const std::string& path, const MeterState& state, std::string* error)
{
    if (const std::string refusal = stateFileRefusal(path); !refusal.empty()) {
        *error = refusal;
        return false;
    }
    const auto slash = path.find_last_of('/');
    // The slash is kept, so "/state" gives "/" and not an empty name.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // Beside the target, because rename cannot cross file systems. mkostemp replaces the X's in
    // this buffer, so temp then holds the real name.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errnoText(filled(UserText::tr("cannot create a temporary file for %1"), path));
        return false;
    }
    // The data is synced before the rename; otherwise a crash could leave the final name on an
    // incomplete file.
    const bool written = writeAll(fd, formatState(state)) && ::fsync(fd) == 0;
    // close may overwrite errno, which the message below still needs.
    const int savedErrno = errno;
    ::close(fd);
    // After a failed write the rename is not attempted, so the old file stays as it was.
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (written)
            *error = errnoText(filled(UserText::tr("cannot replace %1"), path));
        else {
            errno = savedErrno;
            *error = errnoText(filled(UserText::tr("cannot write %1"), temp));
        }
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a power loss. A failure here is not
    // reported, as the new file is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace sim
