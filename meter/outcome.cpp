#include "meter/outcome.h"

#include <array>
#include <utility>

namespace meter {

namespace {

constexpr std::array<std::pair<Outcome, const char*>, 14> kCodes = {{
    {Outcome::Ok, "ok"},
    {Outcome::PortNotOpened, "port-not-opened"},
    {Outcome::PortBusy, "port-busy"},
    {Outcome::NotSent, "not-sent"},
    {Outcome::NoReply, "no-reply"},
    {Outcome::ShortReply, "short-reply"},
    {Outcome::DeviceGone, "device-gone"},
    {Outcome::VerifyDifference, "verify-difference"},
    {Outcome::NotVerifiable, "not-verifiable"},
    {Outcome::Refused, "refused"},
    {Outcome::BadInput, "bad-input"},
    {Outcome::Pending, "pending"},
    {Outcome::JournalUnavailable, "journal-unavailable"},
    {Outcome::Skipped, "skipped"},
}};

} // namespace

QString outcomeCode(Outcome outcome)
{
    for (const auto& [value, code] : kCodes)
        if (value == outcome)
            return QString::fromLatin1(code);
    return {};
}

QStringList outcomeCodes()
{
    QStringList codes;
    for (const auto& [value, code] : kCodes)
        codes.append(QString::fromLatin1(code));
    return codes;
}

std::optional<Outcome> outcomeFromCode(const QString& code)
{
    for (const auto& [value, name] : kCodes)
        if (code == QLatin1String(name))
            return value;
    return std::nullopt;
}

Outcome outcomeOf(LinkFault fault)
{
    switch (fault) {
    case LinkFault::PortNotOpened:
        return Outcome::PortNotOpened;
    case LinkFault::PortBusy:
        return Outcome::PortBusy;
    case LinkFault::NotSent:
        return Outcome::NotSent;
    case LinkFault::NoReply:
        return Outcome::NoReply;
    case LinkFault::ShortReply:
        return Outcome::ShortReply;
    case LinkFault::DeviceGone:
        return Outcome::DeviceGone;
    }
    return Outcome::NoReply;
}

} // namespace meter
