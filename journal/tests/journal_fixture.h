#pragma once

#include "journal/reading_values.h"
#include "journal/store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVariant>

#include <gtest/gtest.h>

namespace journal::testing {

// A record as vendrilctl makes one, at a fixed time in a fixed offset.
inline Record sampleRecord(const QString& command = QStringLiteral("read"),
                           const QString& port = QStringLiteral("COM1"), qint64 minute = 0)
{
    Record r;
    r.time = QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone(3 * 3600))
                 .addSecs(minute * 60)
                 .addMSecs(123);
    r.program = QStringLiteral("vendrilctl");
    r.user = QStringLiteral("operator");
    r.host = QStringLiteral("bench-pc");
    r.port = port;
    r.device = QStringLiteral("/dev/ttyUSB0");
    r.lineSettings = QStringLiteral("9600,O,8,1");
    r.command = command;
    r.sent = QByteArray::fromHex("c5");
    r.received = QByteArray::fromHex("00ff1234");
    r.outcome = QStringLiteral("ok");
    r.durationMs = 87;
    return r;
}

// What a reading of these registers (total, t1..t4 in kWh) records, as the programs record it,
// with the switching times 07:00, 10:00, 17:00, 21:00 and a week of one-zone days.
inline QJsonObject readingValues(const std::array<double, 5>& registers)
{
    const auto text = [](double kwh) {
        return QLocale::c().toString(kwh, 'f', QLocale::FloatingPointShortest);
    };
    meter::CurrentData data;
    data.TarAll = text(registers[0]);
    for (int i = 0; i < 4; ++i)
        data.Tar[i] = text(registers[i + 1]);
    data.TimeT = {QStringLiteral("07:00"), QStringLiteral("10:00"), QStringLiteral("17:00"),
                  QStringLiteral("21:00")};
    data.Text.fill(QStringLiteral("T1-T1-T1-T1"));
    return currentRecordValues(data);
}

class JournalFolder : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("journal.sqlite")); }

    // A connection of the test's own, as another program would have.
    QVariant scalar(const QString& sql, const QString& file = {})
    {
        QVariant result;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test"));
            db.setDatabaseName(file.isEmpty() ? path() : file);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                result = query.value(0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test"));
        return result;
    }

    QTemporaryDir dir;
};

} // namespace journal::testing
