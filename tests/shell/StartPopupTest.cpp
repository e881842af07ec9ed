/*
 * Runs the tab bar controller against the sandbox server and checks the pop-ups it brings up by
 * itself. At a start it first wants the stored consent, then asks for the pop-up list, moves the
 * next entry to the front and shows the list; a picked index is routed to a screen. Other pop-ups
 * and the install web view are set off by posted notifications. Stored defaults steer a start, so
 * tests write them before makeTabs and then run the loop until idle before looking at the result.
 */
#include "shell/AppPopCollectionView.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/startup/AppDelegate.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/ui/WebView.h"
#include "tests/shell/ShellSandboxFixture.h"
#include "usercenter/PersonalInfoGuidePopView.h"
#include "welfare/SignAppUserGetCouponView.h"
#include "welfare/ZRPopCouponView_2.h"

#include <optional>

namespace ShellTests {

using Fnd::Json;

// Adds the stored consent, list replies with known ids, and a way to find the pop-up and read its
// order.
class StartPopupTest : public ShellSandboxFixture {
protected:
    // Must run before makeTabs in a test that expects the list: without this value the start shows
    // the consent view and sends no pop-up request.
    static void agreeBefore() { Fnd::UserDefaults::standard().setString("PersonalInfoGuidePopView", Fnd::Str("1")); }
    // Each id equals the entry's place in the reply, so the ids read back later show directly how
    // the list was reordered.
    static std::string popList(int count)
    {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + std::string(R"({"pic":"https://img.zentho.test/)") + std::to_string(i) + R"(.png","id":)" + std::to_string(i) + "}";
        return R"({"state":"ok","data":{"list":[)" + list + "]}}";
    }
    // Looks only at direct subviews of the tab bar's view and returns null if none is a start
    // pop-up, so it serves for both presence and absence.
    std::shared_ptr<AppPopCollectionView> shownPopup(const std::shared_ptr<KBTabbarController>& tabs)
    {
        for (auto& subview : tabs->view()->subviews()) {
            if (auto popup = std::dynamic_pointer_cast<AppPopCollectionView>(subview))
                return popup;
        }
        return nullptr;
    }
    // Reduces a list to its ids so that a whole order can be compared at once.
    static std::vector<int> ids(const Json& list)
    {
        std::vector<int> result;
        for (size_t i = 0; i < list.size(); ++i)
            result.push_back(list[i]["id"].intValue());
        return result;
    }
};

// Until consent is stored, the start must not even ask for the list, let alone show it.
TEST_F(StartPopupTest, FirstRunShowsConsentAndSendsNoPopupRequest)
{
    // A usable reply is set up on purpose: if a request were sent, it would be counted and the
    // pop-up would appear.
    auto asked = answer("app_pop_v2", popList(3));
    auto tabs = makeTabs();
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(driver->first<PersonalInfoGuidePopView>());
    EXPECT_EQ(*asked, 0);
    EXPECT_FALSE(shownPopup(tabs));
}

// The stored value is the index that led last time. The next start leads with the one after it and
// stores that in turn.
TEST_F(StartPopupTest, EachStartLeadsWithTheNextEntryCycling)
{
    // An empty stored value stands for a first start, with the key absent.
    struct Case {
        std::optional<const char*> stored;
        const char* expectedStored;
        std::vector<int> order;
    };
    // With three entries, stored "0" leads with 1 and stored "2" passes the end and returns to 0.
    // Stored "7" also gives 0, where a remainder of 8 by 3 would give 2, so an index past the end
    // starts over. The leading entry moves to the front and the others keep their order: leading
    // with 2 gives 2, 0, 1.
    const Case cases[] = {
        { std::nullopt, "0", { 0, 1, 2 } },
        { "0", "1", { 1, 0, 2 } },
        { "1", "2", { 2, 0, 1 } },
        { "2", "0", { 0, 1, 2 } },
        { "7", "0", { 0, 1, 2 } },
    };
    agreeBefore();
    answer("app_pop_v2", popList(3));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored.value_or("missing"));
        auto& defaults = Fnd::UserDefaults::standard();
        // Each start writes the key, so it has to be set or removed anew for every row.
        if (test.stored)
            defaults.setString("appPopWindowFirst", Fnd::Str(*test.stored));
        else
            defaults.removeObjectForKey("appPopWindowFirst");
        // A new controller stands for a new start: it reads the key, asks the server and shows its
        // own pop-up.
        auto tabs = makeTabs();
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_FALSE(driver->first<PersonalInfoGuidePopView>());
        EXPECT_EQ(defaults.stringForKey("appPopWindowFirst").utf8(), test.expectedStored);
        // The controller's list and the pop-up's data must have the same order, because a picked
        // index is only a position and both sides have to mean the same entry by it.
        EXPECT_EQ(ids(tabs->popWindowList()), test.order);
        auto popup = shownPopup(tabs);
        ASSERT_TRUE(popup);
        EXPECT_EQ(ids(popup->getData()), test.order);
        // Closed here so that the pop-up does not stay open into the next row's start.
        popup->close();
    }
}

