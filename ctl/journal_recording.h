#pragma once

#include "ctl/configuration.h"
#include "ctl/port_session.h"
#include "ctl/reading_output.h"
#include "journal/keeper.h"
#include "meter/outcome.h"
#include "tariff/schedule_record.h"

#include <QJsonObject>
#include <QTextStream>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

// vendrilctl's records in the operation journal: one for every exchange on every port, a
// verification's read-back linked to its write. A journal that cannot be written is said once on
// standard error and changes neither the run's output nor its exit status, unless the run
// demands its write's records (JournalMode::Required): then each port's write has a pending
// record before anything is sent, which its exchange completes.
namespace ctl {

class RunContext;

// Ports may be served at once, on threads of their own, while the journal's database connection
// belongs to the thread that opened it: keep() takes the exchange from any thread and holds it,
// and write() appends what it holds, port by port in the order the ports were given, on the thread
// that made the recording.
class JournalRecording {
public:
    // `rounds`: the run prints each round's records as soon as they are kept, to a reader that
    // may act on them at once; each commit then reaches the disk before it returns.
    explicit JournalRecording(QTextStream& err, JournalMode mode = JournalMode::BestEffort,
                              bool rounds = false);

    JournalMode mode() const { return mode_; }

    // Required: keeps, on the disk, a pending record of `command` on each port, holding
    // `values`, all of them or none; returns why it could not. Call it before any port opens.
    QString reserve(const std::vector<Port>& ports, const QString& command,
                    const QJsonObject& values);

    // Takes the exchange the port's capture holds; returns its number within this recording,
    // which a later keep() names as the record it verifies. `completesReserved`: the exchange
    // is the write whose pending record the port holds.
    std::optional<qint64> keep(const Port& port, PortSession& session, const QString& command,
                               meter::Outcome outcome, const QJsonObject& values = {},
                               std::optional<qint64> verifies = std::nullopt,
                               bool completesReserved = false);
    // Adds to the values of an exchange kept and not yet written: what came after it.
    void addValues(qint64 number, const QJsonObject& values);

    // Appends the exchanges kept so far to the journal.
    void write();

    // Required: why a record of the port's write was not kept, after write(); empty when all
    // were.
    QString notKept(std::size_t port) const;

private:
    struct Held {
        journal::ExchangeCapture::Exchange exchange;
        journal::Exchanged exchanged;
        std::size_t port = 0;           // the port's index
        qint64 number = 0;              // what keep() returned
        std::optional<qint64> verifies; // a number keep() returned
        std::optional<qint64> reserved; // the pending record it completes
    };

    // Appends `held`, none of which verifies another, in one transaction.
    void keepTogether(const std::vector<Held>& held);

    journal::Keeper keeper_;
    JournalMode mode_;
    std::mutex lock_;
    std::vector<Held> held_;
    qint64 kept_ = 0;
    // The journal's record number of each exchange written, by the number keep() returned.
    std::map<qint64, std::optional<qint64>> written_;
    // By the port's index.
    std::map<std::size_t, qint64> reserved_;
    std::map<std::size_t, QString> notKept_;
};

// Records through the run's journal, when it keeps one.
std::optional<qint64> record(RunContext& run, const Port& port, PortSession& session,
                             const QString& command, meter::Outcome outcome,
                             const QJsonObject& values = {},
                             std::optional<qint64> verifies = std::nullopt,
                             bool completesReserved = false);

// What a schedule write puts in the meter, under the reading records' keys: times and week.
QJsonObject scheduleValues(const tariff::ScheduleRecord& schedule);

} // namespace ctl
