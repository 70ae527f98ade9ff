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

std::optional<qint64> Keeper::keep(const ExchangeCapture::Exchange& exchange,
                                   const Exchanged& exchanged)
{
    if (isSwitchedOff(store_.path()))
        return std::nullopt;
    Record record;
    record.time = exchange.started.isValid() ? exchange.started : QDateTime::currentDateTime();
    record.program = program_;
    record.user = user_;
    record.host = host_;
    record.port = exchanged.port;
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
    const auto appended = store_.append(record);
    if (appended.ok())
        return appended.value;
    if (!failed_ && onFailure)
        onFailure(appended.error);
    failed_ = true;
    return std::nullopt;
}

} // namespace journal
