#include "ctl/help_text.h"

#include "ctl/exit_status.h"
#include "ctl/journal_command.h"
#include "ctl/options.h"
#include "ctl/parser_fault.h"
#include "ctl/permissions_command.h"
#include "ctl/user_text.h"

namespace ctl {

namespace {

const char* const kDescription = QT_TRANSLATE_NOOP(
    "vendrilctl", "Reads, sets and checks an electricity meter over a serial line, with the "
                  "codecs and the link of the Vendril program, and without a display.");

QString usageLine(const CommandEntry& info)
{
    QString line =
        QStringLiteral("vendrilctl %1 ").arg(QLatin1String(info.name)) + UserText::tr("[options]");
    if (*info.arguments)
        line += QLatin1Char(' ') + QString::fromUtf8(info.arguments);
    return line;
}

// The help row, with the meter command's code where it names it.
QString summary(const CommandEntry& info)
{
    QString text = UserText::tr(info.summary);
    if (info.meter)
        text = text.arg(QStringLiteral("0x") +
                        QString::number(info.meter->code, 16).toUpper().rightJustified(2, u'0'));
    return text;
}

// The command's rows in the list of commands; a command with a parser of its own writes them.
QString commandRows(const CommandEntry& info)
{
    switch (info.command) {
    case Command::Permissions:
        return permissionsSummary();
    case Command::Journal:
        return journalUsage();
    case Command::Read:
    case Command::Clock:
    case Command::SetClock:
    case Command::Summer:
    case Command::Clear:
    case Command::WriteSchedule:
    case Command::Probe:
    case Command::Ports:
        break;
    }
    return QStringLiteral("  %1\n").arg(usageLine(info)) + wrapped(summary(info), 6);
}

// Whether `info` can end with `status`: a reading never finds a difference and is never
// refused; only a guarded write is refused; a command that talks to no meter opens no port.
bool canReturn(const CommandEntry* info, ExitStatus status)
{
    if (!info)
        return true;
    switch (status) {
    case Differs:
    case JournalRefused:
    case JournalIncomplete:
        return info->kind == CommandKind::Writing;
    case NotPermitted:
        return info->guard.field >= 0;
    case PortFailed:
    case NoReply:
        return info->meter != nullptr;
    case CentralFailed:
        return info->command == Command::Journal;
    case Done:
    case BadInput:
        return true;
    }
    return true;
}

// The exit codes of one command, or of all of them without one.
QString exitStatusHelp(const CommandEntry* info = nullptr)
{
    QString text = UserText::tr("Exit status:") + QLatin1Char('\n');
    for (const ExitStatusText& exit : kExitStatuses)
        if (canReturn(info, exit.status))
            text += QStringLiteral("  %1  %2\n").arg(exit.status).arg(UserText::tr(exit.meaning));
    return text +
           UserText::tr("With several ports the run goes on past a failing one and exits "
                        "with the worst status.") +
           QLatin1Char('\n');
}

} // namespace

QString wrapped(const QString& text, int indent)
{
    constexpr int kWidth = 80;
    QString result;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
            result += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return result + QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
}

QString topHelp()
{
    QCommandLineParser parser;
    Options o;
    addCommonOptions(parser, o);
    parser.addOption(o.version);
    QString text = UserText::tr("Usage: %1")
                       .arg(QStringLiteral("vendrilctl COMMAND ") + UserText::tr("[options]")) +
                   QLatin1Char('\n') + wrapped(UserText::tr(kDescription), 0) + QLatin1Char('\n') +
                   UserText::tr("Commands:") + QLatin1Char('\n');
    for (const CommandEntry& info : commandTable())
        text += commandRows(info);
    text += QLatin1Char('\n') +
            UserText::tr("Run \"%1\" for the options of a command.")
                .arg(QStringLiteral("vendrilctl COMMAND --help")) +
            QStringLiteral("\n\n");
    text += optionList(parser) + QLatin1Char('\n') + exitStatusHelp();
    return text;
}

QString commandHelp(const CommandEntry& info, const QCommandLineParser& parser)
{
    return UserText::tr("Usage: %1").arg(usageLine(info)) + QLatin1Char('\n') +
           wrapped(summary(info), 0) + QLatin1Char('\n') + optionList(parser) + QLatin1Char('\n') +
           exitStatusHelp(&info);
}
} // namespace ctl
