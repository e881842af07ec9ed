/*
 * Checks the navigation bar that lies over a detail page, both through its subviews' properties
 * and through rendered pixels. The fixture puts solid blue content under a bar whose background
 * starts with alpha 0, so a blue pixel means the bar lets the page through and a white one means
 * it covers it. setNavAlpha(offset) then drives the background, the button images and the title
 * together, measured against limitHeight. The remaining tests cover the script in which the title
 * is shown and the blocks behind the three buttons.
 */
#include "kernel/base/NavView.h"
#include "kernel/base/BaseVC.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenRenderer.h"
#include "tests/support/ScreensFixture.h"

#include <filesystem>
#include <functional>
#include <string>

namespace NavViewTests {

class NavViewFixture : public ScreensTests::ScreensFixture {
protected:
    // A BaseVC filled with blue content under a see-through bar, as a detail page shows it.
    void showDetailPage(double limitHeight)
    {
        screen = BaseVC::make();
        setRoot(screen);
        content = UI::View::make({ 0, 0, 375, 812 });
        content->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
        screen->view()->addSubview(content);
        bar = NavView::make({ 0, 0, 375, 88 });
        // White with alpha 0 rather than no colour: the fade later raises the alpha, and the
        // rendered bar has to come out white.
        bar->setBackgroundColor(Gfx::Color::white(1, 0));
        bar->limitHeight = limitHeight;
        bar->setTitle("游戏详情");
        screen->view()->addSubview(bar);
        settle();
    }

    // The margins of 10 steps per channel leave room for rounding and slight blending; a
    // half-faded bar over the blue content matches neither this test nor isWhite.
    static bool isBlue(Gfx::Bitmap::Rgba pixel) { return pixel.r < 10 && pixel.g < 10 && pixel.b > 245; }
    static bool isWhite(Gfx::Bitmap::Rgba pixel) { return pixel.r > 245 && pixel.g > 245 && pixel.b > 245; }
    // The pixels of a window rect of a bitmap at scale 1 that pass a test.
    template<typename Test>
    static int pixelsWhere(const Gfx::Bitmap& bitmap, const Gfx::Rect& rect, Test test)
    {
        int count = 0;
        // Edges are cut to whole pixels, and the far edge is left out: the rect { 15, 56, 20, 20 }
        // covers x 15 to 34 and y 56 to 75, which is 400 pixels. The caller keeps the rect inside
        // the bitmap, as no clipping is done here.
        for (int y = static_cast<int>(rect.y()); y < static_cast<int>(rect.maxY()); ++y) {
            for (int x = static_cast<int>(rect.x()); x < static_cast<int>(rect.maxX()); ++x)
                count += test(bitmap.rgba(x, y)) ? 1 : 0;
        }
        return count;
    }
    // Dark pixels (title text, the dark arrow) inside a window rect.
    static int darkPixels(const Gfx::Bitmap& bitmap, const Gfx::Rect& rect)
    {
        return pixelsWhere(bitmap, rect, [](Gfx::Bitmap::Rgba pixel) { return pixel.r < 120 && pixel.g < 120 && pixel.b < 120; });
    }

