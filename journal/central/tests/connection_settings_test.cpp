#include "journal/central/central_fault.h"
#include "journal/central/connection_settings.h"

#include <gtest/gtest.h>

namespace journal::central {
namespace {

struct RefusedCase {
    const char* name;
    QByteArray file;
    SettingsFault fault;
    int line;
};

class RefusedSettings : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettings, NamesTheFaultAndItsLine)
{
    const auto parsed = parseSettings(GetParam().file);
    const auto* error = std::get_if<SettingsError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->fault, GetParam().fault);
    EXPECT_EQ(error->line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSettings,
    ::testing::Values(
        RefusedCase{"not_name_value", "host = db\nwhatever\n", SettingsFault::NotNameValue, 2},
        RefusedCase{"password", "host = db\npassword = hunter2\n", SettingsFault::Password, 2},
        RefusedCase{"passfile", "passfile = /tmp/x\nhost = db\n", SettingsFault::Password, 1},
        RefusedCase{"unknown_name", "host = db\noptions = -c role=admin\n",
                    SettingsFault::UnknownName, 2},
        RefusedCase{"repeated", "host = a\nhost = b\n", SettingsFault::Repeated, 2},
        RefusedCase{"empty_value", "host =\n", SettingsFault::BadValue, 1},
        RefusedCase{"semicolon", "host = db\ndbname = x;user=postgres\n", SettingsFault::BadValue,
                    2},
        RefusedCase{"control_character", "host = db\tuser=postgres\n", SettingsFault::BadValue, 1},
        RefusedCase{"carriage_return", "host = db\r\nuser = a\rb\n", SettingsFault::BadValue, 2},
        RefusedCase{"port_text", "host = db\nport = 54x\n", SettingsFault::BadPort, 2},
        RefusedCase{"port_zero", "host = db\nport = 0\n", SettingsFault::BadPort, 2},
        RefusedCase{"port_too_large", "host = db\nport = 65536\n", SettingsFault::BadPort, 2},
        RefusedCase{"port_signed", "host = db\nport = +5432\n", SettingsFault::BadPort, 2},
        RefusedCase{"sslmode", "host = db\nsslmode = sometimes\n", SettingsFault::BadSslMode, 2},
        RefusedCase{"no_destination", "dbname = x\n", SettingsFault::NoDestination, 0},
        RefusedCase{"not_utf8", "host = d\xff\n", SettingsFault::NotText, 0},
        RefusedCase{"nul_byte", QByteArray("host = d\0b\n", 11), SettingsFault::NotText, 0},
        RefusedCase{"too_large", QByteArray(70 * 1024, '#'), SettingsFault::NotText, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionSettings, ReadsCommentsBlankLinesAndAnyLetterCaseOfNames)
{
    const auto parsed = parseSettings("# the office\n\n  HOST = db.office.lan \nport=5433\n"
                                      "dbname = meters\nuser = ivanov\nsslmode = verify-full\n"
                                      "sslrootcert = /etc/ssl/office ca.pem\n");
    const auto* settings = std::get_if<ConnectionSettings>(&parsed);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(connectionString(*settings),
              QStringLiteral("host='db.office.lan' port='5433' dbname='meters' user='ivanov' "
                             "sslmode='verify-full' sslrootcert='/etc/ssl/office ca.pem'"));
}

TEST(ConnectionSettings, AServiceAloneNamesTheStore)
{
    const auto parsed = parseSettings("service = vendril\n");
    ASSERT_TRUE(std::holds_alternative<ConnectionSettings>(parsed));
    EXPECT_EQ(connectionString(std::get<ConnectionSettings>(parsed)),
              QStringLiteral("service='vendril'"));
}

// A quote or a backslash stays inside its value: libpq reads no second setting from it.
TEST(ConnectionSettings, QuotesAndBackslashesStayInTheirValue)
{
    const auto parsed = parseSettings("host = db\ndbname = a' user='postgres\nuser = b\\' c\n");
    ASSERT_TRUE(std::holds_alternative<ConnectionSettings>(parsed));
    EXPECT_EQ(connectionString(std::get<ConnectionSettings>(parsed)),
              QStringLiteral("host='db' dbname='a\\' user=\\'postgres' user='b\\\\\\' c'"));
}

struct FaultCase {
    const char* name;
    const char* state;
    bool connecting;
    const char* text;
    CentralFault fault;
};

class ServerFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ServerFault, IsToldByItsStateOrLibpqsWords)
{
    const QSqlError error(QString(), QLatin1String(GetParam().text), QSqlError::StatementError,
                          QLatin1String(GetParam().state));
    EXPECT_EQ(faultOf(error, GetParam().connecting), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServerFault,
    ::testing::Values(
        FaultCase{"refused_connection", "", true,
                  "connection to server at \"127.0.0.1\", port 1 failed: Connection refused",
                  CentralFault::Unreachable},
        FaultCase{"wrong_password", "", true,
                  "FATAL:  password authentication failed for user \"t\"",
                  CentralFault::LoginRefused},
        FaultCase{"no_password", "", true, "fe_sendauth: no password supplied",
                  CentralFault::LoginRefused},
        FaultCase{"no_database", "", true, "FATAL:  database \"x\" does not exist",
                  CentralFault::NotInitialised},
        FaultCase{"connection_lost", "", false, "server closed the connection unexpectedly",
                  CentralFault::Interrupted},
        FaultCase{"admin_shutdown", "57P01", false, "terminating connection",
                  CentralFault::Interrupted},
        FaultCase{"disk_full", "53100", false, "could not extend file", CentralFault::ServerFull},
        FaultCase{"check_violation", "23514", false, "violates check constraint",
                  CentralFault::RecordRefused},
        FaultCase{"no_privilege", "42501", false, "permission denied", CentralFault::NotPermitted},
        FaultCase{"no_table", "42P01", false, "relation does not exist",
                  CentralFault::NotInitialised},
        FaultCase{"other", "22P02", false, "invalid input syntax", CentralFault::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace journal::central
