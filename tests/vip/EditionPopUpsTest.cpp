/*
 * Builds the install, purchase and membership pop-ups and checks their texts, layout, closing
 * rules and the links they hand to the system. The install and purchase pop-ups take their rules
 * from shared AppDelegate fields, so a test sets those before it builds a view, or changes them
 * afterwards to show that a value is read at the tap. Opened links gather in one shared
 * Application list, which is why its size is compared before and after an action. Views that need
 * taps or a superview are added to the fixture's navigation view.
 */
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "sandbox/Hosts.h"
#include "tests/support/LogCapture.h"
#include "tests/vip/EditionFixture.h"
#include "vip/DownSteadySignAppView.h"
#include "vip/GetSteadySignPopView.h"
#include "vip/SteadySignPayVC.h"
#include "vip/VIPTipView.h"
#include "screenparts/payment/VipSuccessView.h"

namespace EditionTests {
namespace {

using EditionPopUpsTest = EditionFixture;

std::string webLink(const std::string& path) { return std::string("https://") + Sandbox::Hosts::web + path; }

// Walks the view tree depth first and gives one entry for each web view of zero width, which is
// how these tests tell a hidden one. A web view with no URL still counts, as an empty string, so
// the size of the result is the number of hidden web views.
std::vector<std::string> webViewLoads(UI::View& root)
{
    std::vector<std::string> loads;
    std::function<void(UI::View&)> walk = [&](UI::View& view) {
        if (auto* web = dynamic_cast<UI::WebView*>(&view); web && web->frame().width() == 0)
            loads.push_back(web->url().isNil() ? std::string() : web->url().utf8());
        for (auto& child : view.subviews())
            walk(*child);
    };
    walk(root);
    return loads;
}

// The variant follows personalHaveState at creation; the card zooms in under "zoom".
TEST_F(EditionPopUpsTest, OfferVariantByHolderStateAndZoom)
{
    struct Case {
        const char* state;
        bool holder;
        const char* first;
    };
    // Only "1" and "3" count as a holder here; an empty or negative state falls to the purchase
    // variant like "0".
    const Case cases[] = { { "1", true, "下载" }, { "3", true, "下载" }, { "0", false, "购买会员免费送下至尊版" },
        { "", false, "购买会员免费送下至尊版" }, { "-1", false, "购买会员免费送下至尊版" } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.state);
        AppDelegate::shared().personalHaveState = test.state;
        auto offer = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
        EXPECT_EQ(offer->isHolderVariant(), test.holder);
        EXPECT_EQ(offer->installBtn1()->currentTitle().utf8(), test.first);
        EXPECT_EQ(static_cast<bool>(offer->installBtn2()), !test.holder);
        if (!test.holder) {
            EXPECT_EQ(offer->installBtn2()->currentTitle().utf8(), "购买至尊版");
        }
        // The buttons stand centred on the card, each over its strip.
        const double cardWidth = offer->backView()->bounds().width();
        for (const auto& button : { offer->installBtn1(), offer->installBtn2() }) {
            if (!button)
                continue;
            EXPECT_DOUBLE_EQ(button->frame().midX(), cardWidth / 2);
        }
        // The background art at its frame on a 375-point screen.
        std::shared_ptr<UI::View> art;
        for (const auto& view : offer->backView()->subviews()) {
            auto picture = std::dynamic_pointer_cast<UI::ImageView>(view);
            if (picture && picture->image() == UI::Image::named("popupsign_bg"))
                art = picture;
        }
        ASSERT_TRUE(art);
        // The frame numbers below hold only at this width, so another default screen fails here
        // first. The height keeps a 731 to 665 proportion: 354 * 731 / 665 is about 389.1.
        ASSERT_EQ(UI::Screen::main().width(), 375);
        EXPECT_EQ(art->frame().x(), -11.5);
        EXPECT_EQ(art->frame().y(), 0);
        EXPECT_DOUBLE_EQ(art->frame().width(), 354);
        EXPECT_DOUBLE_EQ(art->frame().height(), 354.0 * 731 / 665);
        // The offer was never added to a superview, so the zoom must already be attached when make
        // returns.
        auto zoom = offer->backView()->layer().animationForKey("zoom");
        ASSERT_TRUE(zoom);
        EXPECT_EQ(zoom->keyPath, "transform.scale");
        EXPECT_FALSE(zoom->removedOnCompletion);
    }

