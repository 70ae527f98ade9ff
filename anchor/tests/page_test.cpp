#include "anchor_control.h"
#include "bound_controls_page.h"
#include "fake_container.h"

#include "tenbrace/late_bound.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace tenbrace;

namespace {

// The page's own controls without a window: a list box, a name box, four check boxes and the
// Remove button's enabled state.
class FakeControls final : public PageControls {
public:
    QStringList lines;
    int selected = -1;
    QString name;
    bool nameHasFocus = false;
    std::map<AnchorEdge, int> checks{{AnchorEdge::Top, 0},
                                     {AnchorEdge::Bottom, 0},
                                     {AnchorEdge::Left, 0},
                                     {AnchorEdge::Right, 0}};
    bool removeEnabled = true;

    void listClear() override
    {
        lines.clear();
        selected = -1;
    }
    void listAddLine(const QString& text) override { lines.append(text); }
    void listRemoveLine(int index) override
    {
        lines.removeAt(index);
        selected = -1;
    }
    int listCount() const override { return static_cast<int>(lines.size()); }
    int listSelectedIndex() const override { return selected; }
    void listSetSelectedIndex(int index) override { selected = index; }
    void listSetLineText(int index, const QString& text) override { lines[index] = text; }
    QString listLineText(int index) const override { return lines.at(index); }
    QString nameText() const override { return name; }
    void setNameText(const QString& text) override { name = text; }
    void focusName() override { nameHasFocus = true; }
    int checkValue(AnchorEdge edge) const override { return checks.at(edge); }
    void setCheckValue(AnchorEdge edge, int value) override { checks[edge] = value; }
    void setRemoveEnabled(bool enabled) override { removeEnabled = enabled; }
};

using Five = std::array<QString, 5>; // BoundControls, BoundTop, BoundBottom, BoundRight, BoundLeft

class PageFlow : public ::testing::Test {
protected:
    void SetUp() override { page.setSite(&frame); }

    ComPtr<AnchorControl> makeControl(const Five& values)
    {
        auto control = ComPtr<AnchorControl>::adopt(new AnchorControl);
        const char16_t* names[] = {u"BoundControls", u"BoundTop", u"BoundBottom", u"BoundRight",
                                   u"BoundLeft"};
        for (std::size_t i = 0; i < 5; ++i) {
            const Variant v{std::u16string_view(values[i].toStdU16String())};
            EXPECT_EQ(putProperty(control.get(), names[i], *v.get()), S_OK);
        }
        return control;
    }

    void select(std::initializer_list<AnchorControl*> controls)
    {
        std::vector<ComPtr<IDispatch>> selection;
        for (AnchorControl* c : controls)
            selection.emplace_back(static_cast<_Anchorel*>(c));
        page.setSelection(selection);
        page.selectionLoad();
    }

    static Five valuesOf(AnchorControl* control)
    {
        const AnchorProperties& p = control->properties();
        auto q = [](const std::u16string& s) { return QString::fromStdU16String(s); };
        return {q(p.boundControls), q(p.boundTop), q(p.boundBottom), q(p.boundRight),
                q(p.boundLeft)};
    }

    std::array<int, 4> checkBoxes() const
    {
        return {controls.checks.at(AnchorEdge::Top), controls.checks.at(AnchorEdge::Bottom),
                controls.checks.at(AnchorEdge::Left), controls.checks.at(AnchorEdge::Right)};
    }

    FakeControls controls;
    fake::PageSite frame;
    BoundControlsPage page{controls};
};

const Five kDefaults = {"Button1;", "F", "T", "T", "F"};

TEST_F(PageFlow, DefaultsLoadAsOneLineAndApplyBackUnchanged)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    select({control.get()});
    EXPECT_EQ(controls.lines, QStringList{"Button1"});
    EXPECT_EQ(controls.selected, 0);
    EXPECT_EQ(controls.name, "Button1");
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_FALSE(controls.removeEnabled);
    EXPECT_FALSE(frame.changed);
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get()), kDefaults);
}

TEST_F(PageFlow, ApplyWritesAllFivePropertiesInItsOwnOrderEvenWhenUnchanged)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    fake::Site site;
    control->SetSite(&site);
    select({control.get()});
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(site.changed,
              (std::vector<std::u16string>{u"BoundControls", u"BoundTop", u"BoundBottom",
                                           u"BoundLeft", u"BoundRight"}));
    control->SetSite(nullptr);
}

