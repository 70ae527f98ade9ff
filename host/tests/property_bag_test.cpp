#include "case_name.h"
#include "host/property_bag.h"

#include <gtest/gtest.h>

using namespace host;
using namespace tenbrace;

namespace {

struct BagPtr {
    PropertyBag* bag;
    explicit BagPtr(QList<BagEntry> entries = {}) : bag(PropertyBag::create(std::move(entries))) {}
    ~BagPtr() { bag->Release(); }
};

TEST(PropertyBag, WritingTheDefaultStoresNothingAndRemovesAnEarlierEntry)
{
    BagPtr b({{"BoundTop", QString("T")}});
    const Variant def(std::u16string_view(u"F"));
    EXPECT_EQ(b.bag->Write(u"boundtop", Variant(std::u16string_view(u"F")).get(), def.get()), S_OK);
    EXPECT_TRUE(b.bag->entries().isEmpty());
    EXPECT_EQ(b.bag->Write(u"BoundLeft", Variant(std::u16string_view(u"F")).get(), def.get()),
              S_OK);
    EXPECT_TRUE(b.bag->entries().isEmpty());
}

TEST(PropertyBag, WritingReplacesInPlaceAndKeepsOrder)
{
    BagPtr b({{"A", QString("1")}, {"B", QString("2")}});
    const Variant def(std::u16string_view(u""));
    b.bag->Write(u"a", Variant(std::u16string_view(u"x")).get(), def.get());
    b.bag->Write(u"C", Variant(std::int32_t(7)).get(), def.get());
    const QList<BagEntry> expected = {{"A", QString("x")}, {"B", QString("2")}, {"C", qint32(7)}};
    EXPECT_EQ(b.bag->entries(), expected);
}

TEST(PropertyBag, WritingATypeTheFileCannotHoldIsRefused)
{
    BagPtr b;
    const Variant def(std::u16string_view(u""));
    EXPECT_EQ(b.bag->Write(u"X", Variant(1.5).get(), def.get()), DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(b.bag->entries().isEmpty());
}

struct ReadCase {
    const char* what;
    QList<BagEntry> stored;
    VARTYPE defaultType;
    HRESULT result;
    VARTYPE type;
    const char16_t* text; // for VT_BSTR
    std::int32_t number;  // for numbers
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

class PropertyBagRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PropertyBagRead, GivesTheStoredValueOrTheDefault)
{
    const ReadCase& c = GetParam();
    BagPtr b(c.stored);
    const Variant def = c.defaultType == VT_BSTR ? Variant(std::u16string_view(u"dflt"))
                                                 : Variant(std::int32_t(42));
    Variant value;
    EXPECT_EQ(b.bag->Read(u"Name", def.get(), value.put()), c.result);
    if (FAILED(c.result))
        return;
    ASSERT_EQ(value.get()->vt, c.type);
    if (c.type == VT_BSTR)
        EXPECT_EQ(*variantString(*value.get()), std::u16string(c.text));
    else
        EXPECT_EQ(value.get()->lVal, c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyBagRead,
    ::testing::Values(
        ReadCase{"missing gives the default", {}, VT_BSTR, S_OK, VT_BSTR, u"dflt", 0},
        ReadCase{"stored text", {{"name", QString("abc")}}, VT_BSTR, S_OK, VT_BSTR, u"abc", 0},
        ReadCase{"empty text is a value", {{"Name", QString("")}}, VT_BSTR, S_OK, VT_BSTR, u"", 0},
        ReadCase{
            "number for a text default", {{"Name", qint32(-5)}}, VT_BSTR, S_OK, VT_BSTR, u"-5", 0},
        ReadCase{
            "number text for a number", {{"Name", QString("12")}}, VT_I4, S_OK, VT_I4, nullptr, 12},
        ReadCase{"other text for a number",
                 {{"Name", QString("x")}},
                 VT_I4,
                 DISP_E_TYPEMISMATCH,
                 VT_EMPTY,
                 nullptr,
                 0}),
    [](const auto& info) { return host::testing::caseName(info.param.what); });

} // namespace
