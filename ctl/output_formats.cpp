#include "ctl/output_formats.h"

namespace ctl {

namespace {

constexpr std::array<FormatEntry, 5> kFormats{{{Format::Text, "text"},
                                               {Format::Json, "json"},
                                               {Format::JsonLines, "jsonl"},
                                               {Format::Csv, "csv"},
                                               {Format::OpenMetrics, "openmetrics"}}};

// One entry a format, in the enum's order.
constexpr bool inFormatOrder()
{
    for (std::size_t i = 0; i < kFormats.size(); ++i)
        if (kFormats[i].format != static_cast<Format>(i))
            return false;
    return true;
}
static_assert(inFormatOrder());

} // namespace

const std::array<FormatEntry, 5>& formatTable()
{
    return kFormats;
}

bool printsFormat(Command command, Format format)
{
    switch (format) {
    case Format::Text:
    case Format::Json:
    case Format::JsonLines:
    case Format::Csv:
        return true;
    case Format::OpenMetrics:
        return command == Command::Read || command == Command::Clock;
    }
    return false;
}

QStringList formatNames(Command command)
{
    QStringList names;
    for (const FormatEntry& entry : kFormats)
        if (printsFormat(command, entry.format))
            names.append(QLatin1String(entry.name));
    return names;
}

std::optional<Format> formatOf(const QString& name, Command command)
{
    for (const FormatEntry& entry : kFormats)
        if (printsFormat(command, entry.format) &&
            name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.format;
    return std::nullopt;
}

} // namespace ctl
