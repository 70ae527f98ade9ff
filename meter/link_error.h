#pragma once

#include <QString>

#include <optional>
#include <utility>

// What can go wrong on the way to the meter. The link reports it as a value; a window shows it
// to the operator, a command-line tool prints it, and neither needs the other.
namespace meter {

enum class LinkFault {
    PortNotOpened, // the port does not exist, is busy or refused the line settings
    NotSent,       // the port took fewer bytes than it was handed, or could not send them all
    NoReply,       // the reply did not arrive within the command's limit
    ShortReply,    // the reply broke off: fewer bytes than the command's reply holds
};

struct LinkError {
    LinkFault fault = LinkFault::NoReply;
    // For the operator: the port, its device and the system's reason ("COM3 (/dev/ttyS2):
    // устройство не найдено"); empty where there is nothing to add to the fault itself.
    QString detail;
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
