// Another program using the same journal at the same time, for the tests:
//   journal_peer append PATH COUNT TAG   appends COUNT records for port TAG, as fast as it can
//   journal_peer append-unprivileged PATH
//                                        appends one record as nobody when run as root, who
//                                        would write into a read-only folder
//   journal_peer hold PATH MS            holds the journal's write lock for MS milliseconds,
//                                        printing "held" once it has it
#include "journal/store.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool unprivileged = args.size() == 3 && args[1] == QLatin1String("append-unprivileged");
    if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 2;
    if ((args.size() == 5 && args[1] == QLatin1String("append")) || unprivileged) {
        journal::Store store(args[2]);
        const int count = unprivileged ? 1 : args[3].toInt();
        for (int i = 0; i < count; ++i) {
            journal::Record record;
            record.time = QDateTime::currentDateTime();
            record.program = QStringLiteral("journal_peer");
            record.port = unprivileged ? QStringLiteral("COM1") : args[4];
            record.command = QStringLiteral("read");
            record.outcome = QStringLiteral("ok");
            record.durationMs = i;
            const auto appended = store.append(record);
            if (!appended.ok()) {
                std::fprintf(stderr, "%s\n", qPrintable(appended.error));
                return 1;
            }
        }
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("hold")) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(args[2]);
            if (!db.open())
                return 1;
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
                return 1;
            std::printf("held\n");
            std::fflush(stdout);
            QThread::msleep(args[3].toULong());
            query.exec(QStringLiteral("COMMIT"));
        }
        return 0;
    }
    std::fprintf(stderr, "usage: journal_peer append PATH COUNT TAG | hold PATH MS\n");
    return 2;
}