TEST_F(PageFlow, ShortFlagStringsLoadAsNotAnchoredAndApplyAtFullLength)
{
    ComPtr<AnchorControl> control = makeControl({"A;B;C;", "", "T", "TF", "t"});
    select({control.get()});
    EXPECT_EQ(controls.lines, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(page.flags(AnchorEdge::Right), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(page.flags(AnchorEdge::Left), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(controls.removeEnabled);
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get()), (Five{"A;B;C;", "FFF", "TFF", "TFF", "FFF"}));
}

TEST_F(PageFlow, RemoveSelectsTheNextLineOrTheNewLast)
{
    struct Row {
        int removed;
        QStringList left;
        int selected;
        QString name;
    };
    for (const Row& row : {Row{0, {"B", "C"}, 0, "B"}, Row{2, {"A", "B"}, 1, "B"}}) {
        ComPtr<AnchorControl> control = makeControl({"A;B;C;", "FTF", "FFF", "FFF", "FFF"});
        select({control.get()});
        frame.changed = false;
        controls.selected = row.removed;
        page.lineSelected();
        page.removeClicked();
        EXPECT_EQ(controls.lines, row.left);
        EXPECT_EQ(controls.selected, row.selected);
        EXPECT_EQ(controls.name, row.name);
        EXPECT_EQ(controls.checks[AnchorEdge::Top], 1); // B's top flag followed its line
        EXPECT_TRUE(frame.changed);
        EXPECT_TRUE(controls.removeEnabled);
    }
}

TEST_F(PageFlow, AddEnterAndLeavingTheNameBox)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    select({control.get()});
    page.addClicked();
    EXPECT_EQ(controls.lines, (QStringList{"Button1", ""}));
    EXPECT_EQ(controls.selected, 1);
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(controls.nameHasFocus);
    EXPECT_EQ(controls.name, "");
    EXPECT_EQ(page.editIndex(), 1);
    EXPECT_TRUE(frame.changed);
    EXPECT_TRUE(controls.removeEnabled);

    controls.name = "Text1";
    page.nameKeyDown(13);
    EXPECT_EQ(controls.lines[1], "Text1");
    EXPECT_EQ(page.names()[1], "");
    page.nameFocusOut();
    EXPECT_EQ(page.names()[1], "Text1");

    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get()), (Five{"Button1;Text1;", "FF", "TF", "TF", "FF"}));
}

TEST_F(PageFlow, RenamingAloneDoesNotSetTheChangedFlagButACheckBoxClickDoes)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    select({control.get()});
    page.nameFocusIn();
    controls.name = "Command1";
    page.nameKeyDown(13);
    page.nameFocusOut();
    EXPECT_FALSE(frame.changed);

    controls.checks[AnchorEdge::Left] = 1;
    page.checkClicked(AnchorEdge::Left);
    EXPECT_TRUE(frame.changed);
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get()), (Five{"Command1;", "F", "T", "T", "T"}));
}

TEST_F(PageFlow, NameWithSemicolonBecomesTwoEntriesAfterApplyAndReload)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    select({control.get()});
    page.nameFocusIn();
    controls.name = "A;B";
    page.nameFocusOut();
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get())[0], "A;B;");
    select({control.get()});
    EXPECT_EQ(controls.lines, (QStringList{"A", "B"}));
    EXPECT_EQ(page.flags(AnchorEdge::Bottom), (std::vector<bool>{true, false}));
}

TEST_F(PageFlow, OnlyTheFirstOfSeveralSelectedControlsIsShownAndWritten)
{
    ComPtr<AnchorControl> first = makeControl({"One;", "T", "F", "F", "F"});
    ComPtr<AnchorControl> second = makeControl({"Two;Three;", "FF", "FF", "FF", "FF"});
    select({first.get(), second.get()});
    EXPECT_EQ(controls.lines, QStringList{"One"});
    page.addClicked();
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(first.get()), (Five{"One;;", "TF", "FF", "FF", "FF"}));
    EXPECT_EQ(valuesOf(second.get()), (Five{"Two;Three;", "FF", "FF", "FF", "FF"}));
}

TEST_F(PageFlow, EmptyListGivesAnEmptyPageThatNeverCarriesEarlierEntries)
{
    ComPtr<AnchorControl> earlier = makeControl({"A;B;", "TT", "TT", "TT", "TT"});
    ComPtr<AnchorControl> empty = makeControl({"", "", "", "", ""});
    select({earlier.get()});
    select({empty.get()});
    EXPECT_TRUE(controls.lines.isEmpty());
    EXPECT_TRUE(page.names().empty());
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(controls.name, "");
    EXPECT_FALSE(controls.removeEnabled);

    // Renaming with no entry does nothing; Apply writes five empty strings.
    page.nameFocusIn();
    controls.name = "Lost";
    page.nameKeyDown(13);
    page.nameFocusOut();
    page.checkClicked(AnchorEdge::Top);
    EXPECT_FALSE(frame.changed);
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(empty.get()), (Five{"", "", "", "", ""}));

    // Add starts the list.
    page.addClicked();
    EXPECT_EQ(controls.lines, QStringList{""});
    EXPECT_FALSE(controls.removeEnabled);
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(empty.get()), (Five{";", "F", "F", "F", "F"}));
}

TEST_F(PageFlow, WithoutSelectedControlThePageShowsNothingAndApplyChangesNothing)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    select({control.get()});
    page.setSelection({});
    page.selectionLoad();
    EXPECT_TRUE(controls.lines.isEmpty());
    page.addClicked();
    EXPECT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get()), kDefaults);
}

