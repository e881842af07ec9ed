/*
 * Starts the home screen against a sandbox server and checks what that start leads to: the order
 * of requests, the pages and menu items, the app-wide switches, the theme's colours and the tab
 * pictures. A test first shapes the answers or the cache (a database change, init data, a handler
 * of its own, a picture file), then starts the screen through the fixture and reads the result
 * from home, tabs and the shared AppDelegate and TempData. That order is needed because the screen
 * asks for its configuration and pictures while it starts.
 */
#include "tests/home/HomeFixture.h"

#include "channels/BTGameVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "home/CommendGameVC.h"
#include "home/HomeCommonVC.h"
#include "home/HomeVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/render/CachesFolder.h"
#include "platform/render/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TurnUntil.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <iterator>
#include <mutex>

namespace HomeTests {
namespace {

using Strings = std::vector<std::string>;

// Members of a JSON object without the braces or a trailing comma, so the text can be appended as
// the last part of an init object.
const std::string switches = R"("video_open":"1","game_sign_type":"0","tf_sign_url":"","presonal_sign_url":"","unlogin_download_open":"1","invite_type":1,"ios_xiufu":0)";

// Reads the labels on display rather than the configuration, so a page missing from the menu shows
// up as a missing title. An empty menu gives an empty list.
Strings menuTitles(const HomeVC& home)
{
    Strings titles;
    for (auto& item : home.menuItems())
        titles.push_back(item->text().utf8());
    return titles;
}

class HomeStartUp : public HomeFixture { };

// A remembered user logs in again first; then the configuration lists the pages: the standard
// pages of "frame" in its order, then the server's extra pages.
TEST_F(HomeStartUp, RememberedUserThenConfigurationListsThePagesInOrder)
{
    // Only the row with id 1 stays, and the list below expects one page after the four standard
    // ones.
    server.withDatabase([](Sandbox::Database& database) {
        database.run("DELETE FROM home_pages WHERE id <> 1");
        // The two titles differ, so finding the longer one on the search pill shows that
        // s_best_title_show is displayed and not s_best_title.
        database.run(R"(UPDATE app_settings SET data = '{"s_best_title":"热搜","s_best_title_show":"热搜新游"}' WHERE action = 'game_s_best')");
    });
    // The codes 1, 1234, 2, 3 must come out as 福利好游, 推荐, 折扣游戏, H5网游: a code picks the kind of
    // page, its place in the array picks the position.
    setInitData(R"({"frame":["1","1234","2","3"],"menu_extend":{"list":[]},)" + switches + "}");
    rememberDemoUser();
    // Has to exist before startHome(), because the order of the requests is read back from what it
    // captured.
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    startHome();

    auto actions = actionsSent(log);
    // Index of the first time an action was sent. An action that is not in the list counts as
    // actions.size(), behind those that are.
    auto position = [&](const std::string& action) { return std::find(actions.begin(), actions.end(), action) - actions.begin(); };
    EXPECT_LT(position("game_s_best"), position("auto_login"));
    EXPECT_LT(position("auto_login"), position("init"));
    EXPECT_LT(position("init"), position("get_version"));
    EXPECT_LT(position("get_version"), position("couponlist_v2"));
    EXPECT_TRUE(driver->viewWithText("热搜新游", false)) << "the search pill shows the server's hot title";

    EXPECT_EQ(menuTitles(*home), (Strings { "福利好游", "推荐", "折扣游戏", "H5网游", "新游推荐" }));
    auto& pages = home->pages();
    ASSERT_EQ(pages.size(), 5u);
    auto common = std::dynamic_pointer_cast<HomeCommonVC>(pages[4]);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->eid(), 11);
    EXPECT_EQ(common->sliderId(), 21);
    // The same objects as in the page list, not second instances: the banner checks below go
    // through these two members.
    EXPECT_EQ(home->btVC, pages[0]);
    EXPECT_EQ(home->commendGameVC, pages[1]);

