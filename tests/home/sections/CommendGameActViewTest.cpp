/*
 * Tests the strip of notices that slides from one to the next on a timer, using two rows that take
 * turns. Each test fills the strip with initActView(), moves the clock by ticks and slides, and
 * reads the row standing in the shown position through ActViewProbe. Taps are judged by the depth
 * of the navigation stack, which starts at 1 and grows only when a notice opens a screen. A refill
 * may meet a strip that still ticks, so tests that load several lists stop it first with
 * deleteActViewAnimate().
 */
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/cards/CommendGameActView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ScreensFixture.h"
#include "tests/home/sections/ActViewProbe.h"

#include <string>
#include <vector>

namespace HomeSectionsTests {

using Fnd::Json;

namespace {

// Stands for the voucher list where that screen is not built in this binary.
class ActTestCouponScreen : public BaseVC {
public:
    UI_OBJECT(ActTestCouponScreen, BaseVC)
};

// The defaults make the plainest notice: no picture, no intro and no target. With them a test
// names only what it is about.
Json notice(const std::string& title, const std::string& intro = "", const std::string& pageType = "no_jump")
{
    return Json::object({ { "pic", "" }, { "title", title }, { "intro", intro }, { "page_type", pageType },
        { "param", Json::object() } });
}

// An empty list gives an empty array, which is not the same input as the null Json(); the strip
// has to hide for both.
Json notices(std::initializer_list<Json> entries)
{
    Json list = Json::array();
    for (const auto& entry : entries)
        list.push_back(entry);
    return list;
}

}

// A page in a navigation controller with the strip at y 200, as the recommend page stacks it.
class ActViewTest : public ScreensTests::ScreensFixture {
protected:
    ActViewTest()
    {
        page = BaseVC::make();
        navigation = BaseNavVC::make(page);
        setRoot(navigation);
        // The y of 200 lasts only until initActView(), whose second argument places the strip
        // anew.
        strip = CommendGameActView::make({ 0, 200, 375, CommendGameActView::stripHeight });
        strip->setPage(page);
        page->view()->addSubview(strip);
        auto& registry = UI::ClassRegistry::shared();
        // The registry is shared by the whole process while this constructor runs for every test,
        // so the class is added once, and a class already registered under the name is kept.
        if (!registry.contains("MyCouponVC"))
            registry.add("MyCouponVC", [] { return std::static_pointer_cast<UI::Object>(ActTestCouponScreen::make()); });
    }

    std::shared_ptr<UI::Button> shownRow() const { return ActViewProbe::shownRow(*strip); }
    std::string shownTitle() const { return ActViewProbe::shownTitle(*strip); }
    std::vector<std::string> titlesOverTicks(int ticks) { return ActViewProbe::titlesOverTicks(*driver, *strip, ticks); }
    size_t stackSize() const { return navigation->viewControllers().size(); }

