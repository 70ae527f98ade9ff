// Hosts that call back into the control while a layout pass runs. Our own host does neither,
// but any host program may: it may drop the control from a bound control's resize handler, or
// hand the control its container again from a property getter.
#include "anchor_control.h"
#include "fake_host.h"

#include <gtest/gtest.h>

using namespace tenbrace;
using fake::HostObject;
using fake::Kind;

namespace {

// A form of 4000 x 3000 twips with C1 (right gap 2880) and C2 (right gap 2500), both following
// the right edge, and an Anchorel bound to the form.
class ReentrantHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = HostObject::make(Kind::Form);
        form->setGeometry(0, 0, 4000, 3000);
        c1 = form->addControl(u"C1", 120, 200, 1000, 500);
        c2 = form->addControl(u"C2", 500, 1000, 1000, 300);
        control = ComPtr<AnchorControl>::adopt(new AnchorControl);
        ASSERT_EQ(control->put_BoundControls(BString(u"C1;C2;").get()), S_OK);
        ASSERT_EQ(control->put_BoundRight(BString(u"TT").get()), S_OK);
        ASSERT_EQ(control->put_BoundLeft(BString(u"FF").get()), S_OK);
        ASSERT_EQ(control->put_BoundBottom(BString(u"FF").get()), S_OK);
        ASSERT_EQ(bind(), S_OK);
    }

    HRESULT bind()
    {
        IDispatch* object = form.get();
        return control->putref_BoundContainer(&object);
    }

    ComPtr<HostObject> form;
    ComPtr<HostObject> c1;
    ComPtr<HostObject> c2;
    ComPtr<AnchorControl> control;
};

TEST_F(ReentrantHost, ControlReleasedDuringThePassLivesUntilThePassEnds)
{
    c1->onCall = [this](const std::u16string& member, bool put) {
        if (put && member == u"Left")
            control.reset(); // the host's last reference
    };
    std::size_t subscribersWhileC2Moves = 0;
    c2->onCall = [&](const std::u16string& member, bool put) {
        if (put && member == u"Left")
            subscribersWhileC2Moves = form->sinkCount();
    };

    form->resize(5000, 3000);

    EXPECT_EQ(c1->number(u"Left"), 1120);
    EXPECT_EQ(c2->number(u"Left"), 1500) << "the entry after the release is still laid out";
    EXPECT_EQ(subscribersWhileC2Moves, 1u) << "the control was gone before the pass ended";
    EXPECT_EQ(form->sinkCount(), 0u) << "the control goes once the pass is over";
}

// The getter re-enters BoundContainer with a new list: the recapture cuts the arrays to one
// element at its first entry and rebuilds the second from a name that matches nothing.
TEST_F(ReentrantHost, RecaptureFromAGetterDoesNotChangeTheValuesOfTheRunningStep)
{
    bool reentered = false;
    c2->onCall = [&](const std::u16string& member, bool put) {
        if (put || member != u"Width" || reentered)
            return;
        reentered = true;
        ASSERT_EQ(control->put_BoundControls(BString(u"C1;Gone;").get()), S_OK);
        ASSERT_EQ(bind(), S_OK);
    };

    form->resize(5000, 3000);

    ASSERT_TRUE(reentered);
    EXPECT_EQ(c2->number(u"Left"), 1500) << "C2 must keep the right gap captured for it, 2500";
    EXPECT_EQ(control->layout().rightGap(), (std::vector<std::int16_t>{2880, 0}));
}

} // namespace
