#include "platform/foundation/RandomSource.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"
#include "video/FDanmakuModel.h"
#include "video/FDanmakuView.h"
#include "video/FDanmakuViewProtocol.h"
#include "video/ShortVideoView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Texts of a fixed width on a clock the test sets; records the taps.
class LaneHost : public FDanmakuViewProtocol {
public:
    std::shared_ptr<UI::View> danmakuViewWithModel(const FDanmakuModelProtocol& model) override
    {
        auto label = UI::Label::make(Gfx::Rect { 0, 0, width, 20 });
        if (auto record = dynamic_cast<const FDanmakuModel*>(&model))
            label->setText(record->content);
        return label;
    }
    void danmuViewDidClick(const std::shared_ptr<UI::View>& view, Gfx::Point) override { tapped.push_back(view); }
    double currentTime() override { return clock; }

    double width { 60 };
    double clock { 100 };
    std::vector<std::shared_ptr<UI::View>> tapped;
};

class DanmakuLanesTest : public testing::Test {
protected:
    DanmakuLanesTest()
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        lanes = FDanmakuView::make(Gfx::Rect { 0, 100, 300, 200 });
        lanes->delegate = host;
        window->addSubview(lanes);
    }

    void add(double begin, double live, const char* text = "弹幕")
    {
        lanes->modelsArr.push_back(std::make_shared<FDanmakuModel>(begin, live, Fnd::Str(text)));
    }
    // The x of every flying text as drawn now, in launch order.
    std::vector<double> drawnX() const
    {
        std::vector<double> xs;
        for (const auto& view : lanes->danmakuViewArr())
            xs.push_back(view->layer().presentationFrame().x());
        return xs;
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<LaneHost> host { std::make_shared<LaneHost>() };
    std::shared_ptr<FDanmakuView> lanes;
};

TEST_F(DanmakuLanesTest, TextsInOneLaneNeverOverlapAndFlyFromTheRightEdgeToTheLeft)
{
    // Five lanes of 40 points. A slow text (36 points a second) has fully entered lane 0 after
    // 1.7 s; a fast one (180 points a second) would still catch it up there, so it takes lane 1.
    add(1, 10, "慢");
    driver->advance(FDanmakuView::tick);
    driver->advance(2);
    add(1, 2, "快");
    driver->advance(FDanmakuView::tick);
    ASSERT_EQ(lanes->danmakuViewArr().size(), 2u);
    EXPECT_EQ(lanes->danmakuViewArr()[0]->frame().y(), 0);
    EXPECT_EQ(lanes->danmakuViewArr()[1]->frame().y(), 40);
    // The model frame is the flight's end: just past the left edge.
    EXPECT_EQ(lanes->danmakuViewArr()[0]->frame().x(), -60);

    // Every later text in lane 0 only starts once the first has fully entered, and no two
    // texts of a lane ever overlap as drawn.
    for (int i = 0; i < 10; ++i)
        add(1, 10);
    for (int step = 0; step < 100; ++step) {
        driver->advance(FDanmakuView::tick);
        std::vector<Gfx::Rect> drawn;
        for (const auto& view : lanes->danmakuViewArr())
            drawn.push_back(view->layer().presentationFrame());
        for (size_t a = 0; a < drawn.size(); ++a)
            for (size_t b = a + 1; b < drawn.size(); ++b)
                if (drawn[a].y() == drawn[b].y()) {
                    EXPECT_LE(std::min(drawn[a].maxX(), drawn[b].maxX()) - std::max(drawn[a].x(), drawn[b].x()), 1e-6)
                        << "step " << step;
                }
        for (double wait : lanes->laneWaitTimeArr())
            EXPECT_GE(wait, 0);
    }
}

TEST_F(DanmakuLanesTest, AFutureRecordStopsTheScanAndFullLanesKeepTheRestWaiting)
{
    add(200, 5, "later");
    add(1, 5, "due");
    driver->advance(FDanmakuView::tick);
    // Sorted by begin time: "due" flies, "later" waits for its time.
    EXPECT_EQ(lanes->danmakuViewArr().size(), 1u);
    EXPECT_EQ(lanes->modelsArr.size(), 1u);

    for (int i = 0; i < 7; ++i)
        add(1, 5);
    driver->advance(FDanmakuView::tick);
    // Lane 0 is still taking its first text in; four more lanes take one each.
    EXPECT_EQ(lanes->danmakuViewArr().size(), 5u);
    EXPECT_EQ(lanes->modelsArr.size(), 4u);
}

