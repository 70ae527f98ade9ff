#pragma once

#include "shell/settings/settings_file.h"

#include <QString>

// The settings panel's login, without a window: the panel and vendrilctl ask this one check.
namespace shell {

enum class LoginResult { Accepted, WrongUserName, WrongPassword };

// Compares the typed credentials, letter case included, with those of the settings file. An
// empty stored user name stands for the default credentials, so empty boxes never unlock.
LoginResult checkLogin(const Settings& settings, const QString& userName, const QString& password);

// Why text cannot serve as a login name or password, or None when it can. The file keeps
// single-byte text on lines of its own, so only printable ASCII is taken: scrambled, it never
// holds a line end, and the login window can type every character of it.
enum class CredentialFault { None, Empty, TooLong, NotPrintable };
CredentialFault credentialFault(const QString& text);

// The longest login name or password the file takes: long enough for any real one and short
// enough to keep the file a few lines.
inline constexpr qsizetype kMaxCredentialLength = 64;

} // namespace shell
