/*
 * Feeds a trial banner lists of different lengths and checks how it lays out its pages, then taps
 * a page and the see-all control. The banner sits on a page made root, so the driver can tap it.
 * What the banner reports lands in one list of strings, which shows both the calls and their
 * order.
 */
#include "core/screens/BaseVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "tests/core/screens/ScreensFixture.h"
#include "trial/TrailPlayView.h"
#include "trial/TrialModel.h"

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

// Numbers the tids from 601 up, so trials(3) gives 601, 602 and 603 and the first page is 601.
Json trials(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json::object({ { "tid", 601 + i }, { "title", "试玩" + std::to_string(i) }, { "pic", "" } }));
    return list;
}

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
    banner->setTrailAry(trials(1));
    ASSERT_EQ(banner->pages->subviews().size(), 1u);
    EXPECT_EQ(banner->pages->subviews()[0]->frame().width(), 375);
    EXPECT_TRUE(banner->dots->isHidden());

    banner->setTrailAry(trials(3));
    ASSERT_EQ(banner->pages->subviews().size(), 3u);
    // With several trials a page is 375 - 2 * 15 = 345 wide, 15 in from both sides. The second one
    // starts a whole banner width along plus the inset, at 390.
    EXPECT_EQ(banner->pages->subviews()[1]->frame().x(), 375 + 15);
    EXPECT_EQ(banner->pages->subviews()[1]->frame().width(), 345);
    EXPECT_FALSE(banner->dots->isHidden());
    EXPECT_EQ(banner->dots->numberOfPages(), 3);

    ASSERT_TRUE(driver->tap(std::static_pointer_cast<UI::View>(banner->pages->subviews()[0])));
    settle();
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(banner->seeAll));
    settle();
    EXPECT_EQ(listener->events, (std::vector<std::string> { "trial 601", "list" }));
}

}
