/*
 * Checks the settings page end to end: its five rows, the look of a single cell, and what happens
 * when a row is chosen. The fixture pushes a page onto the navigation stack, reads cells from its
 * table and calls the table's selection method, while the tests look at toasts, opened addresses,
 * pushed screens and requests recorded by the sandbox server. Several inputs live in shared
 * objects (the app delegate, the configuration, the picture and video caches), so a test sets them
 * before it opens the page that reads them. Tests that go through a page end by handing the server
 * to expectRealFlow.
 */
#include "api/facades/UserApi.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ProgressHUD.h"
#include "install/TrustVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/services/BusyIndicatorStandIn.h"
#include "platform/services/VideoCacheStandIn.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "sandbox/Hosts.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/WebEngineDriver.h"
#include "usercenter/CooperateVC.h"
#include "usercenter/SettingCell.h"
#include "usercenter/SettingVC.h"

#include <algorithm>
#include <string>

namespace LedgerTests {

class SettingVCTest : public LedgerFixture {
protected:
    std::shared_ptr<SettingVC> open()
    {
        // The caller gets the page back already on the stack, so its table and rows can be read at
        // once.
        auto page = SettingVC::make();
        push(page);
        return page;
    }

    // Gives null when the table has no cell for the row or the cell is of another class. Section 0
    // is the only one asked for.
    std::shared_ptr<SettingCell> cell(SettingVC& page, std::int64_t row)
    {
        // The layout pass comes first because a table hands out cells only for rows it has laid
        // out.
        page.setTable->layoutIfNeeded();
        return std::dynamic_pointer_cast<SettingCell>(page.setTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }

    // Calls the selection method directly instead of sending a touch, so the row need not be on
    // screen. It settles before returning, and callers can assert right away.
    void tapRow(SettingVC& page, std::int64_t row)
    {
        page.didSelectRowAtIndexPath(*page.setTable, UI::IndexPath::forRow(row, 0));
        settle();
    }

    bool hasToast(const std::string& text) const
    {
        // The list is kept in a local so that both iterators given to std::find belong to the same
        // container.
        const auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
};

// The titles are compared by position, so a new or moved row needs a change here and in the tests
// that tap rows by number: 0 trust, 1 cooperation, 2 line, 3 cache, 4 update.
TEST_F(SettingVCTest, FiveRowsWithArrowsAndTheVersion)
{
    auto page = open();
    EXPECT_EQ(page->title().utf8(), "更多设置");
    ASSERT_EQ(page->numberOfRowsInSection(*page->setTable, 0), 5);
    const char* titles[] = { "设备信任", "商务合作", "切换线路", "清理缓存", "检查更新" };
    const double W = UI::Screen::main().width();
    for (int row = 0; row < 5; ++row) {
        auto shown = cell(*page, row);
        // Stops the test before the null pointer of a missing cell would be used.
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->nameLab->text().utf8(), titles[row]);
        EXPECT_FALSE(shown->arrowImg->isHidden());
        EXPECT_EQ(shown->msgLab->frame().width(), W - 170);
        EXPECT_TRUE(shown->m_tipLab->isHidden());
    }
    EXPECT_EQ(cell(*page, 0)->msgLab->text().utf8(), "提示未信任怎么办");
    // The first row starts below the navigation bar.
    EXPECT_EQ(cell(*page, 0)->convertPointTo({ 0, 0 }, nullptr).y, UI::Screen::main().statusBarHeight() + 44);
    EXPECT_TRUE(cell(*page, 1)->msgLab->isHidden());
    EXPECT_EQ(cell(*page, 2)->msgLab->text().utf8(), "优选");
    EXPECT_EQ(cell(*page, 4)->msgLab->text().utf8(), Fnd::Bundle::main().shortVersion());
    // The cashier plug-in row is built but not listed.
    EXPECT_EQ(page->cashierRow["title"].text(), "微信支付插件");
    TestSupport::expectRealFlow(server);
}

// One cell filled row after row: the arrow and a narrower value only for type "0", no value for
// an empty "msg", the unbound-mobile warning red from its fourth character, and the new-version
// badge only on the update row while a newer build is known.
TEST_F(SettingVCTest, ACellShowsItsArrowValueWarningAndBadgeByItsFields)
{
    const double W = UI::Screen::main().width();
    // The build version is text; wrapping it in Json turns it into a number, so that build + 1
    // stands for a newer build and build for the same one.
    const int build = Fnd::Json(Fnd::Bundle::main().buildVersion()).intValue();
    const std::string warning = SettingCell::unboundMobileText();
    struct Case {
        const char* type; // nullptr: no "type"
        std::string msg;
        const char* vc;
        int newest;
        bool arrow;
        bool value;
        bool badge;
    };
    // The first and seventh rows both have a newer build, but only "checkUpdate" gets the badge.
    // The ninth shows that the badge depends on neither the arrow nor the value: type "1" and an
    // empty text still give it.
    const Case cases[] = {
        { "0", "优选", "changeLine", build + 1, true, true, false },
        { "1", "张三", "realName", 0, false, true, false },
        { "0", "", "cooperate", 0, true, false, false },
        { "-1", "x", "trust", 0, false, true, false },
        { "", "x", "trust", 0, false, true, false },
        { nullptr, "x", "trust", 0, false, true, false },
        { "0", "1.0", "checkUpdate", build + 1, true, true, true },
        { "0", "1.0", "checkUpdate", build, true, true, false },
        { "1", "", "checkUpdate", build + 1, false, false, true },
        { "0", warning, "bindMobile", 0, true, true, false },
    };
    // One cell serves all cases on purpose, as a reused table cell would: whatever setCellData
    // fails to reset from the row before shows up in the next one.
    auto row = BaseTableViewCell::makeWithReuseIdentifier<SettingCell>("SettingCell");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg + "/" + c.vc);
        // Set before setCellData, because the cell decides about its badge while it is being
        // filled.
        AppDelegate::shared().versionNumberNew = c.newest;
        auto data = Fnd::Json::object({ { "title", Fnd::Json("标题") }, { "msg", Fnd::Json(c.msg) }, { "vc", Fnd::Json(c.vc) } });
        // A null type leaves the key out altogether, which is a different input from the empty
        // string in the row above it.
        if (c.type)
            data.set("type", Fnd::Json(c.type));
        row->setCellData(data);
        EXPECT_EQ(!row->arrowImg->isHidden(), c.arrow);
        // Without an arrow the value gains 30 points: on a screen 375 wide it measures 205 with
        // the arrow and 235 without.
        EXPECT_EQ(row->msgLab->frame().width(), c.arrow ? W - 170 : W - 140);
        EXPECT_EQ(!row->msgLab->isHidden(), c.value);
        if (c.value) {
            EXPECT_EQ(row->msgLab->text().utf8(), c.msg);
        }
        const bool red = c.msg == warning;
        // Plain texts must carry no attributed text at all, so red left over from a warning cannot
        // survive reuse.
        EXPECT_EQ(row->msgLab->attributedText().has_value(), red);
        if (red) {
            // Indexes count from 0: index 3 is the fourth character and the first red one, index 2
            // the last grey one.
            EXPECT_EQ(row->msgLab->attributedText()->attributesAt(3).color, Gfx::Color::rgb(0xFF0000));
            EXPECT_EQ(row->msgLab->attributedText()->attributesAt(2).color, Gfx::Color::rgb(0x999999));
        }
        EXPECT_EQ(!row->m_tipLab->isHidden(), c.badge);
    }
    // The delegate is shared, so the number left by the loop is set back to 0, which means no
    // newer build is known.
    AppDelegate::shared().versionNumberNew = 0;
}