    std::shared_ptr<BaseVC> page;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<CommendGameActView> strip;
};

TEST_F(ActViewTest, NoticesTakeTurnsEveryTickInDisplayOrder)
{
    struct Case {
        Json list;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        { notices({ notice("N0"), notice("N1"), notice("N2") }), { "N0", "N1", "N2", "N0" } },
        { notices({ notice("N0"), notice("N1") }), { "N0", "N1", "N0", "N1" } },
        { notices({ notice("N0") }), { "N0", "N0", "N0", "N0" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.dump());
        // Ends the ticking of the previous case; otherwise its timer could still act on the new
        // list.
        strip->deleteActViewAnimate();
        strip->initActView(c.list, 180);
        EXPECT_EQ(strip->frame(), (Gfx::Rect { 0, 180, 375, 54 }));
        EXPECT_FALSE(strip->isHidden());
        EXPECT_EQ(titlesOverTicks(3), c.titles);
        // A single notice has nothing to turn to, so it gets no timer and its title stays through
        // all three ticks.
        EXPECT_EQ(strip->m_actTimer != nullptr, c.list.size() > 1);
    }
}

TEST_F(ActViewTest, NoTickWhileAScrollTracksThenOneWhenItEnds)
{
    strip->initActView(notices({ notice("N0"), notice("N1"), notice("N2") }), 180);
    auto& loop = Fnd::RunLoop::main();
    loop.enterTracking();
    // Ten seconds of tracking leave both the title and the state where they were.
    driver->advance(10);
    EXPECT_EQ(shownTitle(), "N0");
    EXPECT_EQ(strip->m_actViewShowState, 0);
    loop.leaveTracking();
    // The extra 0.01 s lets the waiting tick fire, and the rest lets its slide finish. The strip
    // then shows N1 and state 1, so the ticks that fell into the tracking were merged into one.
    driver->advance(CommendGameActView::slideDuration + 0.01);
    EXPECT_EQ(shownTitle(), "N1");
    EXPECT_EQ(strip->m_actViewShowState, 1);
}

TEST_F(ActViewTest, ATapDuringTheSlideOpensTheIncomingNotice)
{
    strip->initActView(notices({ notice("N0", "", "no_jump"), notice("N1", "", "coupon_record") }), 180);
    // N0 has no target, so this tap must leave the stack at 1; the later push can then be only
    // N1's.
    ASSERT_TRUE(driver->tap(strip));
    settle();
    EXPECT_EQ(stackSize(), 1u);

    driver->advance(CommendGameActView::tickInterval);
    // The slide has just begun, and N1 is still on its way in when the tap comes.
    driver->advance(0.1);
    ASSERT_TRUE(driver->tap(strip));
    settle();
    ASSERT_EQ(stackSize(), 2u);
    EXPECT_EQ(navigation->viewControllers().back()->className(), UI::ClassRegistry::shared().make("MyCouponVC")->className());
}

TEST_F(ActViewTest, PageTypesWithoutATargetIgnoreTaps)
{
    // A missing page type and one that is null are different inputs, and both have to count as no
    // target, like the empty string and the text "(null)".
    Json silent = notice("N0");
    silent.erase("page_type");
    Json nullType = notice("N0");
    nullType.set("page_type", Json());
    for (const Json& entry : { notice("N0", "", "no_jump"), notice("N0", "", ""), notice("N0", "", "(null)"), silent, nullType }) {
        SCOPED_TRACE(entry.dump());
        strip->initActView(notices({ entry }), 180);
        strip->clickActView();
        settle();
        EXPECT_EQ(stackSize(), 1u);
    }
}

TEST_F(ActViewTest, RowsCentreATitleWithoutIntroAndShowTheAppIcon)
{
    Json withNullPic = notice("N1", "第二行");
    // The text "(null)" counts as no picture, as the empty string does, so both rows end up with
    // the same bundled icon.
    withNullPic.set("pic", Json("(null)"));
    strip->initActView(notices({ notice("N0"), withNullPic }), 180);
    EXPECT_TRUE(strip->m_actContentLabel_1->isHidden());
    // Without an intro the title takes the row's full height of 44; with one it shrinks to 18 at y
    // 5 to make room. Both run from x 50 to 365.
    EXPECT_EQ(strip->m_actTitleLabel_1->frame(), (Gfx::Rect { 50, 0, 315, 44 }));
    EXPECT_FALSE(strip->m_actContentLabel_2->isHidden());
    EXPECT_EQ(strip->m_actContentLabel_2->text().utf8(), "第二行");
    EXPECT_EQ(strip->m_actTitleLabel_2->frame(), (Gfx::Rect { 50, 5, 315, 18 }));
    for (auto& icon : { strip->m_actIcon_1, strip->m_actIcon_2 })
        EXPECT_EQ(icon->image(), UI::Image::named("home_icon_gonggao"));
}

TEST_F(ActViewTest, ReloadsStopTheSlideHideTheEmptyStripAndShowOneNoticeInRowOne)
{
    strip->initActView(notices({ notice("N0"), notice("N1"), notice("N2") }), 180);
    // One tick brings the second row into view. Only from there does the later check on row 1 show
    // that a reload puts the rows back.
    titlesOverTicks(1);
    ASSERT_EQ(shownTitle(), "N1");

    // A load without notices: hidden, height 0, no tick.
    strip->deleteActViewAnimate();
    strip->initActView(Json(), 180);
    EXPECT_TRUE(strip->isHidden());
    EXPECT_EQ(strip->frame().height(), 0);
    EXPECT_EQ(strip->m_actTimer, nullptr);

    // Then one notice: row 1 in the 54-point shown position, no tick.
    strip->initActView(notices({ notice("Only") }), 180);
    EXPECT_EQ(strip->frame().height(), 54);
    // Asks for the row itself and not just its title, since either row could carry the text.
    EXPECT_EQ(shownRow(), strip->m_actView_1);
    EXPECT_EQ(titlesOverTicks(2), (std::vector<std::string> { "Only", "Only", "Only" }));
}

TEST_F(ActViewTest, TheTickEndsWithTheStrip)
{
    strip->initActView(notices({ notice("N0"), notice("N1") }), 180);
    // Weak pointers, so that the test does not keep alive what it wants to see released.
    std::weak_ptr<Fnd::Timer> timer = strip->m_actTimer;
    std::weak_ptr<CommendGameActView> weak = strip;
    // Stops 0.1 s into a slide, so the strip is removed while both the timer and an animation are
    // at work.
    driver->advance(CommendGameActView::tickInterval + 0.1);
    strip->removeFromSuperview();
    // The superview's hold went with the line before; this drops the fixture's. If the timer or
    // the slide held the strip, it would not expire.
    strip = nullptr;
    driver->advance(CommendGameActView::tickInterval * 2);
    EXPECT_TRUE(weak.expired());
    auto held = timer.lock();
    // The timer may be gone or merely invalid; either way it fires no more.
    EXPECT_TRUE(!held || !held->isValid());
}

}

namespace HomeSectionsTests {

TEST_F(ActViewTest, RendersItsHairlineAndTitleAndNothingWhenHidden)
{
    page->view()->setBackgroundColor(Gfx::Color::whiteColor());
    strip->initActView(notices({ notice("公告标题") }), 200);
    settle();
    // Two pixels per point, hence the factor 2 below. The hairline is half a point high and so
    // fills one row of pixels: 2 * 253.5 = 507.
    auto picture = driver->render(2);
    // The hairline at the strip's bottom, (15, 53.5) to (360, 54).
    EXPECT_EQ(picture.rgba(2 * 100, 2 * (200 + 53.5)), (Gfx::Bitmap::Rgba { 0xF4, 0xF4, 0xF4, 0xFF }));
    // At x 5 the background shows, since the hairline starts at 15.
    EXPECT_EQ(picture.rgba(2 * 5, 2 * (200 + 53.5)), (Gfx::Bitmap::Rgba { 0xFF, 0xFF, 0xFF, 0xFF }));
    // Right of the icon, the title's dark pixels lie in its centred frame (50, 5, 315, 44).
    int dark = 0, outside = 0;
    for (int y = 2 * 200; y < 2 * 254; ++y) {
        for (int x = 2 * 46; x < 2 * 375; ++x) {
            auto pixel = picture.rgba(x, y);
            // Only clearly dark pixels are counted, so neither the pale hairline nor the faint
            // edges of letters are taken for title.
            if (pixel.r > 0x60)
                continue;
            bool inTitle = x >= 2 * 50 && x < 2 * 365 && y >= 2 * 205 && y < 2 * 249;
            (inTitle ? dark : outside) += 1;
        }
    }
    // Demands some dark pixels, since an empty picture would also have none outside the frame.
    EXPECT_GT(dark, 20);
    EXPECT_EQ(outside, 0);

    strip->initActView(notices({}), 200);
    settle();
    // Samples one column through the height the strip had; a hidden strip must leave the page's
    // white there.
    auto hidden = driver->render(2);
    for (int y = 2 * 200; y < 2 * 254; y += 3)
        EXPECT_EQ(hidden.rgba(2 * 100, y), (Gfx::Bitmap::Rgba { 0xFF, 0xFF, 0xFF, 0xFF })) << y;
}

}
