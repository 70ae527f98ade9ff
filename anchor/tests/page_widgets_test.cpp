// The page object as a frame drives it, with its real widgets inside the frame's page area.
#include "anchor_control.h"
#include "bound_controls_property_page.h"
#include "fake_container.h"

#include "tenbrace/late_bound.h"
#include "tenbrace/tenbrace_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tenbrace;

namespace {

// Follows the frame's order of calls: site, objects, activate, edits, apply, deactivate. It needs
// a real QApplication, since widgets cannot exist without one.
TEST(BoundControlsPageWidgets, UserClickInTheFramesPageAreaReachesTheControl)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    // Declared before the area so that it outlives every widget; it also keeps references to argc
    // and argv.
    QApplication app(argc, argv);
    QWidget area;
    area.resize(400, 300);
    area.show();

    fake::PageSite frame;
    ComPtr<IPropertyPage> page;
    ASSERT_EQ(createBoundControlsPage(nullptr, IID_IPropertyPage, page.putVoid()), S_OK);
    PROPPAGEINFO info;
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(bstrView(info.title), u"BoundControls");
    // At 15 twips per pixel (96 dpi) the page measures 223 by 176 pixels.
    EXPECT_EQ(info.widthTwips, 3345);
    EXPECT_EQ(info.heightTwips, 2640);
    // The caller owns the returned title and has to free it.
    SysFreeString(info.title);

    auto control = ComPtr<AnchorControl>::adopt(new AnchorControl);
    IUnknown* selection[] = {static_cast<_Anchorel*>(control.get())};
    ASSERT_EQ(page->SetPageSite(&frame), S_OK);
    ASSERT_EQ(page->SetObjects(1, selection), S_OK);
    ASSERT_EQ(page->Activate(&area), S_OK);
    // A second activation without a Deactivate in between is refused.
    EXPECT_EQ(page->Activate(&area), E_UNEXPECTED);

    // The page's widgets are created inside the area and are found by object name, so renaming one
    // breaks the lookup.
    auto* list = area.findChild<QListWidget*>(QStringLiteral("ListOfControls"));
    auto* left = area.findChild<QCheckBox*>(QStringLiteral("ChLeft"));
    auto* bottom = area.findChild<QCheckBox*>(QStringLiteral("ChBottom"));
    auto* remove = area.findChild<QPushButton*>(QStringLiteral("btRemove"));
    ASSERT_TRUE(list && left && bottom && remove);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Button1"));
    EXPECT_TRUE(bottom->isChecked());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(frame.changed);
    // Designed at 120, 120 twips: 8, 8 pixels at 96 dpi.
    EXPECT_EQ(list->geometry().topLeft(), QPoint(8, 8));

    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_TRUE(frame.changed);
    // The click only marks the page as changed; the control receives the new flag here.
    ASSERT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(control->properties().boundLeft, u"T");

    // A mouse click on another line shows that line's own entry.
    auto* top = area.findChild<QCheckBox*>(QStringLiteral("ChTop"));
    auto* nameBox = area.findChild<QLineEdit*>(QStringLiteral("txName"));
    ASSERT_TRUE(top && nameBox);
    ASSERT_EQ(control->put_BoundControls(BString(u"A;B;").get()), S_OK);
    ASSERT_EQ(control->put_BoundTop(BString(u"FT").get()), S_OK);
    // The new strings went straight into the control, so the selection is set again to make the
    // active page load them.
    ASSERT_EQ(page->SetObjects(1, selection), S_OK);
    // Items are drawn on the viewport, and visualItemRect uses its coordinates, so the click is
    // sent there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(nameBox->text(), QStringLiteral("B"));
    EXPECT_TRUE(top->isChecked());

    // Tab order as designed: the list, the four check boxes, Add, the name box, Remove.
    QStringList chain;
    QWidget* w = list;
    // The focus chain is a ring, so the walk ends on returning to the list. Widgets that Tab does
    // not reach are left out.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != list);
    EXPECT_EQ(chain, (QStringList{"ListOfControls", "ChTop", "ChBottom", "ChLeft", "ChRight",
                                  "btAdd", "txName", "btRemove"}));

    EXPECT_EQ(page->Deactivate(), S_OK);
    // The widgets must be gone from the area as soon as Deactivate returns.
    EXPECT_EQ(area.findChild<QListWidget*>(), nullptr);
    EXPECT_EQ(page->Deactivate(), S_FALSE);
    // Takes the selection and the site away from the page before the local control and frame go
    // out of scope.
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
}

} // namespace
