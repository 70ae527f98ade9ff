#pragma once

#include <QStringList>
#include <QTextStream>

// vendrilctl: the meter from the command line. Reads print to `out` in the chosen format;
// messages, the progress line and a trace to "-" go to `err`. Returns the exit status
// (exit_status.h). Needs a QCoreApplication: the link waits in its event loop.
namespace ctl {

// `arguments` excludes the program name.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace ctl
