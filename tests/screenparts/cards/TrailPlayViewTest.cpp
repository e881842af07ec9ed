/*
 * Feeds a banner one, two and three trial records and checks its page frames, content width and
 * dots, then taps a page and the see-all button. The fixture hosts the banner on a page of its own
 * and keeps the listener as a member. The listener turns callbacks into strings, so one comparison
 * at the end covers both their content and their order.
 */
#include "kernel/base/BaseVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/ScreensFixture.h"
#include "screenparts/cards/TrailPlayView.h"
#include "kernel/models/TrialModel.h"

#include <string>
#include <vector>

namespace TrialTests {

using Fnd::Json;

namespace {

struct TrialListener : TrailPlayViewDelegate {
    void trailPlayList() override { events.push_back("list"); }
    void trailPlayDetail(const std::shared_ptr<TrialModel>& trial) override { events.push_back("trial " + std::to_string(trial->tid)); }
    std::vector<std::string> events;
};

Json trials(int count)
{
    Json list = Json::array();
    // Ids count up from 601, so the first page can be told from the others in the listener's
    // events.
    for (int i = 0; i < count; ++i)
        list.push_back(Json::object({ { "tid", 601 + i }, { "title", "试玩" + std::to_string(i) }, { "pic", "" } }));
    return list;
}

class TrailPlayViewTest : public ScreensTests::ScreensFixture {
protected:
    TrailPlayViewTest()
    {
        page = BaseVC::make();
        setRoot(page);
        banner = TrailPlayView::make({ 0, 100, 375, 202 });
        banner->delegate = listener;
        page->view()->addSubview(banner);
    }

    std::shared_ptr<BaseVC> page;
    std::shared_ptr<TrialListener> listener = std::make_shared<TrialListener>();
    std::shared_ptr<TrailPlayView> banner;
};

TEST_F(TrailPlayViewTest, OneTrialFillsTheWidthSeveralAreInsetPagesWithDots)
{
    struct Case {
        int trials;
        double lastX, width;
        bool dots;
    };
    // The last page's frame: the full width alone, inset pages one width apart otherwise.
    for (const Case& c : { Case { 1, 0, 375, false }, Case { 2, 375 + 15, 345, true }, Case { 3, 2 * 375 + 15, 345, true } }) {
        SCOPED_TRACE(c.trials);
        banner->setTrailAry(trials(c.trials));
        // The same banner takes all three lists in turn, so a new list has to replace the old
        // pages: the last round expects 3 pages, not 1 + 2 + 3 = 6.
        ASSERT_EQ(banner->pages->subviews().size(), static_cast<std::size_t>(c.trials));
        EXPECT_EQ(banner->pages->subviews().back()->frame().x(), c.lastX);
        EXPECT_EQ(banner->pages->subviews().back()->frame().width(), c.width);
        EXPECT_EQ(banner->pages->contentSize().width, 375 * c.trials);
        EXPECT_EQ(banner->dots->isHidden(), !c.dots);
        EXPECT_EQ(banner->dots->numberOfPages(), c.trials);
    }

    // The banner still holds the three trials of the last round, and page 0 belongs to id 601.
    ASSERT_TRUE(driver->tap(std::static_pointer_cast<UI::View>(banner->pages->subviews()[0])));
    settle();
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(banner->seeAll));
    settle();
    EXPECT_EQ(listener->events, (std::vector<std::string> { "trial 601", "list" }));
}

}

}
