#include "activities/InviteVC.h"
#include "screenparts/activities/ZRView.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/H5GameDetailVC.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "tests/gamedetail/pages/PagesFixture.h"

namespace PagesTests {

namespace {

class InvitationPanel : public PagesFixture {
protected:
    ~InvitationPanel() override { TempData::setInvitationData(0); }

    // The panel's top edge as drawn.
    static double drawnTop(const ZRView& panel)
    {
        return panel.layer().presentationPosition().y - panel.layer().presentationBounds().height() / 2;
    }
};

// With invitation data the share operation asks "invite_data" and slides the panel up over a
// dimming mask in 0.25 s; a tap on the mask slides it down in 0.25 s, then fades the mask in
// 0.15 s and removes both. The clock is the virtual one.
TEST_F(InvitationPanel, SlidesInAndOutOverTheMask)
{
    const double H = UI::Screen::main().height();
    logIn();
    TempData::setInvitationData(2);
    auto page = open<ZKGameDetailVC>("201");
    page->to_share();
    settle();
    ASSERT_EQ(requests("invite_data").size(), 1u);
    EXPECT_EQ(requests("invite_data")[0].decoded->value("invite_type"), "2");
    ASSERT_NE(page->sharePanel.zrView, nullptr);
    ASSERT_NE(page->sharePanel.mask, nullptr);
    auto panel = page->sharePanel.zrView;
    auto mask = page->sharePanel.mask;
    EXPECT_TRUE(panel->dic.isObject());
    EXPECT_EQ(panel->gameid, "201");
    EXPECT_DOUBLE_EQ(mask->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(panel->frame().y(), H - 300);
    EXPECT_NEAR(drawnTop(*panel), H, 1);
    driver->advance(0.125);
    EXPECT_GT(drawnTop(*panel), H - 300 + 1);
    EXPECT_LT(drawnTop(*panel), H - 1);
    driver->advance(0.13);
    EXPECT_NEAR(drawnTop(*panel), H - 300, 0.5);

    page->maskClick();
    driver->advance(0.2);
    EXPECT_DOUBLE_EQ(mask->layer().presentationOpacity(), 0.4);
    EXPECT_NE(mask->superview(), nullptr);
    driver->advance(0.1);
    settle();
    EXPECT_NEAR(drawnTop(*panel), H, 0.5);
    EXPECT_NE(mask->superview(), nullptr);
    driver->advance(0.2);
    settle();
    EXPECT_EQ(mask->superview(), nullptr);
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(page->sharePanel.zrView, nullptr);
}

// Nobody logged in: the login flow, no request. Invitation data 0: the invite screen for the
// game.
TEST_F(InvitationPanel, LoginFirstAndTheInviteScreenWithoutData)
{
    TempData::setInvitationData(2);
    auto guest = open<H5GameDetailVC>("301");
    guest->to_share();
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();
    EXPECT_TRUE(requests("invite_data").empty());

    logIn();
    TempData::setInvitationData(0);
    auto page = open<H5GameDetailVC>("301");
    page->to_share();
    settle();
    auto invite = std::dynamic_pointer_cast<InviteVC>(navigation->topViewController());
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->gameid, "301");
    EXPECT_TRUE(requests("invite_data").empty());
}

}

}
