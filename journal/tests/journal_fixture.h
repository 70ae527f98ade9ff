#pragma once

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
