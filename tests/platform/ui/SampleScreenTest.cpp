/*
 * Runs a small two-page app through the UI driver: a list in a navigation controller, a tap that
 * pushes a detail page, a rendered frame checked pixel by pixel, and the way back. The list screen
 * is its table's data source and delegate, and builds the detail page when a row is selected. It
 * keeps only a weak pointer to that page, through which the test reaches its views and later sees
 * that it was freed. Each step runs the loop until idle before looking at the result.
 */
#include "platform/render/Bitmap.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using ControllerTests::ControllerFixture;

// A detail page: a title, a rounded red badge and a hidden blue panel on white.
class SampleDetailScreen : public UI::ViewController {
public:
    // The three views don't overlap, so the pixels checked in each one's frame come from that view
    // or the white page. The title stays without text here; whoever pushes the page fills it in.
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Gfx::Color::whiteColor());
        titleLabel = UI::Label::make({ 20, 120, 335, 40 });
        titleLabel->setFont(Gfx::Font::boldSystem(24));
        titleLabel->setTextColor(Gfx::Color::black());
        view()->addSubview(titleLabel);
        badge = UI::View::make({ 20, 200, 120, 80 });
        badge->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
        badge->layer().setCornerRadius(20);
        badge->setClipsToBounds(true);
        view()->addSubview(badge);
        panel = UI::View::make({ 200, 300, 100, 100 });
        panel->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
        panel->setHidden(true);
        view()->addSubview(panel);
    }
    std::shared_ptr<UI::Label> titleLabel;
    std::shared_ptr<UI::View> badge;
    std::shared_ptr<UI::View> panel;
};

// A list of games under the navigation bar; a tap on a row pushes its detail page.
class SampleListScreen : public UI::ViewController, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    void viewDidLoad() override
    {
        setTitle("游戏列表");
        view()->setBackgroundColor(Gfx::Color::whiteColor());
        // Starts at y 88 and ends at 812, the bottom of the 375 x 812 screen the test renders.
        table = UI::TableView::make({ 0, 88, 375, 812 - 88 });
        auto self = sharedAs<SampleListScreen>();
        table->setDataSource(std::static_pointer_cast<UI::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<UI::TableViewDelegate>(self));
        view()->addSubview(table);
    }
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 30; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView& tableView, const UI::IndexPath& path) override
    {
        auto cell = tableView.dequeueReusableCellWithIdentifier("game");
        if (!cell)
            cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, "game");
        // Written for new and reused cells alike, since a reused one still shows another row's
        // text. Numbers start at 1, so row 2 reads as 3.
        cell->textLabel()->setText("游戏 " + std::to_string(path.row + 1));
        return cell;
    }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath& path) override
    {
        auto detail = UI::ViewController::makeController<SampleDetailScreen>();
        detail->setTitle("游戏 " + std::to_string(path.row + 1));
        detail->setHidesBottomBarWhenPushed(true);
        // titleLabel is created in viewDidLoad, so the view must be loaded before the text is set;
        // until then the pointer is null.
        detail->loadViewIfNeeded();
        detail->titleLabel->setText("王者传奇：口袋版");
        lastDetail = detail;
        navigationController()->pushViewController(detail, true);
    }
    std::shared_ptr<UI::TableView> table;
    // Weak, so that the list doesn't keep a popped page alive and the test can check that it is
    // gone.
    std::weak_ptr<SampleDetailScreen> lastDetail;
};

// True for mostly opaque pixels with all three channels below 100. Black text counts, while white,
// the red badge and the pale edges of glyphs don't.
bool sampleIsDark(const Gfx::Bitmap& bitmap, int x, int y)
{
    auto pixel = bitmap.rgba(x, y);
    return pixel.a > 128 && pixel.r < 100 && pixel.g < 100 && pixel.b < 100;
}

class SampleScreenTest : public ::testing::Test, public ControllerFixture { };

