/*
 * Tests the layout from end to end: a fake form or picture box holds controls, the Anchorel is
 * bound to it, and a resize triggers a pass whose effect is read from the controls' geometry.
 * Binding captures each listed control's position and its gaps to the right and bottom edges, so
 * properties and starting geometry must be set before bind. Two tables cover the anchor
 * combinations in twips and in other units; the single tests cover missing names, rebinding,
 * failing getters and rounding.
 */
#include "anchor_control.h"
#include "fake_host.h"

#include <gtest/gtest.h>

using namespace tenbrace;
using fake::HostObject;
using fake::Kind;

namespace {

// Compared exactly, without a tolerance; the expected values in the tables are whole numbers.
struct Geometry {
    double left, top, width, height;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Lets GoogleTest print readable numbers when two geometries differ.
std::ostream& operator<<(std::ostream& os, const Geometry& g)
{
    return os << "{" << g.left << ", " << g.top << ", " << g.width << ", " << g.height << "}";
}

Geometry geometryOf(const HostObject& c)
{
    return {c.number(u"Left"), c.number(u"Top"), c.number(u"Width"), c.number(u"Height")};
}

// A form of 4000 x 3000 twips holding C1 at Left 120, Top 200, 1000 x 500 (right gap 2880,
// bottom gap 2300), and an Anchorel.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = HostObject::make(Kind::Form);
        form->setGeometry(0, 0, 4000, 3000);
        c1 = form->addControl(u"C1", 120, 200, 1000, 500);
        control = ComPtr<AnchorControl>::adopt(new AnchorControl);
    }

    // The arguments follow the order list, top, bottom, right, left, the same as in the case
    // tables. A failed ASSERT leaves only this helper, not the calling test.
    void setProperties(std::u16string list, std::u16string top, std::u16string bottom,
                       std::u16string right, std::u16string left)
    {
        ASSERT_EQ(control->put_BoundControls(BString(list).get()), S_OK);
        ASSERT_EQ(control->put_BoundTop(BString(top).get()), S_OK);
        ASSERT_EQ(control->put_BoundBottom(BString(bottom).get()), S_OK);
        ASSERT_EQ(control->put_BoundRight(BString(right).get()), S_OK);
        ASSERT_EQ(control->put_BoundLeft(BString(left).get()), S_OK);
    }

    // The property takes the address of an object pointer, so the container needs a local variable
    // of the interface type.
    HRESULT bind(HostObject* container)
    {
        IDispatch* object = container;
        return control->putref_BoundContainer(&object);
    }

    // Unbinding passes the address of a null pointer, not a null address.
    HRESULT unbind()
    {
        IDispatch* none = nullptr;
        return control->putref_BoundContainer(&none);
    }

    ComPtr<HostObject> form;
    ComPtr<HostObject> c1;
    // Declared last and so destroyed first, while the form it may be subscribed to still exists.
    ComPtr<AnchorControl> control;
};

struct AxisCase {
    const char* name;
    const char16_t* top;
    const char16_t* bottom;
    const char16_t* right;
    const char16_t* left;
    double newWidth, newHeight;
    Geometry expected;
};

void PrintTo(const AxisCase& row, std::ostream* os)
{
    *os << row.name;
}

class AxisTable : public LayoutTest, public ::testing::WithParamInterface<AxisCase> {};

// Every row starts from the captured 4000 x 3000 and makes one pass.
TEST_P(AxisTable, OneResizeFromTheCapturedSize)
{
    const AxisCase& row = GetParam();
    setProperties(u"C1;", row.top, row.bottom, row.right, row.left);
    ASSERT_EQ(bind(form.get()), S_OK);
    form->resize(row.newWidth, row.newHeight);
    EXPECT_EQ(geometryOf(*c1), row.expected);
}

