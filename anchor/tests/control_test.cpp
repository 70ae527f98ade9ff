/*
 * Checks the control on its own, with no container bound: its string properties, persistence,
 * late-bound dispatch, pictures, property page and type library, then the helpers that parse name
 * lists, flags and 16-bit numbers. Most cases create a control with newControl, drive it through a
 * fake site or bag living on the test's stack, and read the outcome back with fiveOf. The fakes
 * keep a log, so the tests can check the order of calls as well as their results.
 */
#include "anchor_control.h"
#include "anchor_properties.h"
#include "fake_container.h"
#include "pictures.h"

#include "tenbrace/late_bound.h"
#include "tenbrace/tenbrace_ids.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tenbrace;

namespace {

using Five = std::array<std::u16string, 5>;
// The values stand in the order in which fiveOf reads the properties: list, top, bottom, right,
// left. Index 1 is therefore BoundTop, which the tests below rely on.
const Five kDefaults = {u"Button1;", u"F", u"T", u"T", u"F"};

// Reads through late binding by name rather than through the getters, so the result is what a
// scripting host would see. It uses EXPECT because ASSERT needs a function returning void. A
// property that is not a string yields a marker text, which then shows up in the comparison.
Five fiveOf(IDispatch* control)
{
    Five out;
    const char16_t* names[] = {u"BoundControls", u"BoundTop", u"BoundBottom", u"BoundRight",
                               u"BoundLeft"};
    for (std::size_t i = 0; i < out.size(); ++i) {
        Variant v;
        EXPECT_EQ(getProperty(control, names[i], v.put()), S_OK);
        out[i] = variantString(*v.get()).value_or(u"<not a string>");
    }
    return out;
}

// A new control already carries one reference; adopt takes that one over instead of adding a
// second, so dropping the pointer destroys the control.
ComPtr<AnchorControl> newControl()
{
    return ComPtr<AnchorControl>::adopt(new AnchorControl);
}

TEST(AnchorPersistence, FreshControlHoldsTheDefaults)
{
    ComPtr<AnchorControl> control = newControl();
    EXPECT_EQ(fiveOf(control.get()), kDefaults);
    // BoundTop is moved off its default F first, so that InitNew has something to reset.
    ASSERT_EQ(control->put_BoundTop(BString(u"T").get()), S_OK);
    ASSERT_EQ(control->InitNew(), S_OK);
    EXPECT_EQ(fiveOf(control.get()), kDefaults);
}

TEST(AnchorPersistence, SavingDefaultsStoresNothingAndAnEmptyBagLoadsDefaults)
{
    fake::Bag bag;
    ComPtr<AnchorControl> control = newControl();
    // The bag drops a value equal to the default passed with it, so an empty bag shows that Save
    // hands over the matching default along with each value.
    ASSERT_EQ(control->Save(&bag), S_OK);
    EXPECT_TRUE(bag.entries.empty());

    ComPtr<AnchorControl> loaded = newControl();
    // Starting from a value other than the default proves that Load overwrites the property even
    // when the bag has no entry for it.
    ASSERT_EQ(loaded->put_BoundControls(BString(u"X;").get()), S_OK);
    ASSERT_EQ(loaded->Load(&bag), S_OK);
    EXPECT_EQ(fiveOf(loaded.get()), kDefaults);
    // Load asks once for each property, in this order, whether or not the bag holds it.
    EXPECT_EQ(bag.reads, (std::vector<std::u16string>{u"BoundControls", u"BoundTop", u"BoundBottom",
                                                      u"BoundRight", u"BoundLeft"}));
}

// The values are deliberately odd: a last name without its semicolon, and a flag that is neither T
// nor F. Both must survive unchanged, since persistence does not validate. The three untouched
// properties equal their defaults and leave no entry.
TEST(AnchorPersistence, ChangedValuesRoundTripUncheckedAndOnlyTheyAreStored)
{
    fake::Bag bag;
    ComPtr<AnchorControl> control = newControl();
    ASSERT_EQ(control->put_BoundControls(BString(u"A;B;tail").get()), S_OK);
    ASSERT_EQ(control->put_BoundLeft(BString(u"x").get()), S_OK);
    ASSERT_EQ(control->Save(&bag), S_OK);
    EXPECT_EQ(bag.entries, (std::map<std::u16string, std::u16string>{
                               {u"BoundControls", u"A;B;tail"}, {u"BoundLeft", u"x"}}));

    ComPtr<AnchorControl> loaded = newControl();
    ASSERT_EQ(loaded->Load(&bag), S_OK);
    EXPECT_EQ(fiveOf(loaded.get()), (Five{u"A;B;tail", u"F", u"T", u"T", u"x"}));
}

TEST(AnchorProperties, LetStoresThenNotifiesWithThePropertysOwnName)
{
    fake::Site site;
    ComPtr<AnchorControl> control = newControl();
    ASSERT_EQ(control->SetSite(&site), S_OK);
    const char16_t* names[] = {u"BoundControls", u"BoundTop", u"BoundBottom", u"BoundRight",
                               u"BoundLeft"};
    for (const char16_t* name : names)
        ASSERT_EQ(putProperty(control.get(), name, *Variant(std::u16string_view(u"")).get()), S_OK);
    // One notification per put, in the order of the puts, although four of the five properties
    // receive the same text. The empty string is stored as a value of its own and does not fall
    // back to the default.
    EXPECT_EQ(site.changed, std::vector<std::u16string>(std::begin(names), std::end(names)));
    EXPECT_EQ(fiveOf(control.get()), (Five{u"", u"", u"", u"", u""}));

    // A failing notification is reported to the caller; the value stays.
    site.notifyResult = E_FAIL;
    EXPECT_EQ(control->put_BoundTop(BString(u"TT").get()), E_FAIL);
    EXPECT_EQ(fiveOf(control.get())[1], u"TT");
    // Detaches the site while it still exists; it is a local object that the control must not go
    // on using.
    ASSERT_EQ(control->SetSite(nullptr), S_OK);
}

TEST(AnchorProperties, LoadAndInitNewSendNoNotification)
{
    fake::Site site;
    fake::Bag bag;
    // T differs from the default F, so the check on BoundTop can tell a real load from a control
    // that merely kept its defaults.
    bag.entries.emplace(u"BoundTop", u"T");
    ComPtr<AnchorControl> control = newControl();
    ASSERT_EQ(control->SetSite(&site), S_OK);
    ASSERT_EQ(control->InitNew(), S_OK);
    ASSERT_EQ(control->Load(&bag), S_OK);
    EXPECT_EQ(fiveOf(control.get())[1], u"T") << "the bag's value was loaded";
    EXPECT_TRUE(site.changed.empty());
    ASSERT_EQ(control->SetSite(nullptr), S_OK);
}

TEST(AnchorDispatch, MembersAreFoundByNameAndCallableOnlyAsDeclared)
{
    ComPtr<AnchorControl> control = newControl();
    struct Row {
        const char16_t* name;
        DISPID id;
    };
    // The ids are written as literals instead of DISPID constants, so the check does not move
    // along with the constants. The lower-case boundtop shows that the lookup ignores case.
    const Row rows[] = {{u"BoundControls", 0x68030005}, {u"boundtop", 0x68030004},
                        {u"BoundBottom", 0x68030003},   {u"BoundRight", 0x68030002},
                        {u"BoundLeft", 0x68030001},     {u"BoundContainer", 0x68030000}};
    for (const Row& row : rows) {
        DISPID id = 0;
        EXPECT_EQ(dispatchIdOf(control.get(), row.name, &id), S_OK);
        EXPECT_EQ(id, row.id);
    }
    DISPID id = 0;
    EXPECT_EQ(dispatchIdOf(control.get(), u"Caption", &id), DISP_E_UNKNOWNNAME);

    Variant result;
    DISPPARAMS none;
    // BoundContainer has no get and no plain put.
    EXPECT_EQ(control->Invoke(DISPID_BoundContainer, DISPATCH_PROPERTYGET, &none, result.put()),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(putProperty(control.get(), u"BoundContainer", *Variant(std::int32_t{1}).get()),
              DISP_E_MEMBERNOTFOUND);
    // BoundTop does have a plain put, so here the number is refused for its type, while the same
    // number sent to BoundContainer above is refused because no such member kind exists.
    EXPECT_EQ(putProperty(control.get(), u"BoundTop", *Variant(std::int32_t{1}).get()),
              DISP_E_TYPEMISMATCH);
    // Set by reference to nothing is accepted and binds nothing.
    IDispatch* nothing = nullptr;
    EXPECT_EQ(putProperty(control.get(), u"BoundContainer", *Variant::dispatchRef(&nothing).get(),
                          DISPATCH_PROPERTYPUTREF),
              S_OK);
}

// The new extent, 1000 by 15, has no influence on the answer: the control asks for 480 by 480,
// with the width first.
TEST(AnchorControlFace, AnyResizeAsksForWidthThenHeightOf480)
{
    fake::Site site;
    ComPtr<AnchorControl> control = newControl();
    control->SetSite(&site);
    EXPECT_EQ(control->OnExtentChanged(1000, 15), S_OK);
    EXPECT_EQ(site.sizeRequests,
              (std::vector<std::pair<char, std::int32_t>>{{'W', 480}, {'H', 480}}));
    control->SetSite(nullptr);
}

// Reads the header fields of the BMP format by offset: file size at 2, start of the pixels at 10,
// width at 18, height at 22, bits per pixel at 28, colours used at 46.
TEST(AnchorControlFace, PicturesAreSixteenColourBitmapsOfTheirSizes)
{
    ComPtr<AnchorControl> control = newControl();
    struct Row {
        PictureKind kind;
        std::int32_t width, height;
    };
    for (const Row row : {Row{PICTURE_FACE, 32, 32}, Row{PICTURE_TOOLBOX, 16, 15}}) {
        const std::uint8_t* bytes = nullptr;
        std::uint32_t size = 0;
        ASSERT_EQ(control->GetPicture(row.kind, &bytes, &size), S_OK);
        // 54 bytes are the file header (14) and info header (40); 64 are a palette of 16 entries
        // of 4 bytes. The size check must come first, because the reads below index into that
        // range.
        ASSERT_GE(size, 54u + 64u);
        // BMP fields are little-endian and need not be aligned, so they are put together byte by
        // byte.
        auto u32 = [bytes](int at) {
            return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
        };
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(u32(2), static_cast<int>(size));
        EXPECT_EQ(u32(18), row.width);
        EXPECT_EQ(u32(22), row.height);
        EXPECT_EQ(bytes[28], 4); // bits per pixel
        EXPECT_EQ(u32(46), 16);  // colours
        // Each bitmap row is padded to a multiple of 4 bytes. At 32 pixels a row has 128 bits,
        // giving 16 bytes; at 16 pixels it has 64 bits, giving 8 bytes, so the 15 rows of the
        // toolbox picture take 120.
        const int rowBytes = ((row.width * 4 + 31) / 32) * 4;
        EXPECT_EQ(static_cast<int>(size), u32(10) + rowBytes * row.height);
    }
    const std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;
    // 9 matches neither of the two kinds above and must be refused.
    EXPECT_EQ(control->GetPicture(static_cast<PictureKind>(9), &bytes, &size), E_INVALIDARG);
}

TEST(AnchorControlPages, NamesTheBoundControlsPage)
{
    ComPtr<AnchorControl> control = newControl();
    ComPtr<ISpecifyPropertyPages> pages =
        control.as<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
    ASSERT_TRUE(pages);
    GUID page;
    std::uint32_t count = 0;
    // The caller supplies the array and its capacity, here one element, and learns from count how
    // many were filled in.
    ASSERT_EQ(pages->GetPages(&page, 1, &count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(page, CLSID_BoundControls);
}

TEST(AnchorTypeInformation, TypeLibraryIsReachableWithItsAttributes)
{
    ComPtr<AnchorControl> control = newControl();
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(control->GetTypeInfo(0, info.put()), S_OK);
    TYPEATTR attr;
    // This GetTypeAttr fills a structure owned by the caller, so there is nothing to release and
    // attr can be reused for the other types below.
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr.guid, IID__Anchorel);
    EXPECT_EQ(attr.typeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN),
              TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN);
    // Five string properties with a get and a put each make ten functions; the by-reference put of
    // BoundContainer is the eleventh, at index 10.
    EXPECT_EQ(attr.funcCount, 11);
    FUNCDESC last;
    ASSERT_EQ(info->GetFuncDesc(10, &last), S_OK);
    EXPECT_EQ(last.memid, DISPID_BoundContainer);
    EXPECT_EQ(last.invkind, INVOKE_PROPERTYPUTREF);

    ComPtr<ITypeLib> lib;
    ASSERT_EQ(info->GetContainingTypeLib(lib.put(), nullptr), S_OK);
    TLIBATTR libAttr;
    ASSERT_EQ(lib->GetLibAttr(&libAttr), S_OK);
    EXPECT_EQ(libAttr.guid, LIBID_Tenbrace);
    EXPECT_EQ(libAttr.lcid, 1033u);
    EXPECT_EQ(libAttr.majorVersion, 1);
    EXPECT_EQ(libAttr.minorVersion, 0);
    BString name, help;
    // Index -1 asks for the documentation of the library itself rather than of one of its types.
    ASSERT_EQ(lib->GetDocumentation(-1, name.put(), help.put()), S_OK);
    EXPECT_EQ(name.view(), u"Tenbrace");
    EXPECT_EQ(help.view(), u"Tenbrace");

    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(CLSID_Anchorel, coclass.put()), S_OK);
    ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
    EXPECT_TRUE(attr.typeFlags & TYPEFLAG_FCONTROL);
    ASSERT_EQ(attr.implTypeCount, 2);
    ComPtr<ITypeInfo> source;
    std::int32_t flags = 0;
    // Implemented interface 1 is the default event source. Its function count of 0 below means the
    // control declares no events.
    ASSERT_EQ(coclass->GetImplType(1, source.put(), &flags), S_OK);
    EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    ASSERT_EQ(source->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr.guid, DIID___Anchorel);
    EXPECT_EQ(attr.funcCount, 0);
}

struct ListCase {
    const char* name;
    const char16_t* list;
    std::vector<std::u16string> entries;
};

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes
// of the structure.
void PrintTo(const ListCase& row, std::ostream* os)
{
    *os << row.name;
}

class ListParsing : public ::testing::TestWithParam<ListCase> {};

// Entry numbers start at 1 and also count empty names, because the same number later picks the
// entry's character in the flag strings.
TEST_P(ListParsing, EntriesAreTheNamesBeforeEachSemicolon)
{
    std::vector<std::u16string> entries;
    int expectedNumber = 1;
    forEachListEntry(GetParam().list, [&](int n, std::u16string_view name) {
        EXPECT_EQ(n, expectedNumber++);
        entries.emplace_back(name);
    });
    EXPECT_EQ(entries, GetParam().entries);
}

// A name counts only once its semicolon is there: Button1;Text1 yields Button1 alone, and a lone
// semicolon yields one empty name. Case names become part of the test name, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Anchor, ListParsing,
                         ::testing::ValuesIn(std::vector<ListCase>{
                             {"Default", u"Button1;", {u"Button1"}},
                             {"SecondNameWithoutSemicolon", u"Button1;Text1", {u"Button1"}},
                             {"TwoNames", u"Button1;Text1;", {u"Button1", u"Text1"}},
                             {"Empty", u"", {}},
                             {"LoneSemicolon", u";", {u""}},
                             {"EmptyNameKeepsItsPlace", u"A;;B;", {u"A", u"", u"B"}},
                             {"NamesAreNotTrimmed", u" A ;", {u" A "}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnchorFlags, OnlyAnUpperCaseTAtTheEntrysPlaceAnchors)
{
    struct Row {
        const char16_t* flags;
        int entry;
        bool anchored;
    };
    // Entry numbers are 1-based: entry 2 of FTF is its second character, T. An entry past the end
    // of the string counts as not anchored, as with T and entry 2.
    const Row rows[] = {{u"T", 1, true},   {u"t", 1, false},   {u"T", 2, false},
                        {u"FTF", 2, true}, {u"FT ", 3, false}, {u"", 1, false}};
    for (const Row& row : rows)
        EXPECT_EQ(flagSet(row.flags, row.entry), row.anchored)
            << std::string(row.flags, row.flags + std::char_traits<char16_t>::length(row.flags))
            << " entry " << row.entry;
}

TEST(AnchorSixteenBits, RoundsHalvesToEvenAndRejectsOverflow)
{
    struct Row {
        double value;
        std::optional<std::int16_t> expected;
    };
    // Rounding comes before the range check, which makes the two ends differ: 32767.5 rounds to
    // the even 32768 and is rejected, while -32768.5 rounds to the even -32768 and still fits.
    // Empty braces stand for no value, which is also the answer for NaN.
    const Row rows[] = {{0.5, 0},      {1.5, 2},           {2.5, 2},           {-0.5, 0},
                        {-1.5, -2},    {2.4999, 2},        {2.5001, 3},        {32767.0, 32767},
                        {32767.5, {}}, {-32768.0, -32768}, {-32768.5, -32768}, {-32769.0, {}},
                        {1e300, {}},   {std::nan(""), {}}};
    for (const Row& row : rows)
        EXPECT_EQ(toInt16(row.value), row.expected) << row.value;
}

} // namespace
