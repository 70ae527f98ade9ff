#pragma once

#include "journal/central/connection_settings.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of the tests' own: Debian's postgresql-15 in a temporary folder, on a free
// loopback port and a socket folder of its own, run as the `postgres` user when the tests run as
// root (the server refuses root). Logins go by password (scram) over TCP, so that the tests meet
// libpq's ~/.pgpass as a technician's machine does; the office's superuser comes in over the
// socket.
namespace journal::central::testing {

inline constexpr char kOfficeUser[] = "office";
inline constexpr char kTechnician[] = "technician";
inline constexpr char kTechnicianPassword[] = "S3cret-pass-for-tests";

class PostgresServer {
public:
    // Starts one; `available()` says whether it runs, `why()` why not. With a `folder`, the
    // server's data lives there and is kept between runs (the bench's cached store).
    explicit PostgresServer(const QString& folder = {});
    ~PostgresServer();

    bool available() const { return running_; }
    const QString& why() const { return why_; }

    bool stop();
    bool start();

    // A new, empty database, or one `named` made anew; returns its name, or empty where it could
    // not be made.
    QString createDatabase(const QString& named = {});

    // The technician's settings for a database, as journal.conf would name them.
    ConnectionSettings technicianSettings(const QString& database) const;
    // The office's, the owner of every store here.
    ConnectionSettings officeSettings(const QString& database) const;

    // A password file holding the technician's password, for PGPASSFILE; the one libpq reads
    // in this process is set to it.
    const QString& passwordFile() const { return passwordFile_; }

    // Runs SQL as the office in `database`; returns psql's error output, empty when it ran.
    QString officeSql(const QString& database, const QString& sql);

    int port() const { return port_; }

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);

    QTemporaryDir temporary_;
    QDir dir_;
    QString bin_;
    QString data_;
    QString socket_;
    QString passwordFile_;
    int port_ = 0;
    bool asPostgres_ = false;
    bool running_ = false;
    int databases_ = 0;
    QString why_;
};

// The one server of a test program, started at its first use and stopped when the application
// object goes, or by releaseSharedServer().
PostgresServer& sharedServer();
void releaseSharedServer();

} // namespace journal::central::testing
