#pragma once

#include "meter/link_error.h"

#include <QString>
#include <QStringList>

#include <optional>

// What one exchange with a meter came to, under the names that scripts, the journal and the
// command-line output share. The link's own faults are a subset; the rest are decided above it.
namespace meter {

enum class Outcome {
    Ok,
    PortNotOpened,    // no such port, no permission, or the line settings were refused
    PortBusy,         // another program holds the port
    NotSent,          // the port did not take the bytes, or could not send them all
    NoReply,          // nothing came within the command's wait
    ShortReply,       // the reply broke off before its last byte
    DeviceGone,       // the device went away while the port was open
    VerifyDifference, // the meter read back does not hold what was written
    NotVerifiable,    // the meter's reply cannot confirm what was written
    Refused,          // the settings switch the command off
    BadInput,         // the request itself was wrong; nothing was sent
    // A write's record kept before its bytes went out and never completed: the journal cannot
    // tell what the exchange came to, only that it was about to start.
    Pending,
    // The journal cannot keep the write's record, which the run demanded (--journal required).
    JournalUnavailable,
    // A port of a run on a schedule not asked in this round: it failed in an earlier one and is
    // asked less often until it answers.
    Skipped,
};

// The stable name: "ok", "port-not-opened", "port-busy", ...
QString outcomeCode(Outcome outcome);
// Every stable name, in the order of the enum.
QStringList outcomeCodes();
// The names a journal record can hold, in the same order.
QStringList journalledOutcomeCodes();
// What the journal window calls the outcome of a stable name, untranslated
// (QCoreApplication::translate("vendril_journal", ...)); none for a name that is none.
const char* outcomeTitle(const QString& code);
// The outcome a stable name stands for; empty for a name that is none of them.
std::optional<Outcome> outcomeFromCode(const QString& code);

Outcome outcomeOf(LinkFault fault);
// What an exchange's result came to: Ok, or what its fault stands for.
template <typename T> Outcome outcomeOf(const LinkResult<T>& result)
{
    return result ? Outcome::Ok : outcomeOf(result.error().fault);
}

} // namespace meter
