#pragma once

#include <QString>

#include <optional>
#include <variant>

// vendrilctl's configuration file, dataRoot()/vendrilctl.conf beside the journal: lines of
// "name = value", blank lines and lines starting with "#" aside. It holds what a site wants of
// every run, so that a script cannot forget it; an option on the command line wins over it. A
// name or value it does not know is an error rather than a line passed over: a demand misspelt
// must not go unheard.
namespace ctl {

// How a write's record is kept. BestEffort: after the exchange, and one line on standard error
// when it cannot be, the write going on as if there were no journal. Required: a pending record
// committed to the disk before anything is sent, the write refused when it cannot be, and the
// record completed after the exchange.
enum class JournalMode { BestEffort, Required };

struct Configuration {
    std::optional<JournalMode> journal;
};

QString configurationPath();

// The file's settings (none for a missing file), or what is wrong with it.
std::variant<Configuration, QString> loadConfiguration(const QString& path = configurationPath());

// "best-effort" or "required", in any letter case.
std::optional<JournalMode> journalModeOf(const QString& text);

} // namespace ctl
