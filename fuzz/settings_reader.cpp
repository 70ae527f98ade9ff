// The settings file as the main window reads it at load, then written back as a settings
// change does: any bytes may stand in prjsys.txt.
#include "shell/settings/settings_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    shell::Scrambler scrambler;
    scrambler.rgb1 = 40;
    scrambler.rgb2 = 200;
    scrambler.rgb3 = 255;
    scrambler.rgb4 = 31;
    const shell::Settings settings = shell::parseSettings(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), scrambler);
    shell::rewrittenFileBytes(settings, scrambler);
    return 0;
}
