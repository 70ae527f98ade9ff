#pragma once

#include "ctl/command_table.h"
#include "ctl/reading_output.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The output formats, one entry each: the name --format takes, and which commands print it. The
// parser, the help's value list and its error words go by this table.
namespace ctl {

struct FormatEntry {
    Format format;
    const char* name;
};

const std::array<FormatEntry, 5>& formatTable();

// Whether the command prints the format: OpenMetrics holds readings as metrics, which only the
// readings of current data and of the clock make.
bool printsFormat(Command command, Format format);

// The names of the formats the command prints, in the table's order.
QStringList formatNames(Command command);
// The format of a name given in any letter case, when the command prints it.
std::optional<Format> formatOf(const QString& name, Command command);

} // namespace ctl
