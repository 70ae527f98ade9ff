/*
 * Lists the serial lines of the machine in the format asked for. portEntries() gathers the COM
 * links and the system's serial devices into one flat list, links first; text(), record() and
 * csv() each turn entries of that list into output, and listPorts() chooses among them and writes
 * to the stream. An entry's kind decides which of its fields carry something: a link has a target
 * that may be missing, a device has descriptive facts.
 */
#include "ctl/ports_command.h"

#include "ctl/exit_status.h"
#include "ctl/user_text.h"
#include "journal/csv_text.h"
#include "platform/platform_paths.h"
#include "platform/serial_links.h"

#include <QSerialPortInfo>

#include <vector>

namespace ctl {

using journal::JsonFields;
using journal::JsonItems;
using journal::JsonNode;

namespace {

// One line of the listing: a COM link or a serial device.
struct PortEntry {
    // The renderers compare against these exact strings. text() takes whatever is not "com" for a
    // device, while record() adds the device facts only for "device", so a third kind would need
    // both changed.
    QString kind; // "com" or "device"
    QString name; // "COM2", or the device's name such as "ttyUSB0"
    QString device;
    // Set from the link alone; a device keeps the default, since it comes from the system's own
    // list of ports.
    bool exists = true;
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString vidPid; // "0403:6001", empty when the device has none
    QString byId;
};

// Zero-padded to four lower-case digits, so that 0x0403 gives "0403" and not "403".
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
    // Links and devices are not matched up: a device that a COM link points to appears once as the
    // link and once as itself.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortEntry entry;
        entry.kind = QStringLiteral("device");
        entry.name = info.portName();
        entry.device = info.systemLocation();
        entry.description = info.description();
        entry.manufacturer = info.manufacturer();
        entry.serialNumber = info.serialNumber();
        // Both numbers or nothing: a device that reports just one of them keeps vidPid empty, and
        // no half of a pair is printed.
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            entry.vidPid =
                hex4(info.vendorIdentifier()) + QLatin1Char(':') + hex4(info.productIdentifier());
        entry.byId = platform::serialByIdName(info.systemLocation());
        entries.push_back(entry);
    }
    return entries;
}

// Fills both sections in a single pass and joins them at the end, so the output has links above
// devices whatever the order of the entries.
QString text(const std::vector<PortEntry>& entries)
{
    QString links = UserText::tr("COM links (%1):").arg(platform::dosDevicesFolder()) + '\n';
    QString devices = UserText::tr("Serial devices:") + '\n';
    bool anyLink = false;
    bool anyDevice = false;
    for (const PortEntry& e : entries) {
        if (e.kind == QLatin1String("com")) {
            anyLink = true;
            // The three texts go into one arg() call, which replaces the markers in a single pass:
            // a "%1" inside a name or path stays as it is. A dangling link reads "  COM2 ->
            // /dev/ttyUSB0 (missing)".
            links += QStringLiteral("  %1 -> %2%3\n")
                         .arg(e.name, e.device,
                              e.exists ? QString() : QLatin1Char(' ') + UserText::tr("(missing)"));
            continue;
        }
        anyDevice = true;
        QStringList facts;
        // Empty facts are left out before the join, so no stray commas appear.
        for (const QString& fact : {e.description, e.manufacturer})
            if (!fact.isEmpty())
                facts.append(fact);
        if (!e.serialNumber.isEmpty())
            facts.append(UserText::tr("serial %1").arg(e.serialNumber));
        if (!e.vidPid.isEmpty())
            facts.append(e.vidPid);
        if (!e.byId.isEmpty())
            facts.append(e.byId);
        // A device is shown by its system location, not its short name, as in "  /dev/ttyUSB0  USB
        // Serial, 0403:6001"; without facts the line ends after the location.
        devices += QStringLiteral("  %1").arg(e.device) +
                   (facts.isEmpty() ? QString()
                                    : QStringLiteral("  ") + facts.join(QStringLiteral(", "))) +
                   QLatin1Char('\n');
    }
    if (!anyLink)
        links += QStringLiteral("  ") + UserText::tr("none") + '\n';
    if (!anyDevice)
        devices += QStringLiteral("  ") + UserText::tr("none") + '\n';
    return links + devices;
}

// A record as the readings print theirs, its keys in this order: the schema first, then what
// the listing knows; a COM link has no device facts.
JsonNode record(const PortEntry& e)
{
    JsonFields fields{{QStringLiteral("schema"), {QJsonValue(kRecordSchema)}},
                      {QStringLiteral("kind"), {QJsonValue(e.kind)}},
                      {QStringLiteral("name"), {QJsonValue(e.name)}},
                      {QStringLiteral("device"), {QJsonValue(e.device)}},
                      {QStringLiteral("exists"), {QJsonValue(e.exists)}}};
    // JSON leaves these keys out for a link, where CSV keeps the columns and leaves their cells
    // empty.
    if (e.kind == QLatin1String("device")) {
        fields.push_back({QStringLiteral("description"), {QJsonValue(e.description)}});
        fields.push_back({QStringLiteral("manufacturer"), {QJsonValue(e.manufacturer)}});
        fields.push_back({QStringLiteral("serial_number"), {QJsonValue(e.serialNumber)}});
        fields.push_back({QStringLiteral("vid_pid"), {QJsonValue(e.vidPid)}});
        fields.push_back({QStringLiteral("by_id"), {QJsonValue(e.byId)}});
    }
    return {fields};
}

// The header and the rows are written out separately: both hold the same ten columns in the same
// order, and a new one has to go into both at the same place.
QString csv(const std::vector<PortEntry>& entries)
{
    QString text = journal::csvText(
        {QStringLiteral("schema"), QStringLiteral("kind"), QStringLiteral("name"),
         QStringLiteral("device"), QStringLiteral("exists"), QStringLiteral("description"),
         QStringLiteral("manufacturer"), QStringLiteral("serial_number"), QStringLiteral("vid_pid"),
         QStringLiteral("by_id")});
    for (const PortEntry& e : entries)
        text += journal::csvText({QString::number(kRecordSchema), e.kind, e.name, e.device,
                                  e.exists ? QStringLiteral("true") : QStringLiteral("false"),
                                  e.description, e.manufacturer, e.serialNumber, e.vidPid, e.byId});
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
    case Format::Json:
    // The braces give `records` a scope of its own; without them the later case labels would jump
    // past its initialisation, which C++ forbids.
    case Format::JsonLines: {
        JsonItems records;
        for (const PortEntry& entry : entries)
            records.push_back(record(entry));
        out << jsonRecords(records, format);
        break;
    }
    case Format::Csv:
        out << csv(entries);
        break;
    // Metrics are readings of a meter: the parser offers them to read and clock only.
    case Format::OpenMetrics:
        // Writes nothing, and the command still ends with Done.
        break;
    }
    return Done;
}

} // namespace ctl
