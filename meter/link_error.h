#pragma once

#include <QString>

#include <optional>
#include <utility>

// What can go wrong on the way to the meter. The link reports it as a value; a window shows it
// to the operator, a command-line tool prints it, and neither needs the other.
namespace meter {

enum class LinkFault {
    PortNotOpened, // the port does not exist, may not be opened or refused the line settings
    PortBusy,      // another program holds the port
    NotSent,       // the port took fewer bytes than it was handed, or could not send them all
    NoReply,       // the reply did not arrive within the command's limit
    ShortReply,    // the reply broke off: fewer bytes than the command's reply holds
    DeviceGone,    // the device went away while the port was open (unplugged, or its driver gone)
};

// Why the port itself failed, for a tool that words it in its own language.
enum class PortProblem {
    None,
    NotFound,         // no such device
    PermissionDenied, // the user may not open the device
    Busy,             // another program holds the device
    NotSerial,        // the device is no serial port
    BadSettings,      // the line settings text is not one
    SettingsRefused,  // the port did not take the line settings
    Closed,           // bytes handed to a closed port
    NotTaken,         // the port took fewer bytes than it was handed
    NotDrained,       // bytes still unsent when the port closed
    Gone,             // the device went away while the port was open
    Other,
};

// What the port said when it failed, as values.
struct PortFailure {
    PortProblem problem = PortProblem::None;
    QString port;        // "COM3"; empty when the device was given by its path
    QString device;      // the path opened
    QString systemError; // the system's own words for the error, when it gave any
    // The program holding a busy port ("minicom (pid 4242)"), where the system tells.
    QString holder;
    QString settings;  // the line settings asked for
    qint64 unsent = 0; // NotDrained: bytes left behind
};

struct LinkError {
    LinkFault fault = LinkFault::NoReply;
    // For the operator: the port, its device and the system's reason ("COM3 (/dev/ttyS2):
    // устройство не найдено"); empty where there is nothing to add to the fault itself.
    QString detail;
    PortFailure port;
    // ShortReply, DeviceGone: how many bytes came of how many the reply holds.
    int received = 0;
    int expected = 0;

    static LinkError of(LinkFault fault, QString detail = {}, PortFailure port = {})
    {
        LinkError error;
        error.fault = fault;
        error.detail = std::move(detail);
        error.port = std::move(port);
        return error;
    }
    static LinkError shortReply(int received, int expected)
    {
        LinkError error = of(LinkFault::ShortReply);
        error.received = received;
        error.expected = expected;
        return error;
    }
};

// Empty when the step or the command went through.
using LinkStatus = std::optional<LinkError>;

// "Ошибка связи!", with the detail on a second line when there is one: the operator's text
// for every failure of the link.
QString linkErrorText(const LinkError& error);

// A reading's decoded reply, or what kept it from arriving.
template <class T> class LinkResult {
public:
    LinkResult(T value) : value_(std::move(value)) {}
    LinkResult(LinkError error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    // Valid only when the reading failed.
    const LinkError& error() const { return error_; }

private:
    std::optional<T> value_;
    LinkError error_;
};

} // namespace meter
