#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "tasks/NoviceTaskView.h"
#include "tests/support/RealFlow.h"
#include "tests/tasks/TaskPageFixture.h"

#include <string>
#include <vector>

namespace TaskTests {
namespace {

class NoviceTaskViewTest : public TaskPageFixture {
protected:
    // Pushes a screen and shows the guide over its navigation controller, the screen on display.
    std::weak_ptr<NoviceTaskView> showGuide(std::int32_t tid)
    {
        push(BaseVC::make());
        auto guide = NoviceTaskView::initWithFrame(navigation->view()->bounds(), tid);
        guide->setFinishTask([this] { ++finished; });
        navigation->view()->addSubview(guide);
        return guide;
    }
    std::string title(const std::weak_ptr<NoviceTaskView>& guide) { return guide.lock()->closeBtn()->titleLabel()->text().utf8(); }
    bool swipeBack() { return navigation->interactivePopGestureRecognizer()->isEnabled(); }

    int finished { 0 };
};

// Open for ten seconds: "关闭（10S）" down to "关闭（1S）" a second apart, then "已了解" white on blue
// and exactly one report with the guide's task; its ok runs the owner's block. Swipe-back is
// off while shown and on again once closed, and the closed guide is released.
TEST_F(NoviceTaskViewTest, CountsDownThenReportsOnce)
{
    auto guide = showGuide(4);
    EXPECT_FALSE(swipeBack());
    std::vector<std::string> titles { title(guide) };
    for (int second = 1; second < 10; ++second) {
        driver->advance(1);
        titles.push_back(title(guide));
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "关闭（10S）", "关闭（9S）", "关闭（8S）", "关闭（7S）", "关闭（6S）", "关闭（5S）", "关闭（4S）",
                          "关闭（3S）", "关闭（2S）", "关闭（1S）" }));
    settle();
    EXPECT_TRUE(requests("community_finished_task").empty());
    driver->advance(1);
    EXPECT_EQ(title(guide), "已了解");
    EXPECT_EQ(guide.lock()->closeBtn()->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    settle();
    driver->advance(15);
    settle();
    ASSERT_EQ(requests("community_finished_task").size(), 1u);
    EXPECT_EQ(requests("community_finished_task")[0].decoded->value("tid"), "4");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(title(guide), "已了解");

    ASSERT_TRUE(driver->tap(guide.lock()->closeBtn()));
    settle();
    EXPECT_TRUE(swipeBack());
    EXPECT_TRUE(guide.expired());
    TestSupport::expectRealFlow(server);
}

// Closed before the count ends: no report, the count stopped, the guide released.
TEST_F(NoviceTaskViewTest, ClosingEarlySendsNothing)
{
    auto guide = showGuide(5);
    driver->advance(9.5);
    ASSERT_TRUE(driver->tap(guide.lock()->closeBtn()));
    settle();
    EXPECT_TRUE(swipeBack());
    EXPECT_TRUE(guide.expired());
    driver->advance(5);
    settle();
    EXPECT_TRUE(requests("community_finished_task").empty());
    EXPECT_EQ(finished, 0);
    TestSupport::expectRealFlow(server);
}

// The card is as tall as the guide picture at the screen's width less 36, plus 74, and
// centred; ids other than 4 and 5 show the general picture.
TEST_F(NoviceTaskViewTest, TheCardFollowsThePicture)
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const struct {
        std::int32_t tid;
        double width;
        double height;
    } cases[] = { { 4, 1020, 1602 }, { 5, 1020, 1613 }, { 3, 960, 1245 }, { 6, 960, 1245 }, { 0, 960, 1245 }, { -1, 960, 1245 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tid);
        auto guide = NoviceTaskView::initWithFrame({ 0, 0, W, H }, c.tid);
        const double card = (W - 36) * c.height / c.width + 74;
        EXPECT_DOUBLE_EQ(guide->backView()->frame().height(), card);
        EXPECT_DOUBLE_EQ(guide->backView()->frame().minY(), (H - card) / 2);
        EXPECT_DOUBLE_EQ(guide->closeBtn()->frame().minY(), card - 64);
        guide->closeView();
    }
}

}
}
