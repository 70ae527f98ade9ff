#include "ctl/fleet_ports.h"

#include "ctl/line_speed.h"
#include "platform/platform_paths.h"
#include "platform/serial_links.h"

namespace ctl {

namespace {

const MeterEntry* entryOf(const Port& port, const MeterEntries& meters)
{
    for (const MeterEntry& entry : meters)
        if (entry.port == port.name)
            return &entry;
    const QString device =
        port.device.isEmpty() ? platform::serialDeviceName(port.com) : port.device;
    for (const MeterEntry& entry : meters) {
        const QString entryDevice = entry.port.startsWith(QLatin1Char('/'))
                                        ? entry.port
                                        : platform::serialDeviceName(entry.port.mid(3).toInt());
        if (platform::sameDevice(entryDevice, device))
            return &entry;
    }
    return nullptr;
}

} // namespace

std::vector<Port> fleetPorts(const Request& request, int settingsPort, const MeterEntries& meters,
                             const SpeedMemory& remembered)
{
    std::vector<Port> list;
    const auto add = [&list](const QString& name, int com, const QString& device) {
        Port port;
        port.name = name;
        port.com = com;
        port.device = device;
        port.index = list.size();
        list.push_back(port);
    };
    for (const QString& device : request.devices)
        add(device, 1, device);
    for (const int com : request.coms)
        add(QStringLiteral("COM%1").arg(com), com, {});
    if (list.empty())
        add(QStringLiteral("COM%1").arg(settingsPort), settingsPort, {});
    for (Port& port : list) {
        const MeterEntry* entry = entryOf(port, meters);
        port.meter = request.meters.isEmpty() ? (entry ? entry->meter : QString())
                                              : request.meters.value(qsizetype(port.index));
        int rate = kSlowestRate;
        if (!request.rates.empty())
            rate = request.rates.size() == 1 ? request.rates.front() : request.rates[port.index];
        else if (entry && entry->rate)
            rate = *entry->rate;
        port.autoSpeed = rate == kAutoRate;
        if (port.autoSpeed) {
            const auto known = remembered.find(port.name);
            rate = known == remembered.end() ? kAutoRate : known->second;
        }
        port.rate = rate;
    }
    return list;
}

} // namespace ctl