// Right gap 2880 is 4000 - 120 - 1000. At width 5000, following gives Left 5000 - 2880 - 1000 =
// 1120, and stretching gives Width 5000 - 2880 - 120 = 2000. At width 1000 the stretch would be
// -2000 and stops at 0, while a followed position may become negative. The vertical axis works the
// same way with the bottom gap 2300: at height 4000, Top becomes 1200 or Height 1500.
const AxisCase kAxisCases[] = {
    {"StretchRightAndLeft", u"F", u"F", u"T", u"T", 5000, 3000, {120, 200, 2000, 500}},
    {"FollowRight", u"F", u"F", u"T", u"F", 5000, 3000, {1120, 200, 1000, 500}},
    {"ShrinkStretchStopsAtZeroWidth", u"F", u"F", u"T", u"T", 1000, 3000, {120, 200, 0, 500}},
    {"ShrinkFollowGoesNegative", u"F", u"F", u"T", u"F", 1000, 3000, {-2880, 200, 1000, 500}},
    {"LeftOnlyNeverMoves", u"F", u"F", u"F", u"T", 5000, 4000, {120, 200, 1000, 500}},
    {"TopOnlyNeverMoves", u"T", u"F", u"F", u"F", 5000, 4000, {120, 200, 1000, 500}},
    {"FollowBottom", u"F", u"T", u"F", u"F", 4000, 4000, {120, 1200, 1000, 500}},
    {"StretchBottomAndTop", u"T", u"T", u"F", u"F", 4000, 4000, {120, 200, 1000, 1500}},
    {"StretchBoth", u"T", u"T", u"T", u"T", 5000, 4000, {120, 200, 2000, 1500}},
    {"LowerCaseIsNoAnchor", u"t", u"t", u"t", u"t", 5000, 4000, {120, 200, 1000, 500}},
    {"EmptyFlagsAreNoAnchor", u"", u"", u"", u"", 5000, 4000, {120, 200, 1000, 500}},
    // A right-only position is assigned as computed, beyond the 16-bit range too.
    {"FollowRightBeyondSixteenBits", u"F", u"F", u"T", u"F", 50000, 3000, {46120, 200, 1000, 500}},
    // A stretched size beyond 32767 fails; the control keeps its width instead of taking the
    // pass's working value 0.
    {"StretchOverflowKeepsSize", u"F", u"F", u"T", u"T", 40000, 3000, {120, 200, 1000, 500}},
};

INSTANTIATE_TEST_SUITE_P(Layout, AxisTable, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A container that measures its controls in units of its own: its outer Width and Height stay
// in twips, its ScaleWidth and ScaleHeight give its client area in those units.
struct Size {
    double width, height;
};

// One container before and after growing, in both of its measures; the control's geometry and the
// expected result are in the container's own units.
struct ScaledCase {
    const char* name;
    double mode;
    Size outer;  // twips
    Size client; // ScaleWidth and ScaleHeight
    Geometry control;
    const char16_t* top;
    const char16_t* bottom;
    const char16_t* right;
    const char16_t* left;
    Size grownOuter;
    Size grownClient;
    Geometry expected;
};

void PrintTo(const ScaledCase& row, std::ostream* os)
{
    *os << row.name;
}

class ScaledContainerTable : public LayoutTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledContainerTable, OneResizeInTheContainersUnits)
{
    const ScaledCase& row = GetParam();
    // The scale and both sizes must be in place before bind, which captures the gaps from them.
    form->numbers[u"ScaleMode"] = row.mode;
    form->numbers[u"ScaleWidth"] = row.client.width;
    form->numbers[u"ScaleHeight"] = row.client.height;
    form->setGeometry(0, 0, row.outer.width, row.outer.height);
    c1->setGeometry(row.control.left, row.control.top, row.control.width, row.control.height);
    setProperties(u"C1;", row.top, row.bottom, row.right, row.left);
    ASSERT_EQ(bind(form.get()), S_OK);
    // The new client size is stored before resize, because resize calls the control at once and
    // the pass reads these numbers.
    form->numbers[u"ScaleWidth"] = row.grownClient.width;
    form->numbers[u"ScaleHeight"] = row.grownClient.height;
    form->resize(row.grownOuter.width, row.grownOuter.height);
    EXPECT_EQ(geometryOf(*c1), row.expected);
}

