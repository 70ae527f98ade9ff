#include "journal/keeper.h"

#include "platform/platform_paths.h"
#include "platform/platform_user.h"

#include <QSysInfo>

namespace journal {

Keeper::Keeper(QString program, const QString& path)
    : program_(std::move(program)), user_(platform::userName()), host_(QSysInfo::machineHostName()),
      store_(path)
{}

std::optional<qint64> Keeper::keep(ExchangeCapture& capture, const Exchanged& exchanged)
{
    return keep(capture.take(), exchanged);
}

Record Keeper::recordOf(const ExchangeCapture::Exchange& exchange, const Exchanged& exchanged) const
{
    Record record;
    record.time = exchange.started.isValid() ? exchange.started : QDateTime::currentDateTime();
    record.program = program_;
    record.user = user_;
    record.host = host_;
    record.port = exchanged.port;
    record.meter = exchanged.meter;
    record.device = !exchanged.device.isEmpty() ? exchanged.device
                    : exchange.com > 0          ? platform::serialDeviceName(exchange.com)
                                                : QString();
    record.lineSettings = exchange.lineSettings;
    record.command = exchanged.command;
    record.sent = exchange.sent;
    record.received = exchange.received;
    record.outcome = meter::outcomeCode(exchanged.outcome);
    record.values = exchanged.values;
    record.durationMs = exchange.durationMs;
    record.verifies = exchanged.verifies;
    return record;
}

template <typename T> Result<T> Keeper::told(Result<T> appended)
{
    if (!store_.movedAside().isEmpty() && onMovedAside)
        onMovedAside(store_.movedAside());
    return appended;
}

template <typename T> std::optional<T> Keeper::reported(Result<T> appended)
{
    if (appended.ok() || appended.error.isEmpty())
        return appended.value;
    if (!failed_ && onFailure)
        onFailure(appended.error);
    failed_ = true;
    return std::nullopt;
}

std::optional<qint64> Keeper::keep(const ExchangeCapture::Exchange& exchange,
                                   const Exchanged& exchanged)
{
    return reported(append(exchange, exchanged));
}

std::optional<std::vector<qint64>> Keeper::keep(const std::vector<Kept>& exchanges)
{
    if (isSwitchedOff(store_.path()))
        return std::nullopt;
    std::vector<Record> records;
    records.reserve(exchanges.size());
    for (const auto& [exchange, exchanged] : exchanges)
        records.push_back(recordOf(exchange, exchanged));
    return reported(told(store_.append(records)));
}

Result<qint64> Keeper::append(const ExchangeCapture::Exchange& exchange, const Exchanged& exchanged)
{
    if (isSwitchedOff(store_.path()))
        return {};
    return told(store_.append(recordOf(exchange, exchanged)));
}

Result<std::vector<qint64>> Keeper::reserve(const std::vector<Exchanged>& planned)
{
    if (isSwitchedOff(store_.path()))
        return {std::nullopt, QStringLiteral("the journal is switched off")};
    std::vector<Record> records;
    for (Exchanged pending : planned) {
        pending.outcome = meter::Outcome::Pending;
        records.push_back(recordOf({}, pending));
    }
    return told(store_.append(records));
}

QString Keeper::complete(qint64 id, const ExchangeCapture::Exchange& exchange,
                         const Exchanged& exchanged)
{
    return store_.replace(id, recordOf(exchange, exchanged));
}

} // namespace journal
