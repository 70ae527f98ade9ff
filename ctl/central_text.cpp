#include "ctl/central_text.h"

#include "ctl/user_text.h"
#include "platform/file_kind.h"

#include <QFile>
#include <QStringList>

#include <array>

namespace ctl {

namespace {

using journal::central::CentralFault;
using journal::central::SettingsFault;

constexpr std::array<CentralFaultText, 13> kTexts{{
    {CentralFault::NotConfigured,
     QT_TRANSLATE_NOOP("vendrilctl", "no central store is named: %1 does not exist"), BadInput},
    {CentralFault::BadSettings, QT_TRANSLATE_NOOP("vendrilctl", "%1 is refused"), BadInput},
    {CentralFault::Unreachable,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store cannot be reached"), CentralFailed},
    {CentralFault::LoginRefused,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store refuses the login (the password comes "
                                     "from ~/.pgpass or the service file)"),
     CentralFailed},
    {CentralFault::Interrupted,
     QT_TRANSLATE_NOOP("vendrilctl", "the connection to the central store broke off; the next "
                                     "push goes on after the last batch it took"),
     CentralFailed},
    {CentralFault::ServerFull,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store's server has no room for the records"),
     CentralFailed},
    {CentralFault::RecordRefused,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store refuses a record; nothing of its batch "
                                     "was stored"),
     CentralFailed},
    {CentralFault::NotPermitted,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store's user lacks a right the work needs"),
     CentralFailed},
    {CentralFault::NotInitialised,
     QT_TRANSLATE_NOOP("vendrilctl", "the database holds no central store yet (vendrilctl "
                                     "journal central --init, or --print-sql for its DBA)"),
     CentralFailed},
    {CentralFault::NewerSchema,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store was made by a newer program; nothing "
                                     "is written"),
     CentralFailed},
    {CentralFault::OlderSchema,
     QT_TRANSLATE_NOOP("vendrilctl", "the central store is of an older schema: vendrilctl "
                                     "journal central --init migrates it"),
     CentralFailed},
    {CentralFault::LocalJournal,
     QT_TRANSLATE_NOOP("vendrilctl", "the local journal cannot be read or written"), CentralFailed},
    {CentralFault::Failed, QT_TRANSLATE_NOOP("vendrilctl", "the central store failed"),
     CentralFailed},
}};

constexpr bool inFaultOrder()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (kTexts[i].fault != static_cast<CentralFault>(i))
            return false;
    return kTexts.size() == journal::central::kCentralFaults.size();
}
static_assert(inFaultOrder(), "every fault once, in order");

QString settingsFaultText(const journal::central::SettingsError& error)
{
    switch (error.fault) {
    case SettingsFault::NotNameValue:
        return UserText::tr("the line is not «name = value»");
    case SettingsFault::UnknownName:
        return UserText::tr("unknown setting «%1» (the settings are: %2)")
            .arg(error.name, QStringList(journal::central::settingNames().begin(),
                                         journal::central::settingNames().end())
                                 .join(QStringLiteral(", ")));
    case SettingsFault::Password:
        return UserText::tr("«%1» does not belong here: the password comes from ~/.pgpass or "
                            "the service file")
            .arg(error.name);
    case SettingsFault::Repeated:
        return UserText::tr("«%1» is given twice").arg(error.name);
    case SettingsFault::BadValue:
        return UserText::tr("«%1»: a value is text without control characters or «;»")
            .arg(error.name);
    case SettingsFault::BadPort:
        return UserText::tr("«%1»: the port is a number of 1..65535").arg(error.name);
    case SettingsFault::BadSslMode:
        return UserText::tr("«%1»: the modes are disable, allow, prefer, require, verify-ca and "
                            "verify-full")
            .arg(error.name);
    case SettingsFault::NoDestination:
        return UserText::tr("it names neither a host nor a service");
    case SettingsFault::NotText:
        return UserText::tr("it is not UTF-8 text of at most 64 KiB");
    }
    return {};
}

} // namespace

const CentralFaultText& centralFaultText(CentralFault fault)
{
    return kTexts[static_cast<std::size_t>(fault)];
}

QString centralFailureText(const journal::central::Failure& failure)
{
    const QString words = UserText::tr(centralFaultText(failure.fault).text);
    const QString reason =
        failure.reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure.reason);
    return journal::central::faultCode(failure.fault) + QStringLiteral(": ") + words +
           systemReason(reason, {});
}

std::optional<journal::central::ConnectionSettings> loadCentralSettings(QTextStream& err,
                                                                        ExitStatus& status)
{
    const QString path = journal::central::settingsPath();
    // `subject` stands for the file, or its line: "journal.conf:3".
    const auto refuse = [&](CentralFault fault, const QString& subject, const QString& detail) {
        err << "vendrilctl: journal: " << journal::central::faultCode(fault) << ": "
            << UserText::tr(centralFaultText(fault).text).arg(subject) << detail << '\n';
        status = centralFaultText(fault).status;
        return std::nullopt;
    };
    // A FIFO would block the run, and a device is nobody's settings.
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty())
        return refuse(CentralFault::BadSettings, path, QStringLiteral(": ") + refusal);
    if (platform::fileKind(path) == platform::FileKind::Missing)
        return refuse(CentralFault::NotConfigured, path, {});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(CentralFault::BadSettings, path,
                      systemReason(QStringLiteral(": ") + file.errorString(), {}));
    // One byte past the largest file it takes, so that a larger one is refused, not cut.
    const auto parsed = journal::central::parseSettings(file.read(64 * 1024 + 1));
    if (const auto* error = std::get_if<journal::central::SettingsError>(&parsed))
        return refuse(CentralFault::BadSettings,
                      error->line > 0 ? QStringLiteral("%1:%2").arg(path).arg(error->line) : path,
                      QStringLiteral(": ") + settingsFaultText(*error));
    return std::get<journal::central::ConnectionSettings>(parsed);
}

} // namespace ctl
