#include "host/faceless_classes.h"

#include <QLatin1StringView>

#include <string_view>

namespace host {

namespace {

// Under the names of each library's versions where both are met: 5.0's ComctlLib, 6.0's
// MSComctlLib.
constexpr std::string_view kFaceless[] = {
    "VB.Timer",
    "MSComctlLib.ImageList",
    "ComctlLib.ImageList",
    "MSComDlg.CommonDialog",
    "MSWinsockLib.Winsock",
    "MSCommLib.MSComm",
    "InetCtlsObjects.Inet",
    "SysInfoLib.SysInfo",
    "MSMAPI.MAPISession",
    "MSMAPI.MAPIMessages",
};

} // namespace

bool isFacelessClass(QStringView className)
{
    for (const std::string_view name : kFaceless) {
        if (className.compare(QLatin1StringView(name.data(), qsizetype(name.size())),
                              Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace host
