#pragma once

#include "ctl/command_table.h"

#include <QCommandLineParser>
#include <QString>

// vendrilctl's help, in the form help2man reads: a usage line, the description, the options and
// the exit status.
namespace ctl {

// Words filled into lines of at most 80 columns, each indented.
QString wrapped(const QString& text, int indent);

// The help of `vendrilctl --help`: every command's usage and help row, the common options.
QString topHelp();

// The help of `vendrilctl NAME --help`, the options from the command's parser.
QString commandHelp(const CommandEntry& info, const QCommandLineParser& parser);

} // namespace ctl