    // Each kind's page and menu width (design units; a common page's 18 per character).
    struct Kind {
        const char* screen;
        double width;
    };
    const Kind kinds[] = { { "BTGameVC", 64 }, { "CommendGameVC", 42 }, { "ZKGameVC", 64 }, { "H5GameVC", 54 },
        { "HomeCommonVC", 18 * 4 } };
    double s = UI::Screen::main().width() / 375;
    auto& items = home->menuItems();
    // The loop indexes pages and items by k, so both counts are settled before it runs.
    ASSERT_EQ(items.size(), std::size(kinds));
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        SCOPED_TRACE(kinds[k].screen);
        EXPECT_STREQ(pages[k]->className(), kinds[k].screen);
        // A kind's width plus 16 design units, scaled by the screen's width over 375: BTGameVC
        // gives 64 + 16 = 80 units, the four characters of 新游推荐 give 72 + 16 = 88.
        EXPECT_DOUBLE_EQ(items[k]->frame().width(), (kinds[k].width + 16) * s);
    }
    EXPECT_EQ(home->menuView()->frame().y(), UI::Screen::main().statusBarHeight() + 44);
    EXPECT_EQ(home->contentView()->frame().y(), home->menuView()->frame().y()) << "the content lies under the menu";

    // Only the entered page's banner scrolls by itself.
    EXPECT_TRUE(home->btVC->bannerAutoScroll());
    EXPECT_FALSE(home->commendGameVC->bannerAutoScroll());
    home->setSelectIndex(1);
    EXPECT_FALSE(home->btVC->bannerAutoScroll());
    EXPECT_TRUE(home->commendGameVC->bannerAutoScroll());

    // A reload with as many entries keeps the page screens.
    auto first = pages[0];
    home->reloadData();
    // Compares pointers, so a rebuilt page with the same content would fail.
    EXPECT_EQ(home->pages()[0], first);
    TestSupport::expectRealFlow(server);
}

TEST_F(HomeStartUp, FrameCodesAndSwitchesFollowTheReply)
{
    struct Case {
        const char* name;
        std::string data;
        Strings titles;
        const char* videoOpen;
    };
    // A missing video_open reads "(null)", an explicit null reads as empty text. In the second
    // case the entries 7 and {"name":"x"} carry no title and are skipped, while the titled extra
    // stays although code 1234 already gives a page named 推荐. In the third, menu_extend is an
    // array instead of an object and adds nothing.
    const Case cases[] = {
        { "code 5 adds no page", R"({"frame":["5"],"menu_extend":{"list":[{"title":"新游首发","extend_id":1,"slider_id":2}]}})", { "新游首发" }, "(null)" },
        { "video_open null", R"({"frame":["1234"],"video_open":null,"menu_extend":{"list":[7,{"name":"x"},{"title":"推荐"}]}})",
            { "推荐", "推荐" }, "" },
        { "no frame keeps only extras", R"({"menu_extend":[]})", {}, "(null)" },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The handler owns a copy of the case's data, as it stays registered after this pass of
        // the loop.
        server.handlers().add("init", [body = test.data](Sandbox::HandlerContext&) {
            return Sandbox::Reply::json(R"({"state":"ok","msg":"","data":)" + body + "}");
        });
        startHome();
        EXPECT_EQ(menuTitles(*home), test.titles);
        EXPECT_EQ(home->pageCount(), static_cast<int>(test.titles.size()));
        EXPECT_EQ(AppDelegate::shared().video_open, test.videoOpen);
        EXPECT_EQ(AppDelegate::shared().is_cn_ip, "1") << "a missing is_cn_ip keeps the launch value";
    }
    // A refused configuration leaves the list as it was.
    server.handlers().add("init", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("维护中"); });
    // Unchanged means empty here: the last case above ended with no pages and no extras.
    startHome();
    EXPECT_TRUE(home->pages().empty());
    EXPECT_EQ(AppDelegate::shared().menu_extendArray.size(), 0u);
}

