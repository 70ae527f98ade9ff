#pragma once

#include <QStringList>

// The commands a record can name: every meter command, and vendrilctl's probe, which keeps each
// line speed it tried. The journal window's filter and `vendrilctl journal --command` offer
// these.
namespace journal {

inline constexpr char kProbeCommand[] = "probe";

QStringList recordCommandNames();
// What the journal window calls a command of recordCommandNames(), untranslated
// (QCoreApplication::translate("vendril_journal", ...)); none for a name that is none.
const char* recordCommandTitle(const QString& name);

} // namespace journal