    std::shared_ptr<BaseVC> screen;
    std::shared_ptr<UI::View> content;
    std::shared_ptr<NavView> bar;
};

TEST_F(NavViewFixture, SubviewsSitBelowTheStatusBar)
{
    showDetailPage(100);
    struct Case {
        const char* name;
        std::shared_ptr<UI::View> view;
        Gfx::Rect frame;
        bool hidden;
    };
    // Frames are in the coordinates of each view's own superview. The arrow at y 12 lies in the
    // back button at y 44, so it appears at y 56 of the window, where the rendering test looks for
    // it. The red dot is likewise placed within the download button.
    const Case cases[] = {
        { "back button", bar->backBtn(), { 0, 44, 40, 44 }, false },
        { "back arrow", bar->backImg(), { 15, 12, 20, 20 }, false },
        { "share", bar->shareBtn(), { 335, 53, 26, 26 }, false },
        { "download manager", bar->downBtn(), { 295, 53, 26, 26 }, false },
        { "red dot", bar->pointLab(), { 20, 0, 6, 6 }, true },
        { "title", bar->titleLab(), { 50, 44, 275, 44 }, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.view->frame(), test.frame);
        EXPECT_EQ(test.view->isHidden(), test.hidden);
    }
    EXPECT_EQ(bar->backImg()->superview(), bar->backBtn());
    EXPECT_EQ(bar->pointLab()->superview(), bar->downBtn());
    // Half of the dot's side of 6, which makes the square a circle.
    EXPECT_EQ(bar->pointLab()->layer().cornerRadius(), 3);
    EXPECT_EQ(bar->titleLab()->font(), Gfx::Font::boldSystem(16));
}

TEST_F(NavViewFixture, FadeSwitchesImagesAndTitleAboveHalfOfTheLimit)
{
    showDetailPage(100);
    struct Case {
        double limitHeight;
        double offset;
        double backgroundAlpha;
        bool dark;
    };
    // The rows run in order on one bar, so each starts from the state the row before it left. That
    // is why the last row can show that the dark look is undone when the offset drops back to 30
    // of 100.
    const Case cases[] = {
        { 100, 0, 0, false }, { 100, 50, 0.5, false }, // exactly half still counts as transparent
        { 100, 60, 0.6, true }, { 100, 100, 1, true },
        { 1, 2, 1, true }, // a page without a picture header: opaque from the start
        { 100, 30, 0.3, false }, // and back again
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("offset " + std::to_string(test.offset) + " of " + std::to_string(test.limitHeight));
        bar->limitHeight = test.limitHeight;
        bar->setNavAlpha(test.offset);
        // The alpha is the offset divided by limitHeight, capped at 1: 60 of 100 gives 0.6, while
        // 2 of 1 would give 2 and is held at 1.
        EXPECT_NEAR(bar->backgroundColor().a, test.backgroundAlpha, 1e-9);
        EXPECT_EQ(bar->backImg()->image(), UI::Image::named(test.dark ? "bt_back" : "bt_back_white"));
        EXPECT_EQ(bar->shareBtn()->currentImage(), UI::Image::named(test.dark ? "bt_home_share" : "qoa_share"));
        EXPECT_EQ(
            bar->downBtn()->currentImage(), UI::Image::named(test.dark ? "qoa_mine_down" : "qoa_mine_down_white"));
        // The comparison above would also hold if both images were null, so this makes sure that
        // the arrow's picture really exists.
        EXPECT_NE(bar->backImg()->image(), nullptr);
        EXPECT_EQ(bar->titleLab()->isHidden(), !test.dark);
    }
}

TEST_F(NavViewFixture, RenderedBarIsClearAtTheTopAndOpaqueWithTheTitleWhenScrolled)
{
    showDetailPage(100);
    // The middle of the title label, clear of the buttons.
    const Gfx::Rect titleArea { 100, 44, 175, 44 };
    // At y 20 the point lies above every button and the title, which start at y 44, so its colour
    // comes from the bar's background alone.
    const Gfx::Point statusArea { 200, 20 };
    const Gfx::Rect backArrow { 15, 56, 20, 20 };

    bar->setNavAlpha(0);
    auto top = driver->render(1);
    ASSERT_EQ(top.width(), 375);
    EXPECT_TRUE(isBlue(top.rgba(statusArea.x, statusArea.y)));
    EXPECT_TRUE(isBlue(top.rgba(200, 400)));
    EXPECT_EQ(darkPixels(top, titleArea), 0) << "no title over the picture";
    // The arrow is white here, which darkPixels cannot see, so it is found as pixels that differ
    // from the blue behind it.
    EXPECT_GT(pixelsWhere(top, backArrow, [](Gfx::Bitmap::Rgba pixel) { return !isBlue(pixel); }), 10)
        << "the white back arrow is drawn";

    // Well past the limit of 100, so the alpha is capped at 1 and no blue shines through.
    bar->setNavAlpha(250);
    auto scrolled = driver->render(1);
    EXPECT_TRUE(isWhite(scrolled.rgba(statusArea.x, statusArea.y)));
    EXPECT_TRUE(isBlue(scrolled.rgba(200, 400))) << "the content below the bar stays";
    // A lower bound instead of an exact count, since the number of dark pixels depends on how the
    // font is rasterized.
    EXPECT_GT(darkPixels(scrolled, titleArea), 20) << "the title shows";
    EXPECT_GT(darkPixels(scrolled, backArrow), 10) << "the dark back arrow";

    auto path = environment.root() / "navview.png";
    ASSERT_TRUE(UI::ScreenRenderer::writePng(*window, path, 1));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(NavViewFixture, TitleIsShownInTheInterfaceScript)
{
    struct Case {
        const char* language;
        Fnd::Str title;
        std::string shown;
    };
    // The label and title() may differ: under zh-Hant the label shows 漢語遊戲 while title() still
    // gives 汉语游戏. A nil title leaves the label with empty text.
    const Case cases[] = {
        { "zh-Hant", "汉语游戏", "漢語遊戲" },
        { "zh-Hans", "汉语游戏", "汉语游戏" },
        { "zh-Hant", Fnd::Str(), "" },
    };
    showDetailPage(100);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.language);
        // The language is stored before setTitle, so that the script is already in force when the
        // label's text is made.
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, test.language);
        bar->setTitle(test.title);
        EXPECT_EQ(bar->title(), test.title) << "the title keeps the text as given";
        EXPECT_EQ(bar->titleLab()->text(), test.shown);
    }
}

TEST_F(NavViewFixture, ButtonsRunTheirBlocksOnlyWhenSet)
{
    showDetailPage(1);
    bar->setNavAlpha(2);
    int back = 0, share = 0, manager = 0;
    struct Case {
        const char* name;
        std::shared_ptr<UI::Button> button;
        // Points at the bar's own member, so that the loop can tap once while the block is still
        // empty and fill it in afterwards.
        std::function<void()>* block;
        int* count;
    };
    const Case cases[] = {
        { "back", bar->backBtn(), &bar->backClick, &back },
        { "share", bar->shareBtn(), &bar->shareClick, &share },
        { "download manager", bar->downBtn(), &bar->downManagerClick, &manager },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The first tap comes while no block is set: it has to pass without calling the empty
        // std::function, which would throw.
        ASSERT_TRUE(driver->tap(test.button));
        driver->advance(0.3);
        // The block stays in the bar after this round of the loop, so it captures the counter's
        // address by value and not the loop variable.
        int* count = test.count;
        *test.block = [count] { ++*count; };
        ASSERT_TRUE(driver->tap(test.button));
        driver->advance(0.3);
    }
    // Two taps per button but a count of 1, as the first one had no block to run. The separate
    // counters also show that no button runs another's block.
    EXPECT_EQ(back, 1);
    EXPECT_EQ(share, 1);
    EXPECT_EQ(manager, 1);
}

}
