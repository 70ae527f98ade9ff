#include "shell/settings/login_check.h"

#include <algorithm>

namespace shell {

namespace {

// The settings file keeps its text single-byte; the typed text is compared with it as
// characters, so a character the file cannot hold never matches.
QString storedText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace

LoginResult checkLogin(const Settings& settings, const QString& userName, const QString& password)
{
    QString expectedUser = storedText(settings.UserName);
    QString expectedPassword = storedText(settings.Password);
    if (expectedUser.isEmpty()) {
        expectedUser = QString::fromLatin1(kDefaultUserName);
        expectedPassword = QString::fromLatin1(kDefaultPassword);
    }
    if (userName != expectedUser)
        return LoginResult::WrongUserName;
    if (password != expectedPassword)
        return LoginResult::WrongPassword;
    return LoginResult::Accepted;
}

CredentialFault credentialFault(const QString& text)
{
    if (text.isEmpty())
        return CredentialFault::Empty;
    if (text.size() > kMaxCredentialLength)
        return CredentialFault::TooLong;
    const bool printable = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    });
    return printable ? CredentialFault::None : CredentialFault::NotPrintable;
}

} // namespace shell
