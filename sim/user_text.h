#pragma once

#include <QCoreApplication>

#include <string>

namespace sim {

// The human text metersim prints, in the run's language: UserText::tr("...") in the code, and
// QT_TRANSLATE_NOOP("metersim", "...") for a text kept in a table and passed to tr() where it
// is shown. Option names and the lines scripts read ("link: ", "pty: ") stay out of it.
struct UserText {
    Q_DECLARE_TR_FUNCTIONS(metersim)
};

// A translated text with its %1, %2, ... filled in from the simulator's plain strings.
template <typename... Parts> std::string filled(const QString& text, const Parts&... parts)
{
    if constexpr (sizeof...(parts) == 0)
        return text.toStdString();
    else
        return text.arg(QString::fromStdString(parts)...).toStdString();
}

} // namespace sim
