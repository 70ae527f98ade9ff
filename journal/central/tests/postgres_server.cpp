#include "journal/central/tests/postgres_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

namespace journal::central::testing {

namespace {

constexpr char kBin[] = "/usr/lib/postgresql/15/bin";

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool runsAsRoot()
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-u")});
    id.waitForFinished();
    return id.readAllStandardOutput().trimmed() == "0";
}

} // namespace

PostgresServer::PostgresServer(const QString& folder)
    : dir_(folder.isEmpty() ? temporary_.path() : folder)
{
    bin_ = QLatin1String(kBin);
    if (!QFileInfo::exists(bin_ + QStringLiteral("/pg_ctl"))) {
        why_ = QStringLiteral("PostgreSQL 15 is not installed (scripts/install-deps)");
        return;
    }
    QDir().mkpath(dir_.path());
    asPostgres_ = runsAsRoot();
    data_ = dir_.filePath(QStringLiteral("data"));
    socket_ = dir_.filePath(QStringLiteral("socket"));
    QDir().mkpath(socket_);
    const bool made = QFileInfo::exists(data_ + QStringLiteral("/PG_VERSION"));
    const QString superPassword = dir_.filePath(QStringLiteral("office.password"));
    {
        QFile file(superPassword);
        file.open(QIODevice::WriteOnly);
        file.write("office-password\n");
    }
    if (asPostgres_ && !run(QStringLiteral("chown"),
                            {QStringLiteral("-R"), QStringLiteral("postgres"), dir_.path()})) {
        why_ = QStringLiteral("cannot give the server's folder to the postgres user");
        return;
    }
    QString output;
    if (!made &&
        !run(bin_ + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data_, QStringLiteral("-U"), QLatin1String(kOfficeUser),
              QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
              QStringLiteral("--pwfile=") + superPassword, QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--no-sync")},
             &output)) {
        why_ = QStringLiteral("initdb failed: ") + output;
        return;
    }
    port_ = freePort();
    if (!start())
        return;
    passwordFile_ = dir_.filePath(QStringLiteral("pgpass"));
    {
        QFile file(passwordFile_);
        file.remove();
        file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                       .arg(port_)
                       .arg(QLatin1String(kTechnician), QLatin1String(kTechnicianPassword))
                       .toUtf8());
    }
    qputenv("PGPASSFILE", passwordFile_.toUtf8());
    if (made)
        return;
    const QString failed =
        officeSql(QStringLiteral("postgres"),
                  QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                      .arg(QLatin1String(kTechnician), QLatin1String(kTechnicianPassword)));
    if (!failed.isEmpty()) {
        why_ = QStringLiteral("cannot make the technician: ") + failed;
        stop();
    }
}

PostgresServer::~PostgresServer()
{
    if (running_)
        stop();
}

bool PostgresServer::run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The server's folder is its user's; a program run as that user starts there.
    process.setWorkingDirectory(dir_.path());
    if (asPostgres_ && program != QLatin1String("chown"))
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PostgresServer::start()
{
    QString output;
    running_ = run(bin_ + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), data_, QStringLiteral("-w"), QStringLiteral("-l"),
                    dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                    QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off "
                                   "-c synchronous_commit=off -c full_page_writes=off "
                                   "-c max_connections=60")
                        .arg(port_)
                        .arg(socket_),
                    QStringLiteral("start")},
                   &output);
    if (!running_)
        why_ = QStringLiteral("the server did not start: ") + output;
    return running_;
}

bool PostgresServer::stop()
{
    const bool stopped =
        run(bin_ + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), data_, QStringLiteral("-m"), QStringLiteral("fast"),
             QStringLiteral("-w"), QStringLiteral("stop")});
    if (stopped)
        running_ = false;
    return stopped;
}

QString PostgresServer::officeSql(const QString& database, const QString& sql)
{
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.start(bin_ + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), socket_,
                QStringLiteral("-p"), QString::number(port_), QStringLiteral("-U"),
                QLatin1String(kOfficeUser), QStringLiteral("-d"), database});
    psql.write(sql.toUtf8() + ";\n");
    psql.closeWriteChannel();
    psql.waitForFinished(120000);
    if (psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0)
        return {};
    const QString output = QString::fromUtf8(psql.readAll()).trimmed();
    return output.isEmpty() ? QStringLiteral("psql failed") : output;
}

QString PostgresServer::createDatabase(const QString& named)
{
    const QString name = named.isEmpty() ? QStringLiteral("journal_%1").arg(++databases_) : named;
    if (!named.isEmpty())
        officeSql(QStringLiteral("postgres"),
                  QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    if (!officeSql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name))
             .isEmpty())
        return {};
    return name;
}

ConnectionSettings PostgresServer::technicianSettings(const QString& database) const
{
    return {{{QStringLiteral("host"), QStringLiteral("127.0.0.1")},
             {QStringLiteral("port"), QString::number(port_)},
             {QStringLiteral("dbname"), database},
             {QStringLiteral("user"), QLatin1String(kTechnician)},
             {QStringLiteral("connect_timeout"), QStringLiteral("5")}}};
}

ConnectionSettings PostgresServer::officeSettings(const QString& database) const
{
    return {{{QStringLiteral("host"), socket_},
             {QStringLiteral("port"), QString::number(port_)},
             {QStringLiteral("dbname"), database},
             {QStringLiteral("user"), QLatin1String(kOfficeUser)}}};
}

namespace {

std::unique_ptr<PostgresServer>& shared()
{
    static std::unique_ptr<PostgresServer> server;
    return server;
}

} // namespace

PostgresServer& sharedServer()
{
    if (!shared()) {
        shared() = std::make_unique<PostgresServer>();
        // Stopped while the application still runs, whatever main the test program has.
        qAddPostRoutine(releaseSharedServer);
    }
    return *shared();
}

void releaseSharedServer()
{
    shared().reset();
}

} // namespace journal::central::testing
