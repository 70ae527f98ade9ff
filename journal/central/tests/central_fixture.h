#pragma once

#include "journal/central/central_schema.h"
#include "journal/central/central_store.h"
#include "journal/central/tests/postgres_server.h"
#include "journal/store.h"
#include "journal/tests/journal_fixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace journal::central::testing {

// A database of its own for each test on the program's one server, a central store made in it
// by the office with the technician a pusher, and a local journal in a temporary folder.
class CentralFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sharedServer().available())
            GTEST_SKIP() << sharedServer().why().toStdString();
        database = sharedServer().createDatabase();
        ASSERT_FALSE(database.isEmpty());
    }

    // The store made at `version` (the current one unless told), the technician its pusher.
    void makeStore(int version = currentCentralVersion())
    {
        CentralStore owner(sharedServer().officeSettings(database));
        const auto failed = owner.initialise(version);
        ASSERT_FALSE(failed) << failed->reason.toStdString();
        ASSERT_EQ(office(QStringLiteral("GRANT %1 TO %2")
                             .arg(QLatin1String(kPusherRole), QLatin1String(kTechnician))),
                  QString());
    }

    QString office(const QString& sql) { return sharedServer().officeSql(database, sql); }

    // A number from the store, read as the office.
    qint64 officeNumber(const QString& sql)
    {
        qint64 number = -1;
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("office-number"));
        db.setConnectOptions(connectionString(sharedServer().officeSettings(database)));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                number = query.value(0).toLongLong();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("office-number"));
        return number;
    }

    std::unique_ptr<CentralStore> technician()
    {
        return std::make_unique<CentralStore>(sharedServer().technicianSettings(database));
    }

    QString journalPath() const { return dir.filePath(QStringLiteral("journal.sqlite")); }

    // `count` records appended to the local journal, a minute apart, from this machine.
    void appendRecords(Store& local, int count, const QString& host = QStringLiteral("bench-pc"),
                       int firstMinute = 0)
    {
        std::vector<Record> records;
        for (int i = 0; i < count; ++i) {
            Record r = journal::testing::sampleRecord(
                QStringLiteral("read"), QStringLiteral("COM%1").arg(1 + i % 4), firstMinute + i);
            r.host = host;
            r.values = journal::testing::readingValues({1000.0 + i, 1, 2, 3, 4});
            records.push_back(r);
            if (records.size() == 1000 || i + 1 == count) {
                const auto appended = local.append(records);
                ASSERT_TRUE(appended.ok()) << appended.error.toStdString();
                records.clear();
            }
        }
    }

    QString database;
    QTemporaryDir dir;
};

} // namespace journal::central::testing
