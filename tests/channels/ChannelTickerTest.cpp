/*
 * Runs the notice strip of the BT page on the virtual clock, with notices written straight into
 * the sandbox's table. Two row views take turns: one stands in the strip while the other waits
 * below it, and each tick slides both up by one place. Changed notices reach an open page only
 * through getAllData() followed by settle(). The tests then read frames, titles and the timer to
 * see how the strip restarts, recovers or ends.
 */
#include "channels/BTGameVC.h"
#include "channels/ChannelActView.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/channels/ChannelFrameFixture.h"
#include "tests/home/sections/ActViewProbe.h"
#include "screenparts/cards/TrailPlayView.h"

#include <cmath>

#include <string>
#include <vector>

namespace {

using ChannelFrameTests::ChannelFrameFixture;

// The vouchers page, opened by name until it is built.
class TickerCouponScreen : public BaseVC {
public:
    UI_OBJECT(TickerCouponScreen, BaseVC)
};

// The BT page's ticker over notices set in the sandbox.
class ChannelTickerTest : public ChannelFrameFixture {
protected:
    // Replaces the BT page's notices as a whole, with the list position as the sort value, so {
    // "A", "B" } gets sorts 0 and 1. An empty list leaves the page without notices.
    void notices(const std::vector<std::string>& titles, const std::string& pageType = "no_jump")
    {
        sql("DELETE FROM channel_index_notices WHERE game_type = 1");
        for (std::size_t i = 0; i < titles.size(); ++i)
            sql("INSERT INTO channel_index_notices (game_type, sort, title, page_type) VALUES (1, ?, ?, ?)",
                { static_cast<std::int64_t>(i), titles[i], pageType });
    }
    void showBT()
    {
        page = BTGameVC::make();
        show(page);
        strip = page->m_actView;
    }
    double width() const { return UI::Screen::main().width(); }
    // In a strip 54 high, the shown row covers y 5 to 49. The parked row starts at 54, the strip's
    // bottom edge, and so lies just out of sight.
    Gfx::Rect shown() const { return { 0, 5, width(), 44 }; }
    Gfx::Rect parked() const { return { 0, 54, width(), 44 }; }
    std::string shownTitle() const { return ActViewProbe::shownTitle(*strip); }
    // Returns the title shown now and then one after each tick, so 3 ticks give 4 titles.
    std::vector<std::string> titlesOverTicks(int ticks) { return ActViewProbe::titlesOverTicks(*driver, *strip, ticks); }

