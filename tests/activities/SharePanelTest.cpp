#include "activities/ActVC.h"
#include "screenparts/activities/ActView.h"
#include "activities/Give648VC.h"
#include "activities/InviteVC.h"
#include "activities/ShareVC.h"
#include "screenparts/activities/ZRView.h"
#include "activities/ZRView1.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "shell/AppDelegateShell.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/QRCode.h"
#include "platform/services/Outcome.h"
#include "platform/services/PasteboardStandIn.h"
#include "platform/services/QQStandIn.h"
#include "platform/services/WeChatStandIn.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "sandbox/DecodedRequest.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ActivitiesTests {

// demo001 logged in; the shell's URL handling installed and the outside clients registered, as
// at launch, so share answers come back through the application's URL.
class SharePanelTest : public LedgerTests::LedgerFixture {
protected:
    SharePanelTest()
    {
        environment.env().get<AppDelegateShell>();
        Fnd::Application::shared().setDelegate(AppDelegate::shared().shared_from_this());
        auto& config = Fnd::Config::shared();
        Svc::WeChatStandIn::shared().registerApp(config.text("wechat.appId"));
        Svc::QQStandIn::shared().registerApp(config.text("qq.appId"));
        logIn();
        // The token has to be kept: the handler writes to this fixture's posts, so the destructor
        // needs it to unregister.
        token = Fnd::NotificationCenter::defaultCenter().addObserver("gameShareSuccess", nullptr,
            [this](const Fnd::Notification& note) { posts.push_back(note.userInfo); });
    }
    // The notification centre is shared by the whole process and the handler captures this, so a
    // broadcast after the fixture's end would otherwise write to a destroyed vector.
    ~SharePanelTest() override { Fnd::NotificationCenter::defaultCenter().removeObserver(token); }

    // Places the panel in the bottom 300 points of the top screen and lets the loop go idle, so
    // its buttons are in place before a test taps them by text. Without an argument the panel gets
    // an empty gameid.
    std::shared_ptr<ZRView> panel(const std::string& gameid = "")
    {
        const double W = UI::Screen::main().width();
        auto made = ZRView::make({ 0, UI::Screen::main().height() - 300, W, 300 }, info);
        made->setGameid(Fnd::Str(gameid));
        navigation->topViewController()->view()->addSubview(made);
        driver->runUntilIdle();
        return made;
    }

    // Tests compare against this url instead of repeating it: what is sent, copied and encoded as
    // a QR symbol must all equal it.
    const Fnd::Json info = Fnd::Json::object({ { "title", "一起来玩" }, { "content", "注册即送648充值卡" },
        { "url", "https://web.sandbox.test/page/activity/spring.html?tgid=10001" }, { "pic", "https://web.sandbox.test/img/game/101.png" } });
    Fnd::NotificationCenter::Token token;
    std::vector<Fnd::Json> posts;
};

// The share context is stored before the WeChat app is asked; moments and friends each go to
// their own scene; a success posts "gameShareSuccess", clears the context and the hand-over,
// and the panel reports the game.
TEST_F(SharePanelTest, WeChatShareStoresTheContextFirstAndReportsItsSuccess)
{
    auto view = panel("101");
    // Another game's panel, open but not sharing, reports nothing on the broadcast.
    auto other = ZRView::make({ 0, 0, UI::Screen::main().width(), 300 }, info);
    // It is kept alive but not added to a screen, so taps by text reach the first panel. If it
    // reacted to the broadcast too, there would be two add_invite requests below, one of them for
    // 102.
    other->setGameid(Fnd::Str("102"));
    Fnd::Json contextAtSend;
    // The context is copied inside the answerer, because a success clears it: after settle() the
    // same read finds it missing. The copy therefore proves it was stored before the client was
    // called.
    Svc::WeChatStandIn::shared().setAnswerer([&](const Svc::CallRecord&, Svc::ServiceStandIn::Reply reply) {
        contextAtSend = TempData::sharedview().shareData;
        reply(Svc::Outcome::success());
    });
    ASSERT_TRUE(driver->tapText("微信朋友圈"));
    settle();
    EXPECT_EQ(Svc::WeChatStandIn::shared().lastCall("sendShare").arguments["scene"], Fnd::Json("timeline"));
    EXPECT_EQ(contextAtSend["type"], Fnd::Json(1));
    EXPECT_EQ(contextAtSend["gameid"], Fnd::Json("101"));
    EXPECT_EQ(contextAtSend["url"], info["url"]);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(toasts().back(), "分享成功");
    EXPECT_TRUE(TempData::sharedview().shareData.isMissing());
    EXPECT_TRUE(TempData::getcontrollerdata().isMissing());
    auto reported = requests("add_invite");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].decoded->value("gameid"), "101");
    EXPECT_EQ(reported[0].decoded->value("type"), "1");

    // A cancelled share posts nothing and reports nothing.
    Svc::WeChatStandIn::shared().setAnswerer(nullptr);
    Svc::WeChatStandIn::shared().setOutcome(Svc::Outcome::cancel());
    ASSERT_TRUE(driver->tapText("微信好友"));
    settle();
    EXPECT_EQ(Svc::WeChatStandIn::shared().lastCall("sendShare").arguments["scene"], Fnd::Json("session"));
    // Both counts are running totals, so the 1 left by the first share means that the cancelled
    // one added nothing.
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(toasts().back(), "分享失败");
    EXPECT_EQ(requests("add_invite").size(), 1u);
    TestSupport::expectRealFlow(server);
}