// Only the growth in the container's own units may reach the control. In the pixel case the right
// gap is 352 - 232 - 80 = 40, so at 472 wide Left is 472 - 40 - 80 = 352; the 1800 twips of outer
// growth would have moved it to 2032. In the last row the client size stays put while the outer
// size grows by 1000, and the control still follows.
const ScaledCase kScaledCases[] = {
    // 352 x 240 pixels grown by 120 x 90: 1800 x 1350 twips.
    {"PixelsFollowRightAndBottom",
     3,
     {5400, 4065},
     {352, 240},
     {232, 208, 80, 25},
     u"F",
     u"T",
     u"T",
     u"F",
     {7200, 5415},
     {472, 330},
     {352, 298, 80, 25}},
    // 100 x 75 units of 60 twips from (-50, 10), grown by 30 x 22 units.
    {"UserScaleFollowRight",
     0,
     {6120, 4965},
     {100, 75},
     {30, 14, 16, 8},
     u"T",
     u"F",
     u"T",
     u"F",
     {7920, 6285},
     {130, 97},
     {60, 14, 16, 8}},
    {"UserScaleStretchBoth",
     0,
     {6120, 4965},
     {100, 75},
     {-46, 14, 60, 40},
     u"T",
     u"T",
     u"T",
     u"T",
     {7920, 6285},
     {130, 97},
     {-46, 14, 90, 62}},
    // 360 x 240 points grown by 90 x 60: 1800 x 1200 twips.
    {"PointsStretchBoth",
     2,
     {7320, 5265},
     {360, 240},
     {6, 36, 348, 168},
     u"T",
     u"T",
     u"T",
     u"T",
     {9120, 6465},
     {450, 300},
     {6, 36, 438, 228}},
    // A container in twips goes by its outer size, as it always has, whatever its ScaleWidth.
    {"TwipsByTheOuterSize",
     1,
     {4000, 3000},
     {3880, 2880},
     {120, 200, 1000, 500},
     u"F",
     u"T",
     u"T",
     u"F",
     {5000, 4000},
     {3880, 2880},
     {1120, 1200, 1000, 500}},
};