// The theme recolours the menu and gives the tab items the cached pictures; a picture whose
// cache file exists keeps the cached one even when the server's picture changed.
TEST_F(HomeStartUp, ThemeRecoloursTheMenuAndSkinsTheTabsFromTheCache)
{
    // 10 pixels at scale 2 make a picture 5 points wide, while the fetched one checked below is
    // 25, so the width tells which of them a tab shows.
    auto stale = Gfx::Image::make(Gfx::Bitmap(10, 10), 2);
    ASSERT_TRUE(Gfx::CachesFolder::writePNG("index_on@2x.jpg", *stale));
    startHome();
    settle();

    EXPECT_EQ(home->titleColorSelected, Gfx::Color::rgb(0xE8382F));
    auto items = home->menuItems();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]->textColor(), Gfx::Color::rgb(0xE8382F));

    auto& homeItem = tabs->viewControllers()[0]->tabBarItem();
    ASSERT_TRUE(homeItem->selectedImage());
    EXPECT_EQ(homeItem->selectedImage()->size().width, 5) << "the cache file wins over the fetched picture";
    ASSERT_TRUE(homeItem->image());
    EXPECT_EQ(homeItem->image()->size().width, 25);
    EXPECT_TRUE(std::filesystem::exists(Gfx::CachesFolder::path() / "server_on@2x.jpg"));
    auto& centre = tabs->viewControllers()[2]->tabBarItem();
    EXPECT_TRUE(centre->image() && centre->selectedImage());
    EXPECT_EQ(TempData::sharedview().btn_color.utf8(), "288DFF");
    TestSupport::expectRealFlow(server);
}

// A fetched theme picture is shown in the turn it arrives; its cache file is written behind, on
// the work queue (held here until the picture shows): meanwhile the Caches folder gives the shown
// picture, and the file then holds the same pixels.
TEST_F(HomeStartUp, AFetchedThemePictureIsShownAndItsFileWrittenBehind)
{
    // A gate between the test and the work queue: the job waits while held is true, and release()
    // opens it for good. The mutex guards held; a second release() changes nothing.
    struct Hold {
        std::mutex mutex;
        std::condition_variable changed;
        bool held { true };
        void release()
        {
            std::lock_guard lock(mutex);
            held = false;
            changed.notify_all();
        }
    };
    // Shared, since the queued job may still use it when the test's own variables are gone.
    auto hold = std::make_shared<Hold>();
    // Released however the test ends, so the fixture's end does not wait for the held job.
    struct ReleaseAtEnd {
        std::shared_ptr<Hold> hold;
        // A failing ASSERT below returns at once and skips the explicit release(), but this
        // destructor still runs.
        ~ReleaseAtEnd() { hold->release(); }
    } releaseAtEnd { hold };
    // Submitted before showHome(), so the cache writes that follow have to wait behind it.
    environment.env().get<Fnd::WorkQueue>().submit("held", [hold]() -> std::function<void()> {
        std::unique_lock lock(hold->mutex);
        // The predicate covers a release() that came before the wait, and wakeups without one.
        hold->changed.wait(lock, [&] { return !hold->held; });
        return {};
    });
    showHome();
    auto& homeItem = tabs->viewControllers()[0]->tabBarItem();
    // Waits for the picture alone; the held job cannot finish before release().
    ASSERT_TRUE(TestSupport::waitUntil([&] { return homeItem->image() != nullptr; }, "the home tab's picture"));

    auto file = Gfx::CachesFolder::path() / "index_off@2x.jpg";
    EXPECT_FALSE(std::filesystem::exists(file)) << "not written in the picture's turn";
    EXPECT_EQ(Gfx::CachesFolder::readImage("index_off@2x.jpg"), homeItem->image());

    hold->release();
    settle();
    ASSERT_TRUE(std::filesystem::exists(file));
    // Before the release the folder gave the very object on the tab. Now it must be another object
    // with equal pixels and size, which shows that it came from the file.
    auto read = Gfx::CachesFolder::readImage("index_off@2x.jpg");
    ASSERT_TRUE(read);
    EXPECT_NE(read, homeItem->image()) << "read from the file once written";
    EXPECT_TRUE(read->bitmap() == homeItem->image()->bitmap());
    EXPECT_EQ(read->size(), homeItem->image()->size());
    EXPECT_TRUE(homeItem->selectedImage() && tabs->viewControllers()[4]->tabBarItem()->image());
}

}
}