TEST_F(SettingVCTest, TheCacheSizeIsShownInKOrMAndClearingEmptiesBothCaches)
{
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // Below a million the figure is bytes / 1000 * 1.024: 500000 gives 512.0, and 999999 gives
    // 1023.998976, which rounds to "1024.0K". From exactly 1000000 on the unit is M, so the text
    // jumps from "1024.0K" to "1.0M".
    const Case cases[] = { { 0, "0.0K" }, { 500000, "512.0K" }, { 999999, "1024.0K" }, { 1000000, "1.0M" }, { 3456789, "3.5M" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SettingVC::cacheSizeText(c.bytes), c.text);
    }
    // Through the page: a picture of the loader's disk cache and the video cache add up.
    UI::ImageLoader::shared().store("https://img.sandbox.test/a.png", std::string(1000, 'x'));
    // The 1000 bytes of the picture and these 499000 make 500000, the table's second case, so the
    // page must show "512.0K". Either cache alone would give another text.
    Svc::VideoCacheStandIn::shared().setCacheLength(499000);
    auto page = open();
    EXPECT_EQ(cell(*page, 3)->msgLab->text().utf8(), "512.0K");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The size is compared on a freshly opened page each round, so the old one leaves the
        // stack first. Clearing the disk cache removes the picture, leaving the video length as
        // the whole sum.
        navigation->popToRootViewController(false);
        settle();
        UI::ImageLoader::shared().clearDisk();
        Svc::VideoCacheStandIn::shared().setCacheLength(c.bytes);
        page = open();
        EXPECT_EQ(cell(*page, 3)->msgLab->text().utf8(), c.text);
    }

    // The last round left 3456789 bytes in the video cache. With the picture stored again both
    // caches hold something, and the tap has to empty both.
    UI::ImageLoader::shared().store("https://img.sandbox.test/a.png", std::string(1000, 'x'));
    tapRow(*page, 3);
    EXPECT_TRUE(hasToast("清理完成"));
    EXPECT_EQ(UI::ImageLoader::shared().diskCacheSize(), 0u);
    EXPECT_EQ(Svc::VideoCacheStandIn::shared().totalCacheLength(), 0u);
    EXPECT_EQ(Svc::VideoCacheStandIn::shared().callCount("deleteAllCaches"), 1);
    // Read from the same page without opening it again: clearing must also refresh the row.
    EXPECT_EQ(cell(*page, 3)->msgLab->text().utf8(), "0.0K");
    EXPECT_EQ(page->numberOfRowsInSection(*page->setTable, 0), 5);
    TestSupport::expectRealFlow(server);
}

