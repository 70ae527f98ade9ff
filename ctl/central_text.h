#pragma once

#include "ctl/exit_status.h"
#include "journal/central/central_fault.h"
#include "journal/central/connection_settings.h"

#include <QString>
#include <QTextStream>

#include <optional>

// The central store's failures in the run's language, each with its exit status: one table, that
// the push, the set-up and the readings of `vendrilctl journal` share.
namespace ctl {

struct CentralFaultText {
    journal::central::CentralFault fault;
    const char* text; // English: pass it to UserText::tr() to show it
    ExitStatus status;
};

const CentralFaultText& centralFaultText(journal::central::CentralFault fault);

// "central-unreachable: the central store cannot be reached (what the server or libpq said)",
// the reason only where its language is the run's.
QString centralFailureText(const journal::central::Failure& failure);

// The settings that journal.conf holds; where it is missing or refused, says why on `err` (with
// its line) and gives none.
std::optional<journal::central::ConnectionSettings> loadCentralSettings(QTextStream& err,
                                                                        ExitStatus& status);

} // namespace ctl
