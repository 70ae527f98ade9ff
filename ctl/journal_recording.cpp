#include "ctl/journal_recording.h"

#include "ctl/port_fleet.h"
#include "ctl/run_context.h"
#include "ctl/schedule_input.h"
#include "ctl/user_text.h"
#include "journal/reading_keys.h"
#include "tariff/day_schedule.h"

#include <QJsonArray>

#include <algorithm>

namespace ctl {

JournalRecording::JournalRecording(QTextStream& err, JournalMode mode, bool rounds)
    : keeper_(QStringLiteral("vendrilctl")), mode_(mode)
{
    // A record printed has been reported: a power cut after the printing must not take it back.
    keeper_.setDurable(mode == JournalMode::Required || rounds);
    keeper_.onFailure = [&err](const QString& reason) {
        // Ports whose exchanges run past a round of --every may be saying their failures.
        const std::lock_guard guard(outputLock());
        err << "vendrilctl: "
            << UserText::tr("warning: the operation journal was not written%1; nothing records "
                            "this run's exchanges (--journal required refuses a write that "
                            "cannot be recorded)")
                   .arg(systemReason(QStringLiteral(" (") + reason + QLatin1Char(')'), {}))
            << '\n';
    };
    keeper_.onMovedAside = [&err](const QString& keptAs) {
        err << "vendrilctl: "
            << UserText::tr("warning: the operation journal was damaged: it is kept as %1 (what "
                            "can still be read of it: vendrilctl journal --file %1) and a new one "
                            "is started")
                   .arg(keptAs)
            << '\n';
    };
}

QString JournalRecording::reserve(const std::vector<Port>& ports, const QString& command,
                                  const QJsonObject& values)
{
    std::vector<journal::Exchanged> planned;
    for (const Port& port : ports)
        planned.push_back({port.name,
                           recordHead(port).device,
                           command,
                           meter::Outcome::Pending,
                           values,
                           {},
                           port.meter});
    const auto reserved = keeper_.reserve(planned);
    if (!reserved.ok())
        return reserved.error;
    for (std::size_t i = 0; i < ports.size(); ++i)
        reserved_[ports[i].index] = reserved.value->at(i);
    return {};
}

std::optional<qint64> JournalRecording::keep(const Port& port, PortSession& session,
                                             const QString& command, meter::Outcome outcome,
                                             const QJsonObject& values,
                                             std::optional<qint64> verifies, bool completesReserved)
{
    const std::lock_guard guard(lock_);
    Held held{session.capture().take(),
              {port.name, port.device, command, outcome, values, std::nullopt, port.meter},
              port.index,
              kept_,
              verifies,
              std::nullopt};
    if (completesReserved && reserved_.contains(port.index))
        held.reserved = reserved_[port.index];
    held_.push_back(std::move(held));
    return kept_++;
}

void JournalRecording::addValues(qint64 number, const QJsonObject& values)
{
    const std::lock_guard guard(lock_);
    for (Held& h : held_)
        if (h.number == number)
            for (auto it = values.begin(); it != values.end(); ++it)
                h.exchanged.values.insert(it.key(), it.value());
}

void JournalRecording::write()
{
    std::vector<Held> held;
    {
        const std::lock_guard guard(lock_);
        held.swap(held_);
    }
    // A port's exchanges keep their order, so a read-back follows its write.
    std::stable_sort(held.begin(), held.end(),
                     [](const Held& a, const Held& b) { return a.port < b.port; });
    if (mode_ == JournalMode::BestEffort &&
        std::none_of(held.begin(), held.end(), [](const Held& h) { return h.verifies; })) {
        keepTogether(held);
        return;
    }
    for (Held& h : held) {
        if (h.verifies && written_.contains(*h.verifies))
            h.exchanged.verifies = written_[*h.verifies];
        if (mode_ == JournalMode::BestEffort) {
            written_[h.number] = keeper_.keep(h.exchange, h.exchanged);
            continue;
        }
        // Every record of a demanded write counts; a failure stays with its port, whose
        // output says it.
        QString failed;
        if (h.reserved) {
            failed = keeper_.complete(*h.reserved, h.exchange, h.exchanged);
            // The pending record stays, and what verifies the write points at it.
            written_[h.number] = h.reserved;
        } else {
            const auto appended = keeper_.append(h.exchange, h.exchanged);
            failed = appended.ok()              ? QString()
                     : appended.error.isEmpty() ? QStringLiteral("the journal is switched off")
                                                : appended.error;
            written_[h.number] = appended.value;
        }
        if (!failed.isEmpty() && !notKept_.contains(h.port))
            notKept_[h.port] = failed;
    }
}

// A round's readings are one commit: one flush of the disk however many ports it asked.
void JournalRecording::keepTogether(const std::vector<Held>& held)
{
    if (held.empty())
        return;
    std::vector<journal::Keeper::Kept> exchanges;
    exchanges.reserve(held.size());
    for (const Held& h : held)
        exchanges.emplace_back(h.exchange, h.exchanged);
    const auto numbers = keeper_.keep(exchanges);
    for (std::size_t i = 0; i < held.size(); ++i)
        written_[held[i].number] = numbers ? std::optional<qint64>(numbers->at(i)) : std::nullopt;
}

QString JournalRecording::notKept(std::size_t port) const
{
    const auto found = notKept_.find(port);
    return found == notKept_.end() ? QString() : found->second;
}

std::optional<qint64> record(RunContext& run, const Port& port, PortSession& session,
                             const QString& command, meter::Outcome outcome,
                             const QJsonObject& values, std::optional<qint64> verifies,
                             bool completesReserved)
{
    if (!run.journal)
        return std::nullopt;
    return run.journal->keep(port, session, command, outcome, values, verifies, completesReserved);
}

QJsonObject scheduleValues(const tariff::ScheduleRecord& schedule)
{
    QJsonArray times;
    for (const tariff::SwitchingTime& time : schedule.times)
        times.append(tariff::switchingTimeText(time));
    QJsonArray week;
    for (int d = 0; d < 7; ++d)
        week.append(tariff::decodeDayByte(schedule.days[recordDayOf(d)]).text());
    return {{QLatin1String(journal::kTimesKey), times}, {QLatin1String(journal::kWeekKey), week}};
}

} // namespace ctl
