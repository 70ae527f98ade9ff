#pragma once

#include "journal/exchange_capture.h"
#include "journal/store.h"
#include "journal/switch.h"
#include "meter/outcome.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What a program that talks to meters uses to keep its journal: after each exchange it hands
// over the capture, the command and what came of it. The keeper adds who, where and when, and
// appends the record unless the journal is switched off. A journal that fails is reported once
// through `onFailure` and never stops or changes an exchange.
namespace journal {

struct Exchanged {
    QString port;   // "COM2", or the device that vendrilctl was given
    QString device; // empty for a COM port: the platform layer names its device
    QString command;
    meter::Outcome outcome = meter::Outcome::Ok;
    QJsonObject values;
    std::optional<qint64> verifies;
    QString meter; // the meter's number; empty when nobody named it
};

class Keeper {
public:
    explicit Keeper(QString program, const QString& path = defaultPath());

    // Each commit reaches the disk before it returns (Store::setDurable).
    void setDurable(bool durable) { store_.setDurable(durable); }

    // Called with the reason the first time the journal cannot be written.
    std::function<void(const QString& reason)> onFailure;
    // Called with where a damaged journal was kept when an append moved it aside and started a
    // new one: the records of the old file are no longer where its user looks for them.
    std::function<void(const QString& keptAs)> onMovedAside;

    // Appends the record of the exchange the capture holds (and empties the capture). Returns
    // its number, or nothing when the journal is off or failed.
    std::optional<qint64> keep(ExchangeCapture& capture, const Exchanged& exchanged);
    // The same for an exchange already taken from its capture, to be kept later or elsewhere.
    std::optional<qint64> keep(const ExchangeCapture::Exchange& exchange,
                               const Exchanged& exchanged);

    // The same for several exchanges in one transaction, all kept or none: where each commit
    // reaches the disk, they cost one flush together. Their numbers in their order.
    using Kept = std::pair<ExchangeCapture::Exchange, Exchanged>;
    std::optional<std::vector<qint64>> keep(const std::vector<Kept>& exchanges);

    // The same, saying why a record was not kept rather than reporting it; neither a number
    // nor a reason for a journal switched off.
    Result<qint64> append(const ExchangeCapture::Exchange& exchange, const Exchanged& exchanged);

    // For a record that must be kept before its exchange starts: a pending record now (its
    // outcome "pending", what is known of it before anything is sent), committed to the disk,
    // and completed once the exchange is over; pending records for several ports are kept all
    // or none. A journal switched off keeps nothing, so it cannot hold one either. Neither goes
    // through onFailure: the caller says what a failure means.
    Result<std::vector<qint64>> reserve(const std::vector<Exchanged>& planned);
    QString complete(qint64 id, const ExchangeCapture::Exchange& exchange,
                     const Exchanged& exchanged);

private:
    Record recordOf(const ExchangeCapture::Exchange& exchange, const Exchanged& exchanged) const;
    template <typename T> Result<T> told(Result<T> appended);
    // What was appended; a failure goes to onFailure the first time.
    template <typename T> std::optional<T> reported(Result<T> appended);

    QString program_;
    QString user_;
    QString host_;
    Store store_;
    bool failed_ = false;
};

} // namespace journal