// QQ: only a success with the hand-over flag "1" posts; success and failure toast; every
// answer clears the hand-over.
TEST_F(SharePanelTest, QQPostsOnlyASuccessWithTheFlag)
{
    auto view = panel();
    auto& qq = Svc::QQStandIn::shared();
    // The posts column is the total so far, not the number per case. The first case raises it to
    // 1, and the other four must leave it there, although two of them succeed and show the success
    // toast.
    const struct {
        const char* name;
        Fnd::Json handOver;
        Svc::Outcome outcome;
        std::size_t posts;
        const char* toast;
    } cases[] = {
        { "success with flag", Fnd::Json::object({ { "flag", "1" } }), Svc::Outcome::success(), 1, "分享成功" },
        { "cancel with flag", Fnd::Json::object({ { "flag", "1" } }), Svc::Outcome::cancel(), 1, "分享失败" },
        { "failure with flag", Fnd::Json::object({ { "flag", "1" } }), Svc::Outcome::failure(-3), 1, "分享失败" },
        { "success, flag 0", Fnd::Json::object({ { "flag", "0" } }), Svc::Outcome::success(), 1, "分享成功" },
        { "success, no hand-over", Fnd::Json::missing(), Svc::Outcome::success(), 1, "分享成功" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver->advance(0.3); // past the button's repeated-tap guard
        // Set anew for every case, since the previous answer has cleared it.
        TempData::setcontrollerdata(c.handOver);
        qq.setOutcome(c.outcome);
        ASSERT_TRUE(driver->tapText("QQ好友"));
        // Read before settle(), which shows that the context is stored by the tap and does not
        // wait for QQ's answer.
        EXPECT_EQ(TempData::sharedview().shareData["type"], Fnd::Json(3));
        settle();
        EXPECT_EQ(posts.size(), c.posts);
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), c.toast);
        EXPECT_TRUE(TempData::getcontrollerdata().isMissing());
    }
    ASSERT_EQ(posts.size(), 1u);
    // The broadcast carries the hand-over object itself as its userInfo.
    EXPECT_EQ(posts[0], Fnd::Json::object({ { "flag", "1" } }));
    // The zone share names its scene.
    driver->advance(0.3);
    ASSERT_TRUE(driver->tapText("QQ空间"));
    settle();
    const auto call = qq.lastCall("sendShare");
    EXPECT_EQ(call.arguments["scene"], Fnd::Json("zone"));
    EXPECT_EQ(call.arguments["url"], info["url"]);
    TestSupport::expectRealFlow(server);
}

// Copy puts the link on the pasteboard; the face-to-face code is the link's QR symbol.
TEST_F(SharePanelTest, CopyAndQRCodeCarryTheLink)
{
    auto view = panel();
    ASSERT_TRUE(driver->tapText("复制链接"));
    EXPECT_EQ(Svc::Pasteboard::general().string().utf8(), info["url"].text());
    EXPECT_EQ(toasts().back(), "已复制到剪切板");
    settle();

    ASSERT_TRUE(driver->tapText("面对面扫码"));
    driver->runUntilIdle();
    ASSERT_FALSE(view->qrBox->isHidden());
    auto image = view->qrImageView->image();
    ASSERT_TRUE(image);
    auto expected = Gfx::QRCode::encode(info["url"].text());
    ASSERT_TRUE(expected);
    const auto& bitmap = image->bitmap();
    // The drawn symbol has a light margin of two modules on each side, hence the 4. For a
    // 25-module symbol the side is 29, and a bitmap 290 pixels wide gives 10 pixels per module.
    const int side = expected->width() + 4;
    // The width must divide evenly, or the module size below would be rounded and the samples
    // would drift across the symbol.
    ASSERT_EQ(bitmap.width() % side, 0);
    const int module = bitmap.width() / side;
    for (int y = 0; y < expected->width(); ++y)
        for (int x = 0; x < expected->width(); ++x) {
            // Samples the middle of each module, away from its edges: with 10-pixel modules,
            // module (0,0) is read at pixel (25,25). The symbol is black on white, so the red
            // channel is enough to tell dark from light.
            const bool dark = bitmap.rgba((x + 2) * module + module / 2, (y + 2) * module + module / 2).r < 128;
            ASSERT_EQ(dark, expected->isDark(x, y)) << x << "," << y;
        }
    // Tapping the open code closes it again.
    driver->tap(view->qrBox);
    driver->runUntilIdle();
    EXPECT_TRUE(view->qrBox->isHidden());
}

}
