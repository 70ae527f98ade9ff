#pragma once

#include <QByteArray>

#include <optional>

// Reading what the user types at the terminal that standard input comes from.
namespace platform {

// Whether standard input is a terminal, where a user can be asked; in a pipe or a file, nobody
// answers a question.
bool standardInputIsTerminal();

// One line of standard input without its line end (LF or CR LF); nothing when the input ends
// before a line does. With `hidden` a terminal does not show what is typed (a password), and
// shows it again before this returns, also when the input ends.
std::optional<QByteArray> readInputLine(bool hidden);

} // namespace platform
