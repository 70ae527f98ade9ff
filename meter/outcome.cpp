#include "meter/outcome.h"

#include <QtGlobal>

#include <array>

namespace meter {

namespace {

struct OutcomeEntry {
    Outcome outcome;
    const char* code;
    // What the journal window calls it, through its catalogue.
    const char* title;
    // Whether a record of the journal can hold it: a run keeps nothing of what it refused, of
    // bad input or of a port it did not ask, and says itself when its journal fails.
    bool journalled;
};

constexpr std::array<OutcomeEntry, 14> kCodes = {{
    {Outcome::Ok, "ok", QT_TRANSLATE_NOOP("vendril_journal", "done"), true},
    {Outcome::PortNotOpened, "port-not-opened",
     QT_TRANSLATE_NOOP("vendril_journal", "port not opened"), true},
    {Outcome::PortBusy, "port-busy", QT_TRANSLATE_NOOP("vendril_journal", "port busy"), true},
    {Outcome::NotSent, "not-sent", QT_TRANSLATE_NOOP("vendril_journal", "not sent"), true},
    {Outcome::NoReply, "no-reply", QT_TRANSLATE_NOOP("vendril_journal", "no reply"), true},
    {Outcome::ShortReply, "short-reply", QT_TRANSLATE_NOOP("vendril_journal", "short reply"), true},
    {Outcome::DeviceGone, "device-gone", QT_TRANSLATE_NOOP("vendril_journal", "device gone"), true},
    {Outcome::VerifyDifference, "verify-difference",
     QT_TRANSLATE_NOOP("vendril_journal", "the meter holds something else"), true},
    {Outcome::NotVerifiable, "not-verifiable",
     QT_TRANSLATE_NOOP("vendril_journal", "cannot be verified"), true},
    {Outcome::Refused, "refused", QT_TRANSLATE_NOOP("vendril_journal", "refused"), false},
    {Outcome::BadInput, "bad-input", QT_TRANSLATE_NOOP("vendril_journal", "bad input"), false},
    {Outcome::Pending, "pending", QT_TRANSLATE_NOOP("vendril_journal", "begun, never completed"),
     true},
    {Outcome::JournalUnavailable, "journal-unavailable",
     QT_TRANSLATE_NOOP("vendril_journal", "journal unavailable"), false},
    {Outcome::Skipped, "skipped", QT_TRANSLATE_NOOP("vendril_journal", "skipped"), false},
}};

} // namespace

QString outcomeCode(Outcome outcome)
{
    for (const OutcomeEntry& entry : kCodes)
        if (entry.outcome == outcome)
            return QString::fromLatin1(entry.code);
    return {};
}

QStringList outcomeCodes()
{
    QStringList codes;
    for (const OutcomeEntry& entry : kCodes)
        codes.append(QString::fromLatin1(entry.code));
    return codes;
}

QStringList journalledOutcomeCodes()
{
    QStringList codes;
    for (const OutcomeEntry& entry : kCodes)
        if (entry.journalled)
            codes.append(QString::fromLatin1(entry.code));
    return codes;
}

const char* outcomeTitle(const QString& code)
{
    for (const OutcomeEntry& entry : kCodes)
        if (code == QLatin1String(entry.code))
            return entry.title;
    return nullptr;
}

std::optional<Outcome> outcomeFromCode(const QString& code)
{
    for (const OutcomeEntry& entry : kCodes)
        if (code == QLatin1String(entry.code))
            return entry.outcome;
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
