#pragma once

#include <QSqlError>
#include <QString>

#include <array>
#include <optional>

// What can go wrong between a journal and its central store, each with the code that scripts
// read; the words for people are the caller's, in its run's language.
namespace journal::central {

enum class CentralFault {
    NotConfigured,  // no journal.conf
    BadSettings,    // journal.conf refused
    Unreachable,    // no server answers there (down, a wrong host, the network)
    LoginRefused,   // the server refuses the user or its password
    Interrupted,    // the connection broke off during the work
    ServerFull,     // the server has no room (disk or memory) for the records
    RecordRefused,  // a constraint of the store refuses a record
    NotPermitted,   // the user lacks a right the work needs
    NotInitialised, // the database holds no store yet
    NewerSchema,    // the store was made by a newer program
    OlderSchema,    // the store is of an older schema, migrated only by --init
    LocalJournal,   // the local journal cannot be read or written
    Failed,         // anything else the server says
};

struct CentralFaultEntry {
    CentralFault fault;
    const char* code;
};

inline constexpr std::array<CentralFaultEntry, 13> kCentralFaults{{
    {CentralFault::NotConfigured, "central-not-configured"},
    {CentralFault::BadSettings, "central-bad-settings"},
    {CentralFault::Unreachable, "central-unreachable"},
    {CentralFault::LoginRefused, "central-login-refused"},
    {CentralFault::Interrupted, "central-interrupted"},
    {CentralFault::ServerFull, "central-server-full"},
    {CentralFault::RecordRefused, "central-record-refused"},
    {CentralFault::NotPermitted, "central-not-permitted"},
    {CentralFault::NotInitialised, "central-not-initialised"},
    {CentralFault::NewerSchema, "central-newer-schema"},
    {CentralFault::OlderSchema, "central-older-schema"},
    {CentralFault::LocalJournal, "central-local-journal"},
    {CentralFault::Failed, "central-failed"},
}};

constexpr bool centralFaultsInOrder()
{
    for (std::size_t i = 0; i < kCentralFaults.size(); ++i)
        if (kCentralFaults[i].fault != static_cast<CentralFault>(i))
            return false;
    return true;
}
static_assert(centralFaultsInOrder(), "every fault once, in order");

inline QString faultCode(CentralFault fault)
{
    return QLatin1String(kCentralFaults[static_cast<std::size_t>(fault)].code);
}

// A failure: its kind and the reason as the server or the driver words it (never a password:
// libpq names no secret in its messages).
struct Failure {
    CentralFault fault = CentralFault::Failed;
    QString reason;
};

// The kind of a failure the driver reports: of opening the connection (`connecting`) or of a
// statement, by its SQLSTATE.
CentralFault faultOf(const QSqlError& error, bool connecting);

Failure failureOf(const QSqlError& error, bool connecting);

} // namespace journal::central
