#include "ctl/command_table.h"
#include "host/tests/case_name.h"
#include "journal/record_commands.h"
#include "meter/outcome.h"
#include "meter/tests/qstring_printer.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The word lists that the bash completion writes out, against the tables of the program they
// come from: a name added to a table and not to the completion fails here.
namespace ctl::testing {
namespace {

// The names a record can carry are those of the commands that talk to a meter, in the table's
// order: `journal --command` lists the one and the help the other.
TEST(CtlCommandTable, RecordNamesAreTheCommandsThatTalkToAMeter)
{
    QStringList talking;
    for (const CommandEntry& entry : commandTable())
        if (entry.meter)
            talking.append(QLatin1String(entry.name));
    EXPECT_EQ(journal::recordCommandNames(), talking);
}

QStringList switchNames()
{
    QStringList names;
    for (const CommandEntry& entry : commandTable())
        if (entry.guard.field >= 0)
            names.append(QLatin1String(entry.guard.permission));
    return names;
}

struct ListCase {
    const char* name;
    // Captures the list, words apart by spaces.
    const char* pattern;
    QStringList (*expected)();
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompletionList : public ::testing::TestWithParam<ListCase> {};

TEST_P(CompletionList, HoldsEveryNameOfItsTable)
{
    QFile file(QStringLiteral(COMPLETION_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << COMPLETION_PATH;
    const QString script = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch found =
        QRegularExpression(QLatin1String(GetParam().pattern)).match(script);
    ASSERT_TRUE(found.hasMatch()) << GetParam().pattern;
    QStringList offered = found.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList expected = GetParam().expected();
    offered.sort();
    expected.sort();
    EXPECT_EQ(offered, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CompletionList,
    ::testing::Values(ListCase{"JournalCommands",
                               R"re(--command\)\s*COMPREPLY=\(\$\(compgen -W "([^"]*)")re",
                               journal::recordCommandNames},
                      ListCase{"Outcomes",
                               R"re(--outcome\)\s*COMPREPLY=\(\$\(compgen -W "([^"]*)")re",
                               meter::outcomeCodes},
                      ListCase{"PermissionSwitches", R"(for name in ([^;]*); do)", switchNames}),
    [](const auto& info) { return host::testing::caseName(info.param.name); });

} // namespace
} // namespace ctl::testing
