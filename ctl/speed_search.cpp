#include "ctl/speed_search.h"

#include "ctl/command_table.h"
#include "ctl/exit_status.h"
#include "ctl/journal_recording.h"
#include "ctl/line_speed.h"
#include "ctl/run_context.h"
#include "ctl/user_text.h"
#include "journal/reading_values.h"
#include "meter/commands.h"

namespace ctl {

SpeedFound findSpeed(RunContext& run, const Port& port, PortSession& s)
{
    for (int rate = kSlowestRate; rate <= kFastestRate; ++rate) {
        const auto clock = meter::readClock(s.link(), {s.choice().com, rate});
        QJsonObject values{{QStringLiteral("speed"), baudOf(rate)}};
        if (clock)
            values.insert(QLatin1String(journal::kClockKey),
                          journal::clockRecordValues(*clock, std::nullopt)
                              .value(QLatin1String(journal::kClockKey)));
        record(run, port, s, commandName(Command::Probe), meter::outcomeOf(clock), values);
        if (clock) {
            run.foundSpeed(port, rate);
            return {rate, *clock, std::nullopt};
        }
        if (exitStatusOf(clock.error().fault) == PortFailed)
            return {kAutoRate, std::nullopt, clock.error()};
    }
    return {};
}

QString noSpeedText()
{
    return UserText::tr("no reply at any speed (%1..%2 baud)")
        .arg(baudOf(kSlowestRate))
        .arg(baudOf(kFastestRate));
}

} // namespace ctl
