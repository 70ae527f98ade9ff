#include "ctl/openmetrics_output.h"

#include "journal/reading_values.h"

#include <utility>

namespace ctl {

namespace {

enum class MetricType { Counter, Gauge };

struct Family {
    const char* name;
    MetricType type;
    // A suffix of the name; empty for a count of nothing.
    const char* unit;
    const char* help;
};

constexpr Family kUp{"vendril_up", MetricType::Gauge, "",
                     "Whether the meter answered: 1, or 0 when it did not (vendrilctl's records "
                     "and the operation journal say why)."};
constexpr Family kTariffEnergy{"vendril_energy_kwh", MetricType::Counter, "kwh",
                               "Energy counted by a tariff register of the meter, in kWh."};
// Apart from the tariffs' family: summed with them it would count the energy twice.
constexpr Family kTotalEnergy{"vendril_energy_all_tariffs_kwh", MetricType::Counter, "kwh",
                              "Energy counted by the meter's total register, all tariffs "
                              "together, in kWh."};
constexpr Family kDrift{"vendril_clock_drift_seconds", MetricType::Gauge, "seconds",
                        "The meter's clock minus this machine's, in whole seconds."};

const char* typeName(MetricType type)
{
    switch (type) {
    case MetricType::Counter:
        return "counter";
    case MetricType::Gauge:
        return "gauge";
    }
    return "";
}

QString familyHead(const Family& family)
{
    const QString name = QLatin1String(family.name);
    QString head = QStringLiteral("# HELP %1 %2\n# TYPE %1 %3\n")
                       .arg(name, QLatin1String(family.help), QLatin1String(typeName(family.type)));
    if (*family.unit)
        head += QStringLiteral("# UNIT %1 %2\n").arg(name, QLatin1String(family.unit));
    return head;
}

using Labels = std::vector<std::pair<const char*, QString>>;

// A counter's sample is named by its family with _total.
QString sample(const Family& family, const RecordHead& head, const QString& value,
               const Labels& more = {})
{
    Labels labels{{"port", head.port}, {"meter", head.meter}};
    labels.insert(labels.end(), more.begin(), more.end());
    QStringList pairs;
    for (const auto& [name, text] : labels)
        pairs.append(QStringLiteral("%1=\"%2\"").arg(QLatin1String(name), labelValue(text)));
    return QLatin1String(family.name) +
           (family.type == MetricType::Counter ? QStringLiteral("_total") : QString()) +
           QLatin1Char('{') + pairs.join(QLatin1Char(',')) + QStringLiteral("} ") + value +
           QLatin1Char('\n');
}

template <class Reading> QString upFamily(const std::vector<Reading>& readings)
{
    QString text = familyHead(kUp);
    for (const Reading& reading : readings)
        text += sample(kUp, reading.head,
                       reading.head.error ? QStringLiteral("0") : QStringLiteral("1"));
    return text;
}

QString kwhValue(const QString& registerText)
{
    return QString::number(journal::kwh(registerText), 'f', 2);
}

const QString kEnd = QStringLiteral("# EOF\n");

} // namespace

QString labelValue(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"'))
            escaped += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else
            escaped += c;
    }
    return escaped;
}

QString currentMetrics(const std::vector<CurrentReading>& readings)
{
    QString tariffs = familyHead(kTariffEnergy);
    QString total = familyHead(kTotalEnergy);
    for (const CurrentReading& reading : readings) {
        if (!reading.data)
            continue;
        const auto texts = journal::registerTexts(*reading.data);
        total += sample(kTotalEnergy, reading.head, kwhValue(texts[0]));
        for (std::size_t i = 1; i < texts.size(); ++i)
            tariffs += sample(kTariffEnergy, reading.head, kwhValue(texts[i]),
                              {{"tariff", QLatin1String(journal::kRegisterKeys[i])}});
    }
    return upFamily(readings) + tariffs + total + kEnd;
}

QString clockMetrics(const std::vector<ClockReading>& readings)
{
    QString drift = familyHead(kDrift);
    for (const ClockReading& reading : readings)
        if (reading.driftSeconds)
            drift += sample(kDrift, reading.head, QString::number(*reading.driftSeconds));
    return upFamily(readings) + drift + kEnd;
}

} // namespace ctl
