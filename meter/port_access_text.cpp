/*
 * Builds the operator's messages for a held or forbidden port, leaving out the holder or the group
 * when its string is empty.
 */
#include "meter/port_access_text.h"

namespace meter {

QString busyPortText(const QString& holder)
{
    const QString busy = QStringLiteral("порт занят другой программой");
    return holder.isEmpty() ? busy : QStringLiteral("%1: %2").arg(busy, holder);
}

QString forbiddenDeviceText(const QString& groupToJoin)
{
    const QString forbidden = QStringLiteral("нет прав на устройство");
    if (groupToJoin.isEmpty())
        return forbidden;
    // Both %2 marks take the group; the two-argument arg() fills them in one pass.
    return QStringLiteral("%1; оно принадлежит группе %2: вступите в неё (sudo usermod -aG %2 "
                          "$USER) и войдите в систему заново")
        .arg(forbidden, groupToJoin);
}

} // namespace meter
