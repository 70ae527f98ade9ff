#pragma once

#include "tenbrace/com.h"

#include <QString>

namespace host {

// A result code as regsvr32 shows it: "0x80040111".
inline QString hresultText(tenbrace::HRESULT hr)
{
    return QStringLiteral("0x%1").arg(quint32(hr), 8, 16, QLatin1Char('0'));
}

} // namespace host
