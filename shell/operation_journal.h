#pragma once

#include "journal/exchange_capture.h"
#include "journal/keeper.h"
#include "meter/outcome.h"

#include <QJsonObject>

namespace shell {

// The program's operation journal: its serial component seen through a capture, and a record
// after each exchange. A journal that cannot be written is said once per run, after the
// handler that found it has done all it shows of the meter.
class OperationJournal {
public:
    explicit OperationJournal(meter::Comm& comm, const QString& path = journal::defaultPath());

    // What the readings and the writes talk to the meter through.
    meter::Comm& comm() { return capture_; }

    void keep(int com, const QString& command, meter::Outcome outcome,
              const QJsonObject& values = {});

private:
    journal::ExchangeCapture capture_;
    journal::Keeper keeper_;
};

// The message that the journal failed, and why on a second line.
QString journalFailureText(const QString& reason);
// What the window says when a damaged journal was kept aside and a new one started.
QString journalMovedAsideText(const QString& keptAs);

} // namespace shell