TEST_F(PageFlow, LineSelectionShowsEachEntrysFlags)
{
    ComPtr<AnchorControl> control = makeControl({"A;B;", "TF", "FT", "TT", "FT"});
    select({control.get()});
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{1, 0, 0, 1}));
    controls.selected = 1;
    page.lineSelected();
    EXPECT_EQ(controls.name, "B");
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{0, 1, 1, 1}));
}

} // namespace

namespace {

// A frame beside a form that holds the controls named in `controls`, recording what the page
// reports of its entries.
class DesignFrame final : public IPropertyPageSite, public IDesignPageSite {
public:
    QStringList controls;
    bool changed = false;
    std::vector<QStringList> reports;

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IPropertyPageSite)
            *out = static_cast<IPropertyPageSite*>(this);
        else if (iid == IID_IDesignPageSite)
            *out = static_cast<IDesignPageSite*>(this);
        else
            *out = nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT SetChanged(std::int32_t value) override
    {
        changed = value != 0;
        return S_OK;
    }
    HRESULT IsBindable(const char16_t* name, std::int32_t* bindable) override
    {
        *bindable = controls.contains(QString::fromUtf16(name), Qt::CaseInsensitive) ? 1 : 0;
        return S_OK;
    }
    HRESULT EntriesChanged(const char16_t* list, const char16_t* top, const char16_t* bottom,
                           const char16_t* left, const char16_t* right) override
    {
        reports.push_back({QString::fromUtf16(list), QString::fromUtf16(top),
                           QString::fromUtf16(bottom), QString::fromUtf16(left),
                           QString::fromUtf16(right)});
        return S_OK;
    }
};

class PageBesideAForm : public PageFlow {
protected:
    void SetUp() override
    {
        design.controls = {"txtNote", "cmdOk", "picTools"};
        page.setSite(&design);
    }
    // The page holds the frame, which goes before it.
    void TearDown() override { page.setSite(nullptr); }

    DesignFrame design;
};

TEST_F(PageBesideAForm, APickSelectsTheEntryThatNamesItInAnyCase)
{
    ComPtr<AnchorControl> control = makeControl({"txtNote;cmdOk;", "TF", "TT", "FT", "TF"});
    select({control.get()});
    page.pickControl("CMDOK");
    EXPECT_EQ(controls.lines, (QStringList{"txtNote", "cmdOk"}));
    EXPECT_EQ(controls.selected, 1);
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_FALSE(design.changed);
}

// A new control's default "Button1;" names no control of this form: the first pick takes its
// place and keeps its anchors.
TEST_F(PageBesideAForm, APickNamesTheSelectedEntryThatNamesNoControl)
{
    ComPtr<AnchorControl> control = makeControl(kDefaults);
    select({control.get()});
    page.pickControl("cmdOk");
    EXPECT_EQ(controls.lines, QStringList{"cmdOk"});
    EXPECT_EQ(controls.name, "cmdOk");
    EXPECT_TRUE(design.changed);
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_EQ(valuesOf(control.get()), (Five{"cmdOk;", "F", "T", "T", "F"}));
}

TEST_F(PageBesideAForm, APickOfAnotherControlAddsItNotAnchoredAndReportsTheEntries)
{
    ComPtr<AnchorControl> control = makeControl({"txtNote;", "T", "T", "T", "T"});
    select({control.get()});
    ASSERT_EQ(design.reports.size(), 1u);
    page.pickControl("picTools");
    EXPECT_EQ(controls.lines, (QStringList{"txtNote", "picTools"}));
    EXPECT_EQ(controls.selected, 1);
    EXPECT_EQ(checkBoxes(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(controls.removeEnabled);
    EXPECT_TRUE(design.changed);
    // BoundControls, BoundTop, BoundBottom, BoundLeft, BoundRight, as an apply writes them.
    EXPECT_EQ(design.reports.back(), (QStringList{"txtNote;picTools;", "TF", "TF", "TF", "TF"}));
}

// Nothing is written, the line at fault is selected and the page says why; an empty entry
// binds nothing and passes.
TEST_F(PageBesideAForm, ApplyRefusesANameThatIsNoControlOfTheForm)
{
    const Five before = {";txtNote;txtGone;", "FFF", "TTT", "TTT", "FFF"};
    ComPtr<AnchorControl> control = makeControl(before);
    select({control.get()});
    EXPECT_EQ(page.apply(), E_NOTBINDABLE);
    EXPECT_EQ(valuesOf(control.get()), before);
    EXPECT_EQ(controls.selected, 2);
    EXPECT_TRUE(page.applyRefusal().startsWith(u"txtGone is no control of the form"))
        << page.applyRefusal().toStdString();
    page.pickControl("cmdOk");
    ASSERT_EQ(page.apply(), S_OK);
    EXPECT_TRUE(page.applyRefusal().isEmpty());
    EXPECT_EQ(valuesOf(control.get()), (Five{";txtNote;cmdOk;", "FFF", "TTT", "TTT", "FFF"}));
}

} // namespace
