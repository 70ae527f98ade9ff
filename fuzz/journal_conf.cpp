// journal.conf, the file naming the central store, as vendrilctl and the window read it: any
// bytes may stand there. What it accepts becomes a connection string in which each value is one
// quoted setting, whatever its bytes.
#include "journal/central/connection_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = journal::central::parseSettings(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const auto* settings = std::get_if<journal::central::ConnectionSettings>(&parsed);
    if (!settings)
        return 0;
    const QString text = journal::central::connectionString(*settings);
    // Outside the quotes only the names, "=" and the spaces between settings.
    qsizetype settingsSeen = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted && c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('='))
            ++settingsSeen;
    }
    if (quoted || settingsSeen != qsizetype(settings->values.size()))
        std::abort();
    return 0;
}