TEST_F(DanmakuLanesTest, PauseAndResumeKeepThePositionsInFlight)
{
    add(1, 10);
    driver->advance(FDanmakuView::tick);
    driver->advance(2);
    const double before = drawnX().at(0);
    lanes->pause();
    add(1, 10);
    driver->advance(3);
    EXPECT_NEAR(drawnX().at(0), before, 1e-6);
    EXPECT_EQ(lanes->modelsArr.size(), 1u) << "nothing launches while paused";
    lanes->resume();
    driver->advance(1);
    // 360 points in 10 s: one more second moves it 36 points.
    EXPECT_NEAR(drawnX().at(0), before - 36, 1.0);
}

TEST_F(DanmakuLanesTest, ATapHitsTheTextDrawnUnderIt)
{
    add(1, 10);
    driver->advance(FDanmakuView::tick);
    driver->advance(5);
    ASSERT_EQ(lanes->danmakuViewArr().size(), 1u);
    const Gfx::Rect drawn = lanes->danmakuViewArr()[0]->layer().presentationFrame();
    // Between the model frame (off the left edge) and the start: the drawn place counts.
    driver->tapAt({ drawn.midX(), 100 + drawn.midY() });
    ASSERT_EQ(host->tapped.size(), 1u);
    EXPECT_EQ(host->tapped[0], lanes->danmakuViewArr()[0]);
    driver->tapAt({ drawn.maxX() + 40, 100 + drawn.midY() });
    EXPECT_EQ(host->tapped.size(), 1u);
}

TEST(ShortVideoDanmakuFeedTest, CommentsArePaddedWithBlanks)
{
    TestSupport::TestEnvironment environment;
    const std::string blank(11, ' ');
    struct Case {
        int comments;
        std::string pattern; // C comment, b blank
    };
    const Case cases[] = {
        { 0, "" },
        { 1, "Cbbbbbbbb" },
        { 2, "CbbbCbbbbbb" },
        { 3, "CbbCbbCbbbb" },
        { 4, "CbCbCbCbb" },
        { 5, "CCCCC" },
        { 7, "CCCCCCC" },
    };
    for (const auto& test : cases) {
        Fnd::Json list = Fnd::Json::array();
        for (int i = 0; i < test.comments; ++i)
            list.push_back(Fnd::Json::object({ { "content", "评论" + std::to_string(i) } }));
        std::string pattern;
        for (const auto& text : ShortVideoView::danmakuFeed(list))
            pattern += text.utf8() == blank ? "b" : "C";
        EXPECT_EQ(pattern, test.pattern) << test.comments;
    }
    EXPECT_TRUE(ShortVideoView::danmakuFeed(Fnd::Json()).empty());
}

TEST(ShortVideoDanmakuFeedTest, RecordsFollowTheRandomValues)
{
    TestSupport::TestEnvironment environment;
    auto& random = Fnd::RandomSource::current();
    const Fnd::Str thirty(std::string(30 * 3, 'x').substr(0, 30).c_str());
    struct Case {
        bool second;
        std::uint32_t beginRandom, liveRandom;
        double begin, live;
    };
    const Case cases[] = {
        { false, 0, 0, 1, 6 }, // 3 + 0 + 3.0
        { false, 5, 7, 3, 13 }, // 1 + 5 % 3, 3 + 7 + 3.0
        { false, 3, 8, 1, 6 }, // both wrap
        { true, 0, 0, 2, 6 },
        { true, 2, 6, 4, 12 },
        { true, 3, 7, 2, 6 },
    };
    for (const auto& test : cases) {
        random.queue(test.beginRandom);
        random.queue(test.liveRandom);
        auto record = ShortVideoView::danmakuRecord(thirty, test.second, random);
        EXPECT_EQ(record->beginTime(), test.begin) << test.beginRandom;
        EXPECT_EQ(record->liveTime(), test.live) << test.liveRandom;
    }
    // A short text: the tenth of its length is dropped with the fraction.
    random.queue(0);
    random.queue(0);
    EXPECT_EQ(ShortVideoView::danmakuRecord("好玩", false, random)->liveTime(), 3);
}

TEST(ShortVideoCouponTest, AmountSizesByLength)
{
    const std::pair<const char*, double> cases[] = {
        { "￥5", 27 },
        { "￥50", 25 },
        { "￥500", 22 },
        { "￥5000", 18 },
        { "￥50000", 15 },
        { "￥500000", 16 },
        { "￥", 16 },
    };
    for (const auto& [text, size] : cases)
        EXPECT_EQ(ShortVideoView::couponAmountFontSize(text), size) << text;
}

TEST(ShortVideoProgressTest, ADurationOfZeroNeverDivides)
{
    EXPECT_EQ(ShortVideoView::progressOf(3, 0), 0);
    EXPECT_EQ(ShortVideoView::progressOf(0, 0), 0);
    EXPECT_EQ(ShortVideoView::progressOf(5, 10), 0.5);
    EXPECT_EQ(ShortVideoView::progressOf(10, 10), 1);
}

}
