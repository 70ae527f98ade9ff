#include "journal/record_commands.h"

#include "meter/command_descriptor.h"

namespace journal {

QStringList recordCommandNames()
{
    QStringList names;
    for (const meter::CommandDescriptor* command : meter::kMeterCommands)
        names.append(QString::fromLatin1(command->name));
    names.append(QString::fromLatin1(kProbeCommand));
    return names;
}

} // namespace journal
