#pragma once

#include "ctl/port_session.h"
#include "ctl/reading_output.h"
#include "journal/keeper.h"
#include "meter/outcome.h"

#include <QJsonObject>
#include <QTextStream>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

// vendrilctl's records in the operation journal: one for every exchange on every port, a
// verification's read-back linked to its write. A journal that cannot be written is said once on
// standard error and changes neither the run's output nor its exit status.
namespace ctl {

class RunContext;

// Ports may be served at once, on threads of their own, while the journal's database connection
// belongs to the thread that opened it: keep() takes the exchange from any thread and holds it,
// and write() appends what it holds, port by port in the order the ports were given, on the thread
// that made the recording.
class JournalRecording {
public:
    explicit JournalRecording(QTextStream& err);

    // Takes the exchange the port's capture holds; returns its number within this recording,
    // which a later keep() names as the record it verifies.
    std::optional<qint64> keep(const Port& port, PortSession& session, const QString& command,
                               meter::Outcome outcome, const QJsonObject& values = {},
                               std::optional<qint64> verifies = std::nullopt);

    // Appends the exchanges kept so far to the journal.
    void write();

private:
    struct Held {
        journal::ExchangeCapture::Exchange exchange;
        journal::Exchanged exchanged;
        std::size_t port = 0;           // the port's index
        qint64 number = 0;              // what keep() returned
        std::optional<qint64> verifies; // a number keep() returned
    };

    journal::Keeper keeper_;
    std::mutex lock_;
    std::vector<Held> held_;
    qint64 kept_ = 0;
    // The journal's record number of each exchange written, by the number keep() returned.
    std::map<qint64, std::optional<qint64>> written_;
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
