#pragma once

#include "shell/settings/settings_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

// `vendrilctl permissions`: shows the three switches of the settings panel, and with the
// panel's login switches them or changes the login, writing the settings file as the panel
// writes it.
namespace ctl {

// Where the command reads what it asks for.
struct UserInput {
    // Whether a user sits at standard input to be asked.
    bool terminal = false;
    // The next line of standard input; `hidden` keeps a terminal from showing it.
    std::function<std::optional<QByteArray>(bool hidden)> readLine;
};

// Standard input, through the platform layer.
UserInput standardUserInput();

// `arguments` follow the word "permissions". Prompts go to err. Returns the exit status:
// 0 done, 1 bad usage or input (nothing asked for could be read), 5 a wrong login, or the
// program holds the settings file.
int runPermissions(const QStringList& arguments, const UserInput& input,
                   shell::RandomSource& random, QTextStream& out, QTextStream& err);

// The command's line and summary in vendrilctl's list of commands.
QString permissionsSummary();

} // namespace ctl
