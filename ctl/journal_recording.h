#pragma once

#include "ctl/port_session.h"
#include "ctl/reading_output.h"
#include "journal/keeper.h"
#include "meter/outcome.h"

#include <QJsonObject>
#include <QTextStream>

#include <optional>

// vendrilctl's records in the operation journal: one for every exchange on every port, a
// verification's read-back linked to its write. A journal that cannot be written is said once on
// standard error and changes neither the run's output nor its exit status.
namespace ctl {

class RunContext;

class JournalRecording {
public:
    explicit JournalRecording(QTextStream& err);

    // Records the exchange the port's capture holds; returns the record's number.
    std::optional<qint64> keep(const Port& port, PortSession& session, const QString& command,
                               meter::Outcome outcome, const QJsonObject& values = {},
                               std::optional<qint64> verifies = std::nullopt);

private:
    journal::Keeper keeper_;
};

// Records through the run's journal, when it keeps one.
std::optional<qint64> record(RunContext& run, const Port& port, PortSession& session,
                             const QString& command, meter::Outcome outcome,
                             const QJsonObject& values = {},
                             std::optional<qint64> verifies = std::nullopt);

template <typename T> meter::Outcome outcomeOf(const meter::LinkResult<T>& result)
{
    return result ? meter::Outcome::Ok : meter::outcomeOf(result.error().fault);
}

// The decoded values under the keys of vendrilctl's own JSON for that port, without the port.
// `decodedWith` is the locale the energy texts were decoded in (the program uses the user's).
QJsonObject currentValues(meter::CurrentData data, const QLocale& decodedWith = QLocale::c());
QJsonObject clockValues(const ClockReading& reading);

} // namespace ctl
