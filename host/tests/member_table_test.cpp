#include "case_name.h"
#include "host/late_bound_object.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Two members share each length here, so a lookup has to walk past the first of its length.
const host::MemberTable& members()
{
    static const host::MemberTable table{u"Left", u"Top", u"Width", u"Name", u"Caption", u"Item"};
    return table;
}

struct Row {
    const char16_t* name;
    int index;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << (*row.name ? QString::fromUtf16(row.name).toStdString() : "empty");
}

class MemberLookup : public testing::TestWithParam<Row> {};

TEST_P(MemberLookup, FindsTheMemberIgnoringAsciiCaseOnly)
{
    EXPECT_EQ(members().find(GetParam().name), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MemberLookup,
    testing::Values(Row{u"Left", 0}, Row{u"Top", 1}, Row{u"Width", 2}, Row{u"Name", 3},
                    Row{u"Caption", 4}, Row{u"Item", 5},               // each of its length in turn
                    Row{u"left", 0}, Row{u"NAME", 3}, Row{u"iTeM", 5}, // case ignored
                    Row{u"Lef", -1}, Row{u"Lefts", -1}, Row{u"Nome", -1}, // near misses
                    Row{u"Captions", -1}, Row{u"", -1},                   // longer than any, empty
                    Row{u"L\u00e9ft", -1}),                               // only A-Z fold to a-z
    [](const auto& info) { return host::testing::caseName(info.param.name); });

TEST(MemberTable, EmptyTableFindsNothing)
{
    const host::MemberTable none{};
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.find(u""), -1);
    EXPECT_EQ(none.find(u"Left"), -1);
}

} // namespace