INSTANTIATE_TEST_SUITE_P(Layout, ScaledContainerTable, ::testing::ValuesIn(kScaledCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pass computes from the captured gaps, not from the previous result: at 4500 the width is 4500
// - 2880 - 120 = 1500 although it was 2000 just before, and back at 4000 the original geometry
// returns without drift.
TEST_F(LayoutTest, EveryPassStartsFromTheCapturedReference)
{
    setProperties(u"C1;", u"F", u"F", u"T", u"T");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->resize(5000, 3000);
    form->resize(4500, 3000);
    EXPECT_EQ(c1->number(u"Width"), 1500);
    form->resize(4000, 3000);
    EXPECT_EQ(geometryOf(*c1), (Geometry{120, 200, 1000, 500}));
}

TEST_F(LayoutTest, StretchedSizeIsWrittenAsSixteenBitsAndPositionAsComputed)
{
    form->addControl(u"C2", 500, 100, 1000, 300);
    setProperties(u"C1;C2;", u"FF", u"FF", u"TT", u"TF");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->resize(5000, 3000);
    // A stretch to the right writes Width and nothing else; Left is not put again, even with its
    // old value.
    ASSERT_EQ(c1->puts.size(), 1u);
    EXPECT_EQ(c1->puts[0], (std::pair<std::u16string, std::uint16_t>{u"Width", VT_I2}));
}

TEST_F(LayoutTest, MissingNameChangesNothingAndLaterEntriesStillLayOut)
{
    // The unknown name and the empty one still take places 1 and 2, so C1 is governed by the third
    // character of each flag string.
    setProperties(u"Nobody;;C1;", u"FFF", u"FFF", u"TTT", u"FFF");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->resize(5000, 3000);
    EXPECT_EQ(geometryOf(*c1), (Geometry{1120, 200, 1000, 500}));
}

TEST_F(LayoutTest, ShortFlagStringAnchorsOnlyTheEntriesItCovers)
{
    ComPtr<HostObject> c2 = form->addControl(u"C2", 100, 100, 500, 500);
    ComPtr<HostObject> c3 = form->addControl(u"C3", 100, 900, 500, 500);
    setProperties(u"C1;C2;C3;", u"", u"", u"T", u"");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->resize(5000, 3000);
    EXPECT_EQ(c1->number(u"Left"), 1120);
    // Checking the log rather than the geometry shows that controls without an anchor are not even
    // rewritten with the values they had.
    EXPECT_TRUE(c2->puts.empty());
    EXPECT_TRUE(c3->puts.empty());
}

// Names are looked up again in each pass, while the captured gap stays with the list entry. After
// the control returns, the old gap still applies: 4500 - 2880 - 1000 = 620. The fixture's own
// reference keeps C1 alive while it is off the form.
TEST_F(LayoutTest, RemovedControlIsSkippedAndReturnsWhenAddedAgain)
{
    setProperties(u"C1;", u"F", u"F", u"T", u"F");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->removeControl(u"C1");
    form->resize(5000, 3000);
    EXPECT_EQ(c1->number(u"Left"), 120);
    form->addExisting(u"C1", c1.get());
    form->resize(4500, 3000);
    EXPECT_EQ(c1->number(u"Left"), 620);
}

TEST_F(LayoutTest, ObjectThatIsNeitherFormNorPictureBoxStopsAllLayout)
{
    ComPtr<HostObject> frame = HostObject::make(Kind::Frame);
    frame->setGeometry(0, 0, 4000, 3000);
    setProperties(u"C1;", u"F", u"T", u"T", u"F");
    ASSERT_EQ(bind(form.get()), S_OK);
    // Binding a frame reports success, yet it ends the earlier binding: the form loses its
    // subscriber and the frame gains no effect on the controls.
    EXPECT_EQ(bind(frame.get()), S_OK);
    EXPECT_FALSE(control->layout().bound());
    EXPECT_EQ(form->sinkCount(), 0u);
    form->resize(5000, 4000);
    frame->resize(5000, 4000);
    EXPECT_TRUE(c1->puts.empty());
}

// Without a binding C1 stays where the last pass put it. Binding again at 6000 measures from
// there: 6000 - 1120 - 1000 = 3880, so at 7000 Left becomes 7000 - 3880 - 1000 = 2120.
TEST_F(LayoutTest, NoneStopsPassesAndSettingAgainRecaptures)
{
    setProperties(u"C1;", u"F", u"F", u"T", u"F");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->resize(5000, 3000);
    ASSERT_EQ(c1->number(u"Left"), 1120);

    EXPECT_EQ(unbind(), S_OK);
    EXPECT_EQ(form->sinkCount(), 0u);
    form->resize(6000, 3000);
    EXPECT_EQ(c1->number(u"Left"), 1120);

    // Captured afresh at 6000 wide: the right gap is now 3880.
    ASSERT_EQ(bind(form.get()), S_OK);
    // One subscriber, not two: the cancelled one did not come back with the new binding.
    EXPECT_EQ(form->sinkCount(), 1u);
    form->resize(7000, 3000);
    EXPECT_EQ(c1->number(u"Left"), 2120);
}

// Sizes come from the picture box, but the names are looked up among the controls of its parent
// form. Inner has a right gap of 3000 - 100 - 1000 = 1900 and a bottom gap of 2000 - 100 - 400 =
// 1500. At 4000 x 2500 its width becomes 4000 - 1900 - 100 = 2000 and its top 2500 - 1500 - 400 =
// 600.
TEST_F(LayoutTest, PictureBoxContainerUsesItsFormsControls)
{
    ComPtr<HostObject> picture = form->addControl(u"Picture1", 0, 0, 3000, 2000);
    ComPtr<HostObject> box = HostObject::make(Kind::PictureBox);
    box->setGeometry(0, 0, 3000, 2000);
    box->setParent(form.get());
    ComPtr<HostObject> inner = form->addControl(u"Inner", 100, 100, 1000, 400);
    setProperties(u"Inner;", u"F", u"T", u"T", u"T");
    ASSERT_EQ(bind(box.get()), S_OK);
    form->resize(9000, 9000); // not the container: nothing happens
    EXPECT_TRUE(inner->puts.empty());
    box->resize(4000, 2500);
    EXPECT_EQ(geometryOf(*inner), (Geometry{100, 600, 2000, 400}));
}

TEST_F(LayoutTest, UnreadableParentFailsTheCallAndKeepsTheSubscription)
{
    ComPtr<HostObject> box = HostObject::make(Kind::PictureBox);
    box->setGeometry(0, 0, 3000, 2000);
    form->addExisting(u"Picture1", box.get());
    box->setParent(form.get());
    // Only the getter fails; the parent itself is set, so the form and C1 do exist.
    box->failingGets.insert(u"Parent");
    setProperties(u"C1;", u"T", u"T", u"T", u"T");
    EXPECT_TRUE(FAILED(bind(box.get())));
    // The subscription remains although the call failed, so later resizes still start a pass,
    // which must cope with having no form and no captured values.
    EXPECT_EQ(box->sinkCount(), 1u);
    EXPECT_TRUE(control->layout().startLeft().empty()) << "nothing was captured";
    EXPECT_TRUE(control->layout().rightGap().empty());
    // The pass has no form to look C1 up in, though the box's real parent holds it.
    box->resize(4000, 2500);
    EXPECT_TRUE(c1->puts.empty());
}

// The axes are independent: with Width unreadable the horizontal step is left out and Left stays
// 120, while the vertical step still moves Top to 4000 - 2300 - 500 = 1200.
TEST_F(LayoutTest, UnreadableContainerSizeSkipsTheSteps)
{
    setProperties(u"C1;", u"F", u"T", u"T", u"F");
    ASSERT_EQ(bind(form.get()), S_OK);
    form->failingGets.insert(u"Width");
    form->resize(5000, 4000);
    EXPECT_EQ(geometryOf(*c1), (Geometry{120, 1200, 1000, 500}));
}

// A list changed after the capture: entry 2 has no captured geometry, so its stretch fails and
// the control keeps its size rather than taking entry 1's stretched width.
TEST_F(LayoutTest, StretchWithoutCapturedElementKeepsTheControlsSize)
{
    ComPtr<HostObject> c2 = form->addControl(u"C2", 300, 1000, 700, 400);
    setProperties(u"C1;", u"FF", u"FF", u"TT", u"TT");
    ASSERT_EQ(bind(form.get()), S_OK);
    // The list grows without a new bind, so a captured element exists for entry 1 only.
    ASSERT_EQ(control->put_BoundControls(BString(u"C1;C2;").get()), S_OK);
    form->resize(5000, 3000);
    EXPECT_EQ(c1->number(u"Width"), 2000);
    EXPECT_EQ(geometryOf(*c2), (Geometry{300, 1000, 700, 400}));
}

// Ties go to the even number: 120.5 becomes 120 and 121.5 becomes 122. Far shows both ends of the
// range: Left 40000 is above 32767 and the gap -37000 is below -32768, so both elements stay 0.
// The empty flags show that capture does not depend on anchoring.
TEST_F(LayoutTest, CaptureRoundsHalvesToEvenAndLeavesOverflowAtZero)
{
    form->addControl(u"Half", 120.5, 121.5, 1000, 500);
    form->addControl(u"Far", 40000, 0, 1000, 500);
    setProperties(u"Half;Far;", u"", u"", u"", u"");
    ASSERT_EQ(bind(form.get()), S_OK);
    EXPECT_EQ(control->layout().startLeft(), (std::vector<std::int16_t>{120, 0}));
    EXPECT_EQ(control->layout().startTop(), (std::vector<std::int16_t>{122, 0}));
    // 4000 - 120.5 - 1000 = 2879.5 rounds to 2880; 4000 - 40000 - 1000 overflows.
    EXPECT_EQ(control->layout().rightGap(), (std::vector<std::int16_t>{2880, 0}));
}

TEST_F(LayoutTest, RecaptureCutsTheArraysAndKeepsElementsOfMissingNames)
{
    form->addControl(u"C2", 300, 1000, 700, 400);
    setProperties(u"C1;C2;", u"", u"", u"", u"");
    ASSERT_EQ(bind(form.get()), S_OK);
    ASSERT_EQ(control->layout().startLeft(), (std::vector<std::int16_t>{120, 300}));
    ASSERT_EQ(control->put_BoundControls(BString(u"Gone;").get()), S_OK);
    ASSERT_EQ(bind(form.get()), S_OK);
    // The arrays shrink to the one entry of the new list. No control named Gone exists to measure,
    // so element 1 keeps the 120 captured for C1 instead of being reset to 0.
    EXPECT_EQ(control->layout().startLeft(), (std::vector<std::int16_t>{120}));
}

TEST_F(LayoutTest, ReleasedControlLeavesNoSubscriptionBehind)
{
    setProperties(u"C1;", u"F", u"F", u"T", u"F");
    ASSERT_EQ(bind(form.get()), S_OK);
    // This drops the test's only reference. The subscription must not keep the control alive, and
    // must be gone before the form resizes again.
    control.reset();
    EXPECT_EQ(form->sinkCount(), 0u);
    form->resize(5000, 3000);
    EXPECT_TRUE(c1->puts.empty());
}

} // namespace