// A reply without a usable list shows nothing and does not use up a turn in the cycle.
TEST_F(StartPopupTest, UnusableRepliesShowNothingAndKeepTheCounter)
{
    // In order: an error state, an empty list, a list that is an object instead of an array, and a
    // reply without data.
    const char* replies[] = {
        R"({"state":"error","msg":"no"})",
        R"({"state":"ok","data":{"list":[]}})",
        R"({"state":"ok","data":{"list":{"0":1}}})",
        R"({"state":"ok"})",
    };
    agreeBefore();
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Set again for each row, so that a wrongly advanced counter would show as another value
        // here and not carry over.
        Fnd::UserDefaults::standard().setString("appPopWindowFirst", Fnd::Str("1"));
        // Each row gets its own counter, so the 1 below means that this start asked exactly once
        // and the missing pop-up comes from the reply.
        auto asked = answer("app_pop_v2", reply);
        auto tabs = makeTabs();
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(*asked, 1);
        EXPECT_FALSE(shownPopup(tabs));
        EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("appPopWindowFirst").utf8(), "1");
    }
}

// A picked index is looked up in the reordered list, and that entry's page type and parameters
// decide which screen opens.
TEST_F(StartPopupTest, PickedEntryRoutesItsPageTypeAndParameters)
{
    agreeBefore();
    // The two entries have different page types, so looking the index up in the server's order
    // would open the wrong screen and fail the check on the detail screen.
    Fnd::UserDefaults::standard().setString("appPopWindowFirst", Fnd::Str("0"));
    // Stored "0": the list shows entry 1 first, so index 0 of the shown list is entry 1.
    answer("app_pop_v2", R"({"state":"ok","data":{"list":[)"
                         R"({"pic":"https://img.zentho.test/a.png","page_type":"gonglv","param":null},)"
                         R"({"pic":"https://img.zentho.test/b.png","page_type":"gameinfo","param":{"game_type":1,"gameid":42}}]}})");
    auto tabs = makeTabs();
    ASSERT_TRUE(driver->runUntilIdle());
    auto popup = shownPopup(tabs);
    ASSERT_TRUE(popup);
    // The callback is called directly below, without a touch, so the test must stop here if the
    // controller has not set it.
    ASSERT_TRUE(popup->popChoseClick);
    popup->popChoseClick(0);
    // The local pointer keeps the pop-up alive after it closes, which is why its callback can be
    // called once more further down.
    popup->close();
    ASSERT_TRUE(driver->runUntilIdle());
    auto& stack = tabs->homeNav()->viewControllers();
    // The root screen and the pushed one. The assertion also guards the use of the last element.
    ASSERT_EQ(stack.size(), 2u);
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(stack.back());
    ASSERT_TRUE(detail);
    EXPECT_EQ(tabs->presentedViewController(), nullptr); // back flag "": pushed
    // An index outside the list does nothing.
    popup->popChoseClick(5);
    ASSERT_TRUE(driver->runUntilIdle());
    // The stack is as deep as before, so an index of 5 in a list of two was ignored.
    EXPECT_EQ(tabs->homeNav()->viewControllers().size(), 2u);
}

// The coupon pop-up appears only for an amount that holds a real value; the text "(null)" counts
// as none.
TEST_F(StartPopupTest, CertificationCouponNeedsAValidAmount)
{
    // An empty shown amount means that no pop-up may appear.
    struct Case {
        const char* name;
        Json userInfo;
        std::optional<std::string> shownAmount;
    };
    // The amount may come as text or as a number, and a numeric 8 is shown as "8".
    const Case cases[] = {
        { "text", Json::object({ { "amount", "50" } }), "50" },
        { "number", Json::object({ { "amount", 8 } }), "8" },
        { "empty", Json::object({ { "amount", "" } }), std::nullopt },
        { "missing", Json::object({}), std::nullopt },
        { "null text", Json::object({ { "amount", "(null)" } }), std::nullopt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto tabs = makeTabs();
        ASSERT_TRUE(driver->runUntilIdle());
        // Taken after the start has settled, so anything the start itself has opened does not
        // disturb the comparison.
        int before = AppDelegate::shared().popWindowCount;
        // The subviews are searched right after this call without turning the loop, so the
        // controller has to add the pop-up while the notification is being delivered.
        Fnd::NotificationCenter::defaultCenter().post("certificationSuccessNotification", nullptr, test.userInfo);
        std::shared_ptr<ZRPopCouponView_2> popUp;
        for (auto& subview : tabs->view()->subviews()) {
            if (auto found = std::dynamic_pointer_cast<ZRPopCouponView_2>(subview))
                popUp = found;
        }
        EXPECT_EQ(popUp != nullptr, test.shownAmount.has_value());
        // The check before this does not end the test when it fails, so the pointer and the amount
        // are tested again before use.
        if (popUp && test.shownAmount) {
            EXPECT_EQ(popUp->amount().utf8(), *test.shownAmount);
            // The pop-up has to cover the whole of the tab bar's view.
            EXPECT_EQ(popUp->frame(), tabs->view()->bounds());
            // Showing the coupon adds exactly one to the shared count.
            EXPECT_EQ(AppDelegate::shared().popWindowCount, before + 1);
            // Taken out by hand, as the next row builds a new root and searches that one's
            // subviews.
            popUp->removeFromSuperview();
        }
    }
}

// Covers two notifications: the offer of the signed edition, which is shown, and the VIP coupon,
// which this edition has to ignore.
TEST_F(StartPopupTest, SignedEditionOfferAndVipOnlyCoupon)
{
    // The reply holds a coupon, so a request that was sent by mistake would be counted and would
    // have something to show.
    auto coupons = answer("ios_vip_coupon_pop", R"({"state":"ok","data":{"coupon_arr":[{"id":1}]}})");
    auto tabs = makeTabs();
    ASSERT_TRUE(driver->runUntilIdle());
    // The address the offer falls back to. It is set before the post because the notification
    // below carries only an icon.
    AppDelegate::shared().installUrlPersonSignApp = "https://web.zentho.test/sign";
    auto& center = Fnd::NotificationCenter::defaultCenter();
    center.post("popSignViewNotification", nullptr, Json::object({ { "imgUrl", "https://img.zentho.test/i.png" } }));
    auto offer = driver->first<VipDownSteadySignAppView>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->iconUrl().utf8(), "https://img.zentho.test/i.png");
    EXPECT_EQ(offer->downloadUrl().utf8(), "https://web.zentho.test/sign"); // "" falls back
    EXPECT_EQ(offer->superview().get(), tabs->view().get());

    // This build is not the VIP edition: the coupon pop-up neither asks nor shows.
    center.post("vipUserGetCouponViewNotification");
    ASSERT_TRUE(driver->runUntilIdle());
    // Waiting for idle first gives a request time to arrive, so 0 means that none was sent.
    EXPECT_EQ(*coupons, 0);
    EXPECT_FALSE(driver->first<SignAppUserGetCouponView>());
    // Nothing is stored either, so an ignored notification leaves no trace in the defaults.
    EXPECT_TRUE(Fnd::UserDefaults::standard().stringForKey("iosVipCouponPop").isNil());
}

// First checks the rule for install links by itself, then checks that the controller applies it
// before it creates a web view.
TEST_F(StartPopupTest, SignedPackageLinkOpensOnlyOnPlatformHosts)
{
    // Has to be set before the first check, since the rule compares hosts with these suffixes.
    Fnd::Config::shared().set("net.platformHostSuffixes", Json::array({ "zentho.test" }));
    // Pairs a link with the expected verdict; the link also names the row when a check fails.
    struct Case {
        const char* url;
        bool accepted;
    };
    // A direct link needs https and a host that ends in the suffix; having the suffix in the
    // middle of the host is not enough. An itms-services link needs the download-manifest action
    // and exactly one url parameter, whose decoded address meets the same conditions. A second url
    // is refused in either order and in any spelling listed here. An @ is refused before the host
    // but accepted in the query or fragment, and an empty link is refused.
    const Case cases[] = {
        { "https://web.zentho.test/pkg/5.plist", true },
        { "itms-services://?action=download-manifest&url=https%3A%2F%2Fweb.zentho.test%2F5.plist", true },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist", true },
        { "http://web.zentho.test/pkg/5.plist", false },
        { "https://evil.example.com/5.plist", false },
        { "https://web.zentho.test.evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=other&url=https://web.zentho.test/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&%75rl=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&URL=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&URL=https://evil.example.com/5.plist&url=https://web.zentho.test/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist;url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&x=1;url=https://evil.example.com/5.plist&url=https://web.zentho.test/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&%55rL=https://evil.example.com/5.plist", false },
        // Other spellings of a second "url": a name with a control character, spaces or "+",
        // escaped twice, or an escaped separator.
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&url%00=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&url%20=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&%20url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&+url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&url+=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&%2575rl=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist%26url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist%3Burl=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist%2526url=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&x%01=1&url=https://web.zentho.test/5.plist", false },
        // An escape that ends the name, or the whole query.
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&ur%6C=https://evil.example.com/5.plist", false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist&ur%6C", false },
        // The only "url" spelt with spaces or "+" is the manifest address, and is checked.
        { "itms-services://?action=download-manifest&+url%20=https://web.zentho.test/5.plist", true },
        { "itms-services://?action=download-manifest&+url%20=https://evil.example.com/5.plist", false },
        // User information, or a "\" some readers take as part of the authority.
        { "itms-services://?action=download-manifest&url=https://web.zentho.test\\@evil.test/5.plist", false },
        { "itms-services://?action=download-manifest&url=https%3A%2F%2Fweb.zentho.test%5C%40evil.test%2F5.plist", false },
        { "itms-services://?action=download-manifest&url=https://me@web.zentho.test/5.plist", false },
        { "https://web.zentho.test\\@evil.test/pkg/5.plist", false },
        { "https://me:pw@web.zentho.test/pkg/5.plist", false },
        { "https://@web.zentho.test/pkg/5.plist", false },
        { "https://web.zentho.test/pkg/5.plist?from=a@b", true },
        { "https://web.zentho.test?from=a@b", true },
        { "https://web.zentho.test#a@b", true },
        { "", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.url);
        // Calls the rule directly, so these rows need neither a tab bar nor a notification.
        EXPECT_EQ(PlatformHosts::isAcceptedInstallLink(test.url), test.accepted);
    }

    auto tabs = makeTabs();
    ASSERT_TRUE(driver->runUntilIdle());
    auto& center = Fnd::NotificationCenter::defaultCenter();
    center.post("vipDownRequestGameId", nullptr, Json::object({ { "gameid", "5" }, { "down_url", "https://evil.example.com/5" } }));
    // A refused link creates no web view at all. This has to be checked before the accepted link
    // is posted, as that one leaves a view behind.
    EXPECT_FALSE(tabs->installWebView());
    const std::string link = "itms-services://?action=download-manifest&url=https://web.zentho.test/5.plist";
    center.post("vipDownRequestGameId", nullptr, Json::object({ { "gameid", "5" }, { "down_url", link } }));
    auto first = tabs->installWebView();
    // Again no loop turn lies between post and check, so the web view is created during delivery.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->superview().get(), tabs->view().get());
    // The view is part of the hierarchy but has no width, so the user sees nothing of it.
    EXPECT_EQ(first->frame().size.width, 0);
    // The link is the same and only the game differs, yet the request must still get a fresh web
    // view.
    center.post("vipDownRequestGameId", nullptr, Json::object({ { "gameid", "6" }, { "down_url", link } }));
    ASSERT_TRUE(tabs->installWebView());
    // The old view is still held by the local pointer, so the new one cannot reuse its address and
    // the comparison is reliable.
    EXPECT_NE(tabs->installWebView(), first); // a new one in place of the previous
    // The previous view must leave the hierarchy, or hidden web views would pile up with each
    // request.
    EXPECT_FALSE(first->superview());
    // Lets the work started by the last web view finish before the fixture stops the sandbox.
    ASSERT_TRUE(driver->runUntilIdle());
}

}
