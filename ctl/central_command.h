#pragma once

#include "journal/central/central_store.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The central store of a team's journals from the command line: `vendrilctl journal push` sends
// the local journal's records the store has not acknowledged; `vendrilctl journal central`
// prints the store's set-up for the office's DBA or makes it.
namespace ctl {

enum class JournalAction { Push, Central };

struct JournalActionEntry {
    JournalAction action;
    const char* name;
    const char* usage;
    const char* summary; // English: pass it to UserText::tr() to show it
};

const std::vector<JournalActionEntry>& journalActions();

// Runs the action that `arguments` (those after "journal") start with; none where they start
// with none, and the journal's reading options go on.
std::optional<int> runJournalAction(const QStringList& arguments, QTextStream& out,
                                    QTextStream& err);

// The actions' rows in vendrilctl's top help.
QString journalActionsUsage();

} // namespace ctl