    // The three-button layout that nothing uses: every button installs.
    AppDelegate::shared().personalHaveState = "0";
    auto three = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
    three->initUI_02();
    EXPECT_EQ(three->installBtn3()->currentTitle().utf8(), "免费升级至尊版");
    AppDelegate::shared().personalShow = "1";
    AppDelegate::shared().installUrlPersonSignApp = webLink("/sign");
    const size_t before = Fnd::Application::shared().openedURLs().size();
    three->installBtn3()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    ASSERT_EQ(Fnd::Application::shared().openedURLs().size(), before + 1);
    EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), webLink("/sign")) << "nobody logged in: no session";
}

// The holder's "下载": nothing without personalShow, a toast without a usable link, a manifest
// link in a hidden web view, any other accepted link opened with the session appended by the
// URL builder; a foreign or plain-http manifest is refused with a log line. The pop-up closes
// only after an install that went through.
TEST_F(EditionPopUpsTest, HolderInstallFollowsTheLinkRules)
{
    auto& app = AppDelegate::shared();
    app.personalHaveState = "1";
    // With "0" the pop-up would refuse to close, and the cases that expect it gone after an
    // install would fail.
    app.installUrlVipPopCancel = "1";
    // The user is set directly, without a login, so that uid and token are known and the expected
    // links can be written out in full.
    auto user = std::make_shared<UserModel>();
    user->uid = 7;
    user->token = Fnd::Str("tk");
    TempData::setuserdata(user);
    const std::string manifest = "itms-services://?action=download-manifest&url=" + webLink("/download/manifest.plist");
    struct Case {
        const char* name;
        const char* show;
        std::string shared;
        std::string opened;
        bool hidden;
        const char* toast;
    };
    // The session joins with "?" on a bare link and with "&" after a query: "/sign?a=1" becomes
    // "/sign?a=1&uid=7&token=tk". The manifest link is expected back unchanged, with no session
    // added.
    const Case cases[] = {
        { "not allowed", "0", webLink("/sign"), "", false, nullptr },
        { "no link", "1", "", "", false, "下载URL还没准备好！" },
        { "(null) link", "1", "(null)", "", false, "下载URL还没准备好！" },
        { "plain link", "1", webLink("/sign"), webLink("/sign?uid=7&token=tk"), false, nullptr },
        { "link with a query", "1", webLink("/sign?a=1"), webLink("/sign?a=1&uid=7&token=tk"), false, nullptr },
        // The hidden web view hands the manifest link to the system.
        { "manifest", "1", manifest, manifest, true, nullptr },
        { "foreign host", "1", std::string("https://") + Sandbox::Hosts::foreign + "/sign", "", false, nullptr },
        { "http manifest", "1", "itms-services://?action=download-manifest&url=http://" + std::string(Sandbox::Hosts::web) + "/m.plist",
            "", false, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        clearToasts();
        app.personalShow = test.show;
        // The link is blank while the pop-up is built and gets its value only after it is added,
        // so a link kept from creation would fail the cases that open one.
        app.installUrlPersonSignApp = "";
        auto offer = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
        offer->setIconUrl(Fnd::Str(""), Fnd::Str(""));
        navigation->view()->addSubview(offer);
        app.installUrlPersonSignApp = test.shared; // read at install time
        auto before = Fnd::Application::shared().openedURLs();
        // The hidden web view is looked for in the page under the pop-up, not in the pop-up
        // itself. Counting the difference keeps one left by an earlier case out of the result.
        auto hiddenBefore = webViewLoads(*navigation->topViewController()->view()).size();
        TestSupport::LogCapture log;
        offer->installClick();
        // Checked before settle, so the toast has to come up within installClick itself.
        EXPECT_EQ(toasts(), test.toast ? std::vector<std::string> { test.toast } : std::vector<std::string> {});
        settle();
        auto after = Fnd::Application::shared().openedURLs();
        EXPECT_EQ(after.size() - before.size(), test.opened.empty() ? 0u : 1u);
        if (!test.opened.empty() && after.size() > before.size()) {
            EXPECT_EQ(after.back(), test.opened);
        }
        EXPECT_EQ(webViewLoads(*navigation->topViewController()->view()).size() - hiddenBefore, test.hidden ? 1u : 0u);
        // Refusals are picked by the case's name, so renaming a case means changing it here too.
        // "not allowed" and the missing links also open nothing, but they must not write the log
        // line.
        const bool refused = std::string(test.name) == "foreign host" || std::string(test.name) == "http manifest";
        EXPECT_EQ(log.contains("install link refused"), refused);
        EXPECT_EQ(offer->superview() == nullptr, !test.opened.empty() || test.hidden);
        offer->removeFromSuperview();
    }
}

// installUrlVipPopCancel "0": no close button, and neither the background nor an action
// removes the pop-up; logged out, "购买至尊版" opens the login and the pop-up stays.
TEST_F(EditionPopUpsTest, CloseRuleAndPurchaseWhileLoggedOut)
{
    auto& app = AppDelegate::shared();
    app.personalHaveState = "0";
    app.installUrlVipPopCancel = "0";
    auto offer = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
    navigation->view()->addSubview(offer);
    EXPECT_TRUE(offer->closeButton()->isHidden());
    offer->close();
    offer->vipPay();
    settle();
    EXPECT_TRUE(offer->superview());
    // The centre is presented; logged out, its request then opens the login over it.
    auto presented = std::dynamic_pointer_cast<UI::NavigationController>(tabs->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(std::string(presented->viewControllers().front()->className()), "VipSystemVC");
    // The centre and the login over it are dismissed, so that the login found at the end comes
    // from personalPay.
    tabs->dismissViewController(false);
    settle();

    // "1" allows closing again, so the pop-up staying after personalPay is due to the login and
    // not to the close rule.
    app.installUrlVipPopCancel = "1";
    TempData::setuserdata(nullptr);
    offer->personalPay();
    settle();
    EXPECT_TRUE(offer->superview()) << "the login leaves the pop-up in place";
    const std::string top = driver->topViewController()->className();
    EXPECT_TRUE(top == "LoginVC" || top == "MobileRegisterVC") << top;
}

// The edition list with its coupon badges and its foot, the single-edition arrangement, and
// install links opened unchanged.
TEST_F(EditionPopUpsTest, EditionListWithCouponBadges)
{
    auto& app = AppDelegate::shared();
    app.installUrlTestFightApp = webLink("/tf");
    app.installUrlPersonSignApp = webLink("/sign");
    app.isHaveCouponTestFightApp = "1";
    app.isHaveCouponPersonSignApp = "0";
    auto both = DownSteadySignAppView::make(UI::Screen::main().bounds());
    EXPECT_EQ(both->button(0)->currentTitle().utf8(), "稳定版安装");
    EXPECT_EQ(both->button(1)->currentTitle().utf8(), "至尊版下载");
    EXPECT_FALSE(both->couponBadge(0)->isHidden());
    EXPECT_TRUE(both->couponBadge(1)->isHidden());
    EXPECT_EQ(both->subtitleLabel()->text().utf8(), "无需越狱，不闪退，安装后可领代金券！");
    // At 375 points the gap is 28; a wider screen scales it, 28 * 414 / 375 being about 30.9.
    EXPECT_DOUBLE_EQ(both->button(1)->frame().maxY() + 28 * UI::Screen::main().width() / 375,
        both->button(1)->superview()->frame().height())
        << "the second button 28 points over the card's foot";
    auto before = Fnd::Application::shared().openedURLs().size();
    both->installClick(*both->button(1));
    ASSERT_EQ(Fnd::Application::shared().openedURLs().size(), before + 1);
    EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), webLink("/sign")) << "no session is added";

    // "(null)" counts as no link, so the remaining edition moves up to slot 0 and slot 1 is
    // hidden. The first edition's coupon flag is still "1", yet the subtitle drops the coupon
    // text: an edition that is not shown does not count.
    app.installUrlTestFightApp = "(null)";
    app.isHaveCouponPersonSignApp = "0";
    auto one = DownSteadySignAppView::make(UI::Screen::main().bounds());
    EXPECT_EQ(one->button(0)->currentTitle().utf8(), "至尊版下载");
    EXPECT_TRUE(one->button(1)->isHidden());
    EXPECT_DOUBLE_EQ(one->button(0)->frame().minY(), one->subtitleLabel()->frame().maxY() + 44 * UI::Screen::main().width() / 375);
    EXPECT_EQ(one->subtitleLabel()->text().utf8(), "无需越狱，不闪退");
    // The second edition's link became unusable after showing: nothing opens.
    before = Fnd::Application::shared().openedURLs().size();
    both->installClick(*both->button(1));
    EXPECT_EQ(Fnd::Application::shared().openedURLs().size(), before);
}