TEST_F(SampleScreenTest, ListPushDetailRenderAndBack)
{
    auto list = UI::ViewController::makeController<SampleListScreen>();
    auto navigation = UI::NavigationController::make(list);
    navigation->navigationBar()->setBarTintColor(Gfx::Color::whiteColor());
    setRoot(navigation);
    ASSERT_TRUE(driver->runUntilIdle());

    auto texts = driver->visibleTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "游戏 1"), texts.end());
    EXPECT_EQ(texts.back(), "游戏列表") << "the bar's title is drawn over the list";
    EXPECT_EQ(driver->viewWithText("游戏 30"), nullptr) << "rows below the screen have no cells";

    ASSERT_TRUE(driver->tapText("游戏 3"));
    // The push is animated, so the loop has to settle before the top controller, the texts and the
    // frame are checked.
    ASSERT_TRUE(driver->runUntilIdle());
    auto detail = list->lastDetail.lock();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(driver->topViewController(), detail);
    EXPECT_EQ(driver->viewWithText("游戏 1"), nullptr) << "the list has left the window";
    EXPECT_NE(driver->viewWithText("王者传奇：口袋版"), nullptr);
    // The row with the same text left with the list, so a match can only come from the pushed
    // page.
    EXPECT_NE(driver->viewWithText("游戏 3"), nullptr) << "the bar's title";

    Gfx::Bitmap shot = driver->render(2);
    // PNG on request, for a look at the screen.
    if (const char* folder = std::getenv("ZENTHO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot.writePng(std::filesystem::path(folder) / "sample-detail.png"));
    }
    // The 375 x 812 point screen at scale 2.
    ASSERT_EQ(shot.width(), 750);
    ASSERT_EQ(shot.height(), 1624);

    // The title's pixels lie inside its frame, and there are some.
    Gfx::Rect frame = detail->titleLabel->frame();
    int inside = 0;
    int outside = 0;
    // Scans the full width from 10 points above the title to 10 below: with the frame at y 120 to
    // 160, pixel rows 220 to 339. Ink spilling over an edge is counted as outside, while text
    // further up the screen isn't scanned.
    for (int y = static_cast<int>(frame.minY() - 10) * 2; y < static_cast<int>(frame.maxY() + 10) * 2; ++y) {
        for (int x = 0; x < 750; ++x) {
            if (!sampleIsDark(shot, x, y))
                continue;
            // The frame is in points and x and y are pixels, hence the factor 2. The far edges are
            // excluded: x 40 to 709 and y 240 to 319 are inside.
            bool in = x >= frame.minX() * 2 && x < frame.maxX() * 2 && y >= frame.minY() * 2 && y < frame.maxY() * 2;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);

    // The badge's corner is clear outside its radius; its middle is red.
    Gfx::Rect badge = detail->badge->frame();
    // Pixel (41, 401) lies about 54 pixels from the corner circle's centre at (80, 440), beyond
    // the 40-pixel radius, so the white page shows there.
    auto corner = shot.rgba(static_cast<int>(badge.minX() * 2) + 1, static_cast<int>(badge.minY() * 2) + 1);
    EXPECT_EQ(corner, (Gfx::Bitmap::Rgba { 255, 255, 255, 255 }));
    auto middle = shot.rgba(static_cast<int>(badge.midX() * 2), static_cast<int>(badge.midY() * 2));
    EXPECT_EQ(middle, (Gfx::Bitmap::Rgba { 255, 0, 0, 255 }));

    // The hidden panel leaves no blue pixel.
    Gfx::Rect panel = detail->panel->frame();
    int blue = 0;
    for (int y = static_cast<int>(panel.minY() * 2); y < static_cast<int>(panel.maxY() * 2); ++y) {
        for (int x = static_cast<int>(panel.minX() * 2); x < static_cast<int>(panel.maxX() * 2); ++x) {
            auto pixel = shot.rgba(x, y);
            // The comparison adds 1 for a blue pixel and 0 otherwise; white has too much red to
            // count.
            blue += pixel.b > 200 && pixel.r < 100;
        }
    }
    EXPECT_EQ(blue, 0);

    // Back through the bar's back button; the detail page goes away.
    std::weak_ptr<SampleDetailScreen> weakDetail = detail;
    // The local strong pointer would keep the page alive after the pop and make the expiry check
    // below fail.
    detail.reset();
    // The back button's label is the arrow followed by the list's own title, set in its
    // viewDidLoad.
    ASSERT_TRUE(driver->tapText("\u2039 游戏列表"));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(driver->topViewController(), list);
    EXPECT_NE(driver->viewWithText("游戏 1"), nullptr);
    EXPECT_TRUE(weakDetail.expired());
}

}
