#pragma once

#include "platform/platform_paths.h"
#include "sim/simulator.h"

#include <QDir>
#include <QString>

#include <memory>
#include <string>

namespace sim::testing {

// The link that the program opens as COMn, under the data root in force.
inline QString comPath(int n)
{
    return platform::dosDevicesFolder() + QStringLiteral("/com%1").arg(n);
}

// Starts a simulated meter on a pseudo-terminal that the program reaches as COMn, under the
// data root in force (tests point it at a folder of their own). Null, with *error set, when
// it does not start.
inline std::unique_ptr<Simulator> startOnCom(int n, Options options, std::string* error)
{
    if (!QDir().mkpath(platform::dosDevicesFolder())) {
        *error = "cannot make " + platform::dosDevicesFolder().toStdString();
        return nullptr;
    }
    options.linkPath = comPath(n).toStdString();
    auto simulator = std::make_unique<Simulator>(options);
    if (!simulator->start(error))
        return nullptr;
    return simulator;
}

} // namespace sim::testing