// The purchase card's pay-page button presents the pay page without price or channels and
// always removes the pop-up.
TEST_F(EditionPopUpsTest, PurchaseCardPresentsThePayPageAndAlwaysCloses)
{
    AppDelegate::shared().installUrlVipPopCancel = "0";
    auto pop = GetSteadySignPopView::make(UI::Screen::main().bounds());
    navigation->view()->addSubview(pop);
    EXPECT_EQ(pop->button(0)->currentTitle().utf8(), "购买贵宾版下载权限");
    pop->close();
    EXPECT_TRUE(pop->superview());
    pop->installClick(*pop->button(0));
    driver->advance(0.1);
    auto pay = std::dynamic_pointer_cast<SteadySignPayVC>(driver->topViewController());
    ASSERT_TRUE(pay);
    auto sheet = pay->navigationController()->presentationContainer();
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->layer().presentationFrame().y(), 0) << "still sliding up a tenth of a second after the tap";
    settle();
    EXPECT_FALSE(pop->superview());
    EXPECT_TRUE(pay->paySort().empty());
    EXPECT_FALSE(pay->confirmButton()) << "only the header";
}

// The give-away tip: type 1 has "暂不需要", which closes it; other types are 25 taller than 0
// without it; "去安装" does nothing.
TEST_F(EditionPopUpsTest, GiveAwayTipByType)
{
    // Type 0 is the yardstick: heights are compared as differences from it, so the test does not
    // depend on the card's full height.
    auto zero = VIPTipView::make(UI::Screen::main().bounds(), 0);
    struct Case {
        int type;
        bool taller;
        bool notNow;
    };
    // Type -1 behaves like 2: among the types tried here the extra height goes to whatever is not
    // 0, while the extra button belongs to 1 alone.
    for (const Case& test : { Case { 0, false, false }, Case { 1, true, true }, Case { 2, true, false }, Case { -1, true, false } }) {
        SCOPED_TRACE(test.type);
        auto tip = VIPTipView::make(UI::Screen::main().bounds(), test.type);
        EXPECT_DOUBLE_EQ(tip->backView()->frame().height() - zero->backView()->frame().height(), test.taller ? 25 : 0);
        navigation->view()->addSubview(tip);
        settle();
        EXPECT_EQ(driver->viewWithText("暂不需要") != nullptr, test.notNow);
        // "去安装" is a pill: its corners round off half its height.
        auto install = driver->viewWithText("去安装");
        // The text sits in a view inside the pill, so the pill is its superview, and a missing
        // text stops the test before it is used.
        ASSERT_TRUE(install && install->superview());
        EXPECT_DOUBLE_EQ(install->superview()->layer().cornerRadius(), install->superview()->frame().height() / 2);
        tip->removeFromSuperview();
    }

    auto two = VIPTipView::make(UI::Screen::main().bounds(), 2);
    navigation->view()->addSubview(two);
    settle();
    EXPECT_FALSE(driver->viewWithText("暂不需要"));
    ASSERT_TRUE(driver->tapText("去安装"));
    EXPECT_TRUE(two->superview());
    two->removeFromSuperview();

    auto one = VIPTipView::make(UI::Screen::main().bounds(), 1);
    navigation->view()->addSubview(one);
    settle();
    ASSERT_TRUE(driver->tapText("暂不需要"));
    EXPECT_FALSE(one->superview());
}

