#pragma once

#include "meter/link_error.h"

#include <QCoreApplication>

#include <array>
#include <cstddef>

// The exit codes scripts rely on. Several meters in one run exit with the worst of their codes,
// so a larger number is the worse outcome.
namespace ctl {

enum ExitStatus {
    Done = 0,
    BadInput = 1,     // bad usage, a bad value or an unreadable input file
    PortFailed = 2,   // the port did not open or did not take the bytes
    NoReply = 3,      // the meter did not answer, or broke off its answer
    Differs = 4,      // the meter does not hold what was written
    NotPermitted = 5, // the settings file switches the command off
    // --journal required: the journal cannot keep the write's record, and nothing was sent.
    JournalRefused = 6,
    // --journal required: the meter was written, and its record could not be completed.
    JournalIncomplete = 7,
    // The central store of the team's journals could not be reached, or refused the work.
    CentralFailed = 8,
};

struct ExitStatusText {
    ExitStatus status;
    const char* meaning;
};

// Every exit code in its words, in order: the help text is made from it (through
// UserText::tr) and the README's table is checked against it.
inline constexpr std::array<ExitStatusText, 9> kExitStatuses{{
    {Done, QT_TRANSLATE_NOOP("vendrilctl", "done")},
    {BadInput, QT_TRANSLATE_NOOP("vendrilctl", "bad usage or input")},
    {PortFailed,
     QT_TRANSLATE_NOOP("vendrilctl", "the port could not be opened (or took no bytes)")},
    {NoReply, QT_TRANSLATE_NOOP("vendrilctl", "no reply, or a short reply, from the meter")},
    {Differs, QT_TRANSLATE_NOOP("vendrilctl",
                                "--verify found that the meter does not hold what was written")},
    {NotPermitted,
     QT_TRANSLATE_NOOP("vendrilctl", "refused: the settings file switches the command off")},
    {JournalRefused,
     QT_TRANSLATE_NOOP("vendrilctl", "refused: --journal required, and the journal cannot keep "
                                     "the write's record; nothing was sent")},
    {JournalIncomplete,
     QT_TRANSLATE_NOOP("vendrilctl", "written, but --journal required and the write's record "
                                     "could not be completed")},
    {CentralFailed, QT_TRANSLATE_NOOP("vendrilctl", "the central store could not be reached, or "
                                                    "refused the records")},
}};

constexpr bool exitStatusesInOrder()
{
    for (std::size_t i = 0; i < kExitStatuses.size(); ++i)
        if (kExitStatuses[i].status != static_cast<int>(i))
            return false;
    return true;
}
static_assert(exitStatusesInOrder(), "every exit code once, in order");

inline ExitStatus exitStatusOf(meter::LinkFault fault)
{
    switch (fault) {
    case meter::LinkFault::PortNotOpened:
    case meter::LinkFault::PortBusy:
    case meter::LinkFault::NotSent:
    case meter::LinkFault::DeviceGone:
        return PortFailed;
    case meter::LinkFault::NoReply:
    case meter::LinkFault::ShortReply:
        return NoReply;
    }
    return NoReply;
}

} // namespace ctl
