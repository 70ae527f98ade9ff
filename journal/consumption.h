#pragma once

#include "journal/reading_keys.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>

#include <array>
#include <map>
#include <optional>
#include <vector>

// The energy a meter took in each day, week or month, worked out from the readings of its
// registers that a journal holds: the local journal or any other store that can give the same
// readings in the same order.
//
// The reading that stands at a period's start is the first reading at or after it, and the one at
// its end is the first reading at or after the next period's start (the last reading of the period
// where none came after it yet). So each step from one reading to the next counts in the period
// its first reading lies in, no energy is counted twice or lost between periods, and nothing is
// interpolated: the rows give the times of the readings used. A step in which any register falls
// (the meter cleared, or replaced) is left out and flags its period: a fall is never negative
// energy.
namespace journal {

enum class PeriodKind { Day, Week, Month };

// The registers in kWh, in kRegisterKeys' order.
using RegisterValues = std::array<double, kRegisterKeys.size()>;

// A reading of a meter's registers. An empty meter is one nobody numbered: such readings are
// taken together by port.
struct MeterReading {
    QString meter;
    QString port;
    QDateTime time;
    RegisterValues kwh{};
};

// One period of the user's local time: [start, end). Days start at midnight, weeks on Monday,
// months on the first.
struct Period {
    QDateTime start;
    QDateTime end;
};

Period periodAt(const QDateTime& time, PeriodKind kind, const QTimeZone& zone);
// "2026-11-02", "2026-W45" (the ISO week), "2026-11".
QString periodName(const Period& period, PeriodKind kind);

// A reading used at one end of a period.
struct EndReading {
    QDateTime time;
    RegisterValues kwh{};
};

// What a meter took in one period.
struct ConsumptionRow {
    QString meter; // empty for readings of no known meter
    QString port;  // the port of the period's last reading
    Period period;
    int readings = 0; // taken within the period
    // The readings at the period's ends; none for a period without readings of its own.
    std::optional<EndReading> from;
    std::optional<EndReading> to;
    // Each register's kWh over the period; none where no step of it could be counted: a period
    // without readings, the last one with a single reading, one whose only steps fell.
    std::optional<RegisterValues> energy;
    bool registerFell = false;
};

// Takes the readings one at a time, those of each meter oldest first (meters may interleave),
// and gives the rows of every period from each meter's first reading to its last.
class ConsumptionCounter {
public:
    ConsumptionCounter(PeriodKind kind, QTimeZone zone);

    void add(const MeterReading& reading);
    // Takes in a counter of later readings: each of its meters' readings is newer than every
    // reading of that meter here. So spans of time counted apart, at once, add up.
    void merge(ConsumptionCounter&& later);

    // The rows of the periods that start within [from, to) (either open where none), ordered by
    // meter, readings of no known meter last by port, then by period.
    std::vector<ConsumptionRow> rows(const std::optional<QDateTime>& from = std::nullopt,
                                     const std::optional<QDateTime>& to = std::nullopt) const;

    // The meters seen, as MeterReading names them (meter, or port where it is empty).
    std::vector<std::pair<QString, QString>> meters() const;

    PeriodKind kind() const { return kind_; }

private:
    // Registers in hundredths of a kWh, as the meter counts them: steps add up exactly.
    using Hundredths = std::array<qint64, kRegisterKeys.size()>;
    struct Point {
        qint64 ms = 0;
        QDateTime time;
        Hundredths value{};
        QString port;
    };
    struct PeriodPart {
        Period period;
        Point first;
        Point last;
        int readings = 0;
        int countedSteps = 0;
        Hundredths counted{};
        bool fell = false;
    };
    struct Meter {
        QString meter;
        QString port;
        // Keyed by the period's start in UTC milliseconds.
        std::map<qint64, PeriodPart> parts;
        // The period the last reading fell in, for the next one to be placed without a look at
        // the calendar.
        qint64 currentStart = 0;
        qint64 currentEnd = 0;
    };

    void step(PeriodPart& from, const Point& to);
    Meter& meterOf(const QString& meter, const QString& port);

    PeriodKind kind_;
    QTimeZone zone_;
    std::map<std::pair<QString, QString>, Meter> meters_;
    // The last meter taken, as readings of one meter often come in a row.
    std::pair<QString, QString> lastKey_;
    Meter* last_ = nullptr;
};

// The registers of a reading in hundredths of a kWh; none where a value is out of any meter's
// range.
std::optional<std::array<qint64, kRegisterKeys.size()>> hundredthsOf(const RegisterValues& kwh);

} // namespace journal
