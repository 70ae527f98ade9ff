#include "shell/login_check.h"

#include <algorithm>

namespace shell {

namespace {

// A login long enough for any real one and short enough to keep the file a few lines.
constexpr qsizetype kMaxCredentialLength = 64;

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

QString credentialFault(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("it is empty");
    if (text.size() > kMaxCredentialLength)
        return QStringLiteral("it is longer than %1 characters").arg(kMaxCredentialLength);
    const bool printable = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    });
    if (!printable)
        return QStringLiteral("it may hold only printable ASCII characters (letters, digits, "
                              "punctuation and spaces)");
    return {};
}

} // namespace shell
