#include "shell/AppDelegateShell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CustomerServiceChatStandIn.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "recharge/RechargeErrorVC.h"
#include "sandbox/Database.h"
#include "tests/gamedetail/DetailTabsFixture.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

class RechargeErrorVCTest : public DetailTabsFixture {
protected:
    // The page pushed as the recharge page pushes it, then its service row tapped.
    Fnd::Json enterChat()
    {
        auto page = RechargeErrorVC::make();
        host->navigationController()->pushViewController(page, false);
        settle();
        auto tapArea = driver->viewWithTag(3001, false);
        EXPECT_TRUE(tapArea);
        // The row sits low in the content: scrolled into view first.
        page->scrollView()->setContentOffset({ 0, page->scrollView()->contentSize().height - page->scrollView()->frame().height() });
        EXPECT_TRUE(driver->tap(tapArea));
        auto& chat = Svc::CustomerServiceChatStandIn::shared();
        EXPECT_EQ(chat.callCount("enterChat"), ++chats);
        return chat.lastCall("enterChat").arguments["params"];
    }

    int chats { 0 };
};

TEST_F(RechargeErrorVCTest, PageTextsAndLayout)
{
    auto page = RechargeErrorVC::make();
    host->navigationController()->pushViewController(page, false);
    settle();
    const auto& screen = UI::Screen::main();
    EXPECT_EQ(page->title(), "储值失败");
    EXPECT_FALSE(host->navigationController()->isNavigationBarHidden());
    EXPECT_TRUE(driver->viewWithText("亲爱的用户，系统检测到您有多次储值失败的情况，建议更换付款方式重新尝试，或联系下方的「在线客服」获取帮助。", false));
    for (const char* text : { "在线客服", "在线时间: 9时--22时(UTC+08:00)", "关注主页" })
        EXPECT_TRUE(driver->viewWithText(text, false)) << text;
    // The panel's heading sits on its rule, centred; the icon 15 under it.
    auto heading = driver->viewWithText("在线客服", false);
    ASSERT_TRUE(heading && heading->superview());
    const double panelWidth = heading->superview()->frame().width();
    // Centred by arithmetic: half the panel's width less 50 for a heading 100 wide.
    EXPECT_EQ(heading->frame(), (Gfx::Rect { panelWidth / 2 - 50, 26, 100, 16 }));
    // The content is the screen's height, the panel its bottom 200 points.
    EXPECT_EQ(page->scrollView()->frame().minY(), screen.statusBarHeight() + 44);
    // The scroll view begins below the status bar and the 44 point bar, yet its content is as high
    // as the whole screen, so the lowest part is reached by scrolling.
    EXPECT_EQ(page->scrollView()->contentSize().height, screen.height());
    auto tapArea = driver->viewWithTag(3001, false);
    ASSERT_TRUE(tapArea);
    EXPECT_EQ(tapArea->frame().width(), screen.width());
    // The picture stands centred and keeps its image's proportions.
    auto pictures = driver->findAll([](UI::View& view) {
        auto* picture = dynamic_cast<UI::ImageView*>(&view);
        return picture && picture->image() == UI::Image::named("recharge_error");
    }, false);
    ASSERT_EQ(pictures.size(), 1u);
    const Gfx::Rect frame = pictures[0]->frame();
    const Gfx::Size drawn = std::static_pointer_cast<UI::ImageView>(pictures[0])->image()->size();
    EXPECT_DOUBLE_EQ(frame.midX(), screen.width() / 2);
    // Compares height over width of the frame and of the image. The tiny tolerance allows for
    // floating-point division and nothing more.
    EXPECT_NEAR(frame.height() / frame.width(), drawn.height / drawn.width, 1e-9);
}

TEST_F(RechargeErrorVCTest, ChatRecordOfUsersAndGuests)
{
    // A guest has no user id, so the record falls back on this stored value; it has to be written
    // before the page is opened.
    Fnd::UserDefaults::standard().setString(AppDelegateShell::userFirstTimeKey, "device-7f3a");
    const Fnd::Json guest = enterChat();
    EXPECT_EQ(guest["userId"].text(), "device-7f3a");
    EXPECT_EQ(guest["userName"].text(), "未登录");
    EXPECT_EQ(guest["roleName"].text(), "未登录");
    EXPECT_EQ(guest["roleId"].text(), "998");
    EXPECT_EQ(guest["vipLevel"].text(), "0");
    EXPECT_EQ(guest["roleServer"].text(), "server");
    EXPECT_EQ(guest["roleParty"].text(), "roleParty");
    EXPECT_EQ(guest["title"].text(), "");
    EXPECT_EQ(guest["channelCode"].text(), "");
    EXPECT_EQ(guest["productCode"].text().size(), 32u);
    // For a guest the icon is left out of the record entirely, whereas title and channelCode are
    // present but empty.
    EXPECT_TRUE(guest["iconUrl"].isMissing());

    // From level 1 on the name carries the level; at level 0 it is the plain user name.
    logIn("demo002", "demo456");
    const Fnd::Json user = enterChat();
    EXPECT_EQ(user["userId"].text(), "10002");
    // The level is joined on with an underscore: demo002 at level 8 becomes demo002_8.
    EXPECT_EQ(user["userName"].text(), "demo002_8");
    EXPECT_EQ(user["roleName"].text(), "demo002_8");
    EXPECT_EQ(user["roleId"].text(), "1001");
    EXPECT_EQ(user["vipLevel"].text(), "8");
    // The product code belongs to the app and not to the user, so logging in must not change it.
    EXPECT_EQ(user["productCode"].text(), guest["productCode"].text());
    EXPECT_FALSE(user["iconUrl"].isMissing());

    // The level is changed in the database before logging in, so that the login already brings
    // back level 0.
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE users SET level = 0 WHERE username = 'demo001'"); });
    logIn("demo001", "demo123");
    const Fnd::Json beginner = enterChat();
    EXPECT_EQ(beginner["userName"].text(), "demo001");
    EXPECT_EQ(beginner["vipLevel"].text(), "0");
}

}