// The membership-opened pop-up: the card's size by the screen's width, centred; a tap on the
// card leaves it open, the dimmed area closes it.
TEST_F(EditionPopUpsTest, MembershipOpenedPopUp)
{
    // The wider screen is set before the pop-up is built, so the sizes below come from 414 / 375 =
    // 1.104: the width 325.68 is 295 * 1.104, and the middle 448 is half of 896.
    Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(414, 896, 3);
    for (int state : { 0, 1 }) {
        SCOPED_TRACE(state);
        auto success = VipSuccessView::make(navigation->view()->frame());
        success->setVipState(state);
        navigation->view()->addSubview(success);
        settle();
        // The card and its heading are reached by position, each the second child, so a change in
        // the order of the subviews breaks these lookups.
        auto card = success->subviews().at(1);
        EXPECT_NEAR(card->frame().width(), 325.68, 0.01);
        EXPECT_NEAR(card->frame().height(), 297.06, 0.01);
        EXPECT_NEAR(card->frame().midY(), 448, 0.01);
        auto heading = std::dynamic_pointer_cast<UI::Label>(card->subviews().at(1));
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->text().utf8(), "您已成功开通PULS会员");
        EXPECT_EQ(heading->font(), Gfx::Font::boldSystem(18 * 414.0 / 375)) << "bold 18 on a 375-point width";
        driver->tapAt({ card->frame().minX() + 10, card->frame().minY() + 10 });
        EXPECT_TRUE(success->superview());
        // The card's top is at 448 - 297.06 / 2, about 299.5, so a tap at (5, 5) falls on the
        // dimmed area above it.
        driver->tapAt({ 5, 5 });
        EXPECT_FALSE(success->superview());
    }
}

}
}