    std::shared_ptr<BTGameVC> page;
    std::shared_ptr<ChannelActView> strip;
};

TEST_F(ChannelTickerTest, ThreeNoticesShowInTurnAndOneStandsStill)
{
    notices({ "N0", "N1", "N2" });
    showBT();
    EXPECT_EQ(strip->frame(), (Gfx::Rect { 0, page->banner->frame().maxY(), width(), 54 }));
    EXPECT_EQ(titlesOverTicks(3), (std::vector<std::string> { "N0", "N1", "N2", "N0" }));

    notices({ "Only" });
    page->getAllData();
    settle();
    EXPECT_FALSE(strip->m_actTimer) << "a refresh stops the ticker; one notice starts none";
    EXPECT_EQ(titlesOverTicks(2), (std::vector<std::string> { "Only", "Only", "Only" }));
    EXPECT_EQ(strip->m_actView_2->frame(), parked());
}

TEST_F(ChannelTickerTest, AnInterruptedSlideIsParkedAndRefilledBeforeTheNextOne)
{
    notices({ "N0", "N1", "N2" });
    showBT();
    // The steps add up to whole ticks: 0.1 into the slide and 0.2 after the cut make 0.3, which
    // the later advance subtracts to land exactly on the second tick.
    driver->advance(CommendGameActView::tickInterval);
    driver->advance(0.1);
    // The slide is cut short: its completion reports finished = NO.
    strip->m_actView_1->removeAllAnimations();
    strip->m_actView_2->removeAllAnimations();
    driver->advance(0.2);
    // The flag stays false because the slide did not finish, while the frames already hold their
    // end values, so N1 counts as shown.
    EXPECT_FALSE(strip->m_isActOk);
    EXPECT_EQ(shownTitle(), "N1");
    EXPECT_EQ(strip->m_actView_1->frame(), (Gfx::Rect { 0, -54, width(), 44 })) << "left where the slide sent it";

    driver->advance(CommendGameActView::tickInterval - 0.3);
    // The next tick first parks the row that left below the strip with the following notice.
    EXPECT_EQ(strip->m_actTitleLabel_1->text().utf8(), "N2");
    driver->advance(CommendGameActView::slideDuration);
    EXPECT_EQ(shownTitle(), "N2");
    EXPECT_TRUE(strip->m_isActOk);
    EXPECT_EQ(titlesOverTicks(1), (std::vector<std::string> { "N2", "N0" }));
}

TEST_F(ChannelTickerTest, WithoutNoticesTheStripCollapsesWithItsRowsStillPlacedForFullHeight)
{
    notices({ "N0", "N1" });
    showBT();
    // One full tick and slide makes the two rows swap roles, so finding row 1 back in the shown
    // place below proves that the refresh resets them.
    driver->advance(CommendGameActView::tickInterval + CommendGameActView::slideDuration);
    notices({});
    page->getAllData();
    settle();
    EXPECT_TRUE(strip->isHidden());
    EXPECT_EQ(strip->frame().height(), 0);
    EXPECT_EQ(page->tryView->frame().y(), std::floor(strip->frame().y())) << "what follows moves up";
    EXPECT_EQ(strip->m_actView_1->frame(), shown());
    EXPECT_EQ(strip->m_actView_2->frame(), parked());

    // Notices coming back must start at the first title in a strip of full height, with no trace
    // of the earlier turn.
    notices({ "A", "B" });
    page->getAllData();
    settle();
    EXPECT_EQ(titlesOverTicks(2), (std::vector<std::string> { "A", "B", "A" }));
}

TEST_F(ChannelTickerTest, ATapOpensTheShownNoticesTargetAndTheSeparatorIsTheChannelGrey)
{
    auto& registry = UI::ClassRegistry::shared();
    // The name is registered only if it is still free. The final check compares with whatever
    // class the registry makes, so it holds for either screen.
    if (!registry.contains("MyCouponVC"))
        registry.add("MyCouponVC", [] { return std::static_pointer_cast<UI::Object>(TickerCouponScreen::make()); });
    notices({ "券" }, "coupon_record");
    showBT();
    EXPECT_EQ(strip->look().separatorColor, 0xEEEEEEu);
    ASSERT_TRUE(driver->tap(strip->m_actView_1));
    settle();
    // settle() does not move the clock, so a second passes here to let a timed transition end
    // before the top screen is read.
    driver->advance(1);
    EXPECT_EQ(navigation->topViewController()->className(), registry.make("MyCouponVC")->className());
}

}

namespace {

TEST_F(ChannelTickerTest, TheTickEndsWithThePage)
{
    notices({ "N0", "N1" });
    showBT();
    std::weak_ptr<ChannelActView> weakStrip = strip;
    std::weak_ptr<BTGameVC> weakPage = page;
    // The test keeps its own reference to the timer, so it can still ask whether it is valid after
    // the strip has gone.
    auto timer = strip->m_actTimer;
    ASSERT_TRUE(timer);
    strip.reset();
    page.reset();
    // Replacing the root also drops the old navigation stack, which would otherwise keep the page
    // alive after the fixture's two references are reset.
    show(BaseVC::make());
    driver->advance(1);
    EXPECT_TRUE(weakPage.expired()) << "the ticker keeps no page alive";
    EXPECT_TRUE(weakStrip.expired());
    EXPECT_FALSE(timer->isValid());
}

}
