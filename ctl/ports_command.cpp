#include "ctl/ports_command.h"

#include "ctl/exit_status.h"
#include "platform/platform_paths.h"
#include "platform/serial_links.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPortInfo>

#include <vector>

namespace ctl {

namespace {

// One line of the listing: a COM link or a serial device.
struct PortEntry {
    QString kind; // "com" or "device"
    QString name; // "COM2", or the device's name such as "ttyUSB0"
    QString device;
    bool exists = true;
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString vidPid; // "0403:6001", empty when the device has none
    QString byId;
};

QString hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

std::vector<PortEntry> portEntries()
{
    std::vector<PortEntry> entries;
    for (const platform::ComLink& link : platform::comLinks()) {
        PortEntry entry;
        entry.kind = QStringLiteral("com");
        entry.name = QStringLiteral("COM%1").arg(link.number);
        entry.device = link.target;
        entry.exists = link.exists;
        entries.push_back(entry);
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortEntry entry;
        entry.kind = QStringLiteral("device");
        entry.name = info.portName();
        entry.device = info.systemLocation();
        entry.description = info.description();
        entry.manufacturer = info.manufacturer();
        entry.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            entry.vidPid =
                hex4(info.vendorIdentifier()) + QLatin1Char(':') + hex4(info.productIdentifier());
        entry.byId = platform::serialByIdName(info.systemLocation());
        entries.push_back(entry);
    }
    return entries;
}

QString text(const std::vector<PortEntry>& entries)
{
    QString links = QStringLiteral("COM links (%1):\n").arg(platform::dosDevicesFolder());
    QString devices = QStringLiteral("Serial devices:\n");
    bool anyLink = false;
    bool anyDevice = false;
    for (const PortEntry& e : entries) {
        if (e.kind == QLatin1String("com")) {
            anyLink = true;
            links +=
                QStringLiteral("  %1 -> %2%3\n")
                    .arg(e.name, e.device, e.exists ? QString() : QStringLiteral(" (missing)"));
            continue;
        }
        anyDevice = true;
        QStringList facts;
        for (const QString& fact : {e.description, e.manufacturer})
            if (!fact.isEmpty())
                facts.append(fact);
        if (!e.serialNumber.isEmpty())
            facts.append(QStringLiteral("serial ") + e.serialNumber);
        if (!e.vidPid.isEmpty())
            facts.append(e.vidPid);
        if (!e.byId.isEmpty())
            facts.append(e.byId);
        devices += QStringLiteral("  %1").arg(e.device) +
                   (facts.isEmpty() ? QString()
                                    : QStringLiteral("  ") + facts.join(QStringLiteral(", "))) +
                   QLatin1Char('\n');
    }
    if (!anyLink)
        links += QStringLiteral("  none\n");
    if (!anyDevice)
        devices += QStringLiteral("  none\n");
    return links + devices;
}

QJsonObject record(const PortEntry& e)
{
    QJsonObject record{{QStringLiteral("kind"), e.kind},
                       {QStringLiteral("name"), e.name},
                       {QStringLiteral("device"), e.device},
                       {QStringLiteral("exists"), e.exists}};
    if (e.kind == QLatin1String("device")) {
        record.insert(QStringLiteral("description"), e.description);
        record.insert(QStringLiteral("manufacturer"), e.manufacturer);
        record.insert(QStringLiteral("serial_number"), e.serialNumber);
        record.insert(QStringLiteral("vid_pid"), e.vidPid);
        record.insert(QStringLiteral("by_id"), e.byId);
    }
    return record;
}

QString csvField(QString text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString csv(const std::vector<PortEntry>& entries)
{
    QString text = QStringLiteral(
        "kind,name,device,exists,description,manufacturer,serial_number,vid_pid,by_id\n");
    for (const PortEntry& e : entries) {
        QStringList fields{e.kind,         e.name,
                           e.device,       e.exists ? QStringLiteral("yes") : QStringLiteral("no"),
                           e.description,  e.manufacturer,
                           e.serialNumber, e.vidPid,
                           e.byId};
        for (QString& field : fields)
            field = csvField(field);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

int listPorts(Format format, QTextStream& out)
{
    const std::vector<PortEntry> entries = portEntries();
    switch (format) {
    case Format::Text:
        out << text(entries);
        break;
    case Format::Json: {
        QJsonArray records;
        for (const PortEntry& entry : entries)
            records.append(record(entry));
        out << QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Indented));
        break;
    }
    case Format::Jsonl:
        for (const PortEntry& entry : entries)
            out << QString::fromUtf8(QJsonDocument(record(entry)).toJson(QJsonDocument::Compact))
                << '\n';
        break;
    case Format::Csv:
        out << csv(entries);
        break;
    }
    return Done;
}

} // namespace ctl
