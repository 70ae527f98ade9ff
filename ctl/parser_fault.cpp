#include "ctl/parser_fault.h"

#include "ctl/user_text.h"

#include <QRegularExpression>

namespace ctl {

namespace {

QString dashed(const QString& name)
{
    return (name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name;
}

} // namespace

QString parserFault(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty())
        return UserText::tr("unknown option «%1»").arg(dashed(parser.unknownOptionNames().first()));
    // The option's name as the user wrote it, from the two texts Qt has for a value fault.
    const QString qtText = parser.errorText();
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.+)'\\.$"));
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.+)'\\.$"));
    if (const auto match = missing.match(qtText); match.hasMatch())
        return UserText::tr("%1 needs a value").arg(match.captured(1));
    if (const auto match = unexpected.match(qtText); match.hasMatch())
        return UserText::tr("%1 takes no value").arg(match.captured(1));
    return qtText;
}

QString optionList(const QCommandLineParser& parser)
{
    const QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral("Options:\n"));
    if (options < 0)
        return {};
    // Qt heads its lists in English whatever the run's language.
    QString list = UserText::tr("Options:") + text.mid(options + qsizetype(sizeof "Options:") - 1);
    return list.replace(QStringLiteral("\nArguments:\n"),
                        QLatin1Char('\n') + UserText::tr("Arguments:") + QLatin1Char('\n'));
}

} // namespace ctl
