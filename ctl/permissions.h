#pragma once

#include "shell/settings/settings_file.h"

#include <QString>

#include <optional>

// What the GUI's settings file allows and which port it chose, read the way the main window
// reads it but never created or rewritten: only `vendrilctl permissions`, with the panel's
// login, changes the switches.
namespace ctl {

class SettingsView {
public:
    // Reads the file of the layout start-up would choose.
    static SettingsView load();

    // The port the main window would start with: the file's, or the reader's default when the
    // file cannot be read or names no port 1..4.
    int port() const;

    // Empty when the header field (a shell::HeaderField flag) is on; otherwise why the command
    // may not run, naming the panel's switch and the name `vendrilctl permissions` gives it.
    // A file that cannot be read allows nothing.
    QString refusal(int field, const QString& switchName, const QString& commandLineName) const;

private:
    QString path_;
    std::optional<shell::Settings> settings_;
};

} // namespace ctl
