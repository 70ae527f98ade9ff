#include "journal/record_commands.h"

#include "meter/command_descriptor.h"

#include <QtGlobal>

namespace journal {

QStringList recordCommandNames()
{
    QStringList names;
    for (const meter::CommandDescriptor* command : meter::kMeterCommands)
        names.append(QString::fromLatin1(command->name));
    names.append(QString::fromLatin1(kProbeCommand));
    return names;
}

const char* recordCommandTitle(const QString& name)
{
    for (const meter::CommandDescriptor* command : meter::kMeterCommands)
        if (name == QLatin1String(command->name))
            return command->title;
    if (name == QLatin1String(kProbeCommand))
        return QT_TRANSLATE_NOOP("vendril_journal", "search for the line speed");
    return nullptr;
}

} // namespace journal