TEST_F(SettingVCTest, TheUpdateCheckToastsOrOpensAnAcceptedAddress)
{
    auto& app = AppDelegate::shared();
    const int build = Fnd::Json(Fnd::Bundle::main().buildVersion()).intValue();
    struct Case {
        int newest;
        std::string address;
        bool badge;
        bool toast;
        bool opened;
    };
    const std::string platformLink = "itms-services://?action=download-manifest&url=https://web.sandbox.test/app/manifest.plist";
    // In order: no build known, the same build, a newer build with an accepted address, and a
    // newer build whose address is on a foreign host. The last one shows the badge but gives
    // neither a toast nor an opened address.
    const Case cases[] = {
        { 0, "", false, true, false },
        { build, platformLink, false, true, false },
        { build + 1, platformLink, true, false, true },
        { build + 1, "https://foreign.example.test/app.ipa", true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newest);
        SCOPED_TRACE(c.address);
        app.versionNumberNew = c.newest;
        app.versionNewUrl1 = c.address;
        // The list of opened addresses grows over the rounds, so each round compares with the
        // length it started from.
        auto opened = Fnd::Application::shared().openedURLs().size();
        auto page = open();
        EXPECT_EQ(!cell(*page, 4)->m_tipLab->isHidden(), c.badge);
        tapRow(*page, 4);
        EXPECT_EQ(hasToast("已是最新版本"), c.toast);
        EXPECT_EQ(Fnd::Application::shared().openedURLs().size(), opened + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), c.address);
        }
        // The third round expects no "already newest" toast, so the one from the second must be
        // gone by then; time moves on before the next page opens.
        driver->advance(5);
        navigation->popToRootViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(SettingVCTest, TheLineSwitchSendsAppInitAndShowsItsStatusForASecond)
{
    auto page = open();
    // Drops what was recorded while the page opened, so that exactly one "app_init" can be put
    // down to the tap.
    server.clearRequests();
    tapRow(*page, 2);
    ASSERT_EQ(requests("app_init").size(), 1u);
    auto& busy = Svc::BusyIndicatorStandIn::shared();
    EXPECT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.text().utf8(), "切换成功");
    // The two steps bracket the one-second limit: still visible at 0.9, gone at 1.1.
    driver->advance(0.9);
    EXPECT_TRUE(busy.isVisible());
    driver->advance(0.2);
    EXPECT_FALSE(busy.isVisible());
    TestSupport::expectRealFlow(server);
}

TEST_F(SettingVCTest, TheUnlistedCashierRowLoadsOnlyAnAcceptedManifest)
{
    auto page = open();
    // Counts direct children of the page's view that are web views with an empty frame, the form
    // in which an accepted manifest is loaded.
    auto hiddenWebViews = [&] {
        int count = 0;
        for (const auto& child : page->view()->subviews())
            if (std::dynamic_pointer_cast<UI::WebView>(child) && child->frame().isEmpty())
                ++count;
        return count;
    };
    // The configured manifest is on the product's hosts, outside the test's platform hosts.
    page->installCashier();
    settle();
    EXPECT_EQ(hiddenWebViews(), 0);
    // Replaces the configured address with one on a sandbox host. The same call that added no web
    // view before must now add exactly one.
    Fnd::Config::shared().set(SettingVC::cashierManifestKey,
        "itms-services://?action=download-manifest&url=https://web.sandbox.test/cashier/manifest.plist");
    page->installCashier();
    settle();
    EXPECT_EQ(hiddenWebViews(), 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(SettingVCTest, TrustAndCooperationRowsPushTheirPages)
{
    // The port of the TLS peer is known only at run time, so the web host is put together here,
    // before the page that reads it is opened.
    Fnd::Config::shared().set(UserApi::webHostKey, std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
    TestSupport::useWebEngine(Fnd::Environment::current());
    auto page = open();
    tapRow(*page, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TrustVC>(navigation->topViewController()));
    navigation->popViewController(false);
    settle();

    // The second pass shows that the row still works after its page was popped, with a web view
    // that loads again.
    for (int tap = 0; tap < 2; ++tap) {
        tapRow(*page, 1);
        auto cooperate = std::dynamic_pointer_cast<CooperateVC>(navigation->topViewController());
        ASSERT_TRUE(cooperate);
        EXPECT_EQ(cooperate->title().utf8(), "商务合作");
        ASSERT_TRUE(cooperate->webView);
        settle();
        ASSERT_TRUE(TestSupport::waitForPage(*cooperate->webView));
        // The document's title may arrive later than the load itself, so it is polled; the address
        // is printed if it never comes.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return cooperate->webView->title() == "商务合作"; }))
            << cooperate->webView->url().utf8();
        EXPECT_NE(cooperate->webView->url().utf8().find(std::string(Sandbox::Hosts::web) + ":"), std::string::npos);
        EXPECT_NE(cooperate->webView->url().utf8().find("/index.php/Gf/cooperate"), std::string::npos);
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

}
