#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One exchange with a meter as the journal keeps it: who asked, on which line, what went out and
// what came back, what it came to and what was decoded from it.
namespace journal {

struct Record {
    QDateTime time; // when the exchange began; kept as UTC milliseconds and the local offset
    QString program;
    QString user;
    QString host;
    QString port; // as the operator named it: "COM3"
    // The meter's number as the technician named it for that port; empty when nobody did, and
    // then NULL in the journal, so that unknown meters never pass for one meter called "".
    QString meter;
    QString device;       // what that name opened: "/dev/ttyUSB0"
    QString lineSettings; // "9600,O,8,1"
    QString command;
    QByteArray sent;
    QByteArray received; // as many bytes as came, a short reply included
    QString outcome;     // meter::outcomeCode()
    QJsonObject values;  // under the keys of vendrilctl's JSON output; empty when nothing decoded
    qint64 durationMs = 0;
    // The record of the write that this read-back verifies.
    std::optional<qint64> verifies;
};

// A record read back, with the number the journal gave it.
struct StoredRecord {
    qint64 id = 0;
    Record record;
};

} // namespace journal
