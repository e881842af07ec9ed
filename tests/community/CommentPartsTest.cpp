#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/CommentRuleView.h"
#include "screenparts/comments/LevelView.h"
#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/ScreensFixture.h"

#include <string>
#include <vector>

namespace {

class CommentPartsTest : public ScreensTests::ScreensFixture {
protected:
    // GoogleTest builds a new fixture for each test, so the screen starts empty and no grid or
    // card carries over from the test before.
    CommentPartsTest()
    {
        screen = UI::ViewController::make();
        setRoot(screen);
    }

    // The index goes into both addresses, so an expectation can tell which picture and which of
    // its two sizes was used: picture 4 has c4.png as "pic_path" and full4.png as "high_pic_path".
    static Fnd::Json pictures(int count)
    {
        Fnd::Json list = Fnd::Json::array();
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            list.push_back(Fnd::Json::object({ { "pic_path", "https://img.zentho.test/c" + n + ".png" },
                { "high_pic_path", "https://img.zentho.test/full" + n + ".png" } }));
        }
        return list;
    }

    // The grid stays on the screen after the return; a caller that builds several in a row removes
    // each one itself or leaves it under the next.
    std::shared_ptr<CommentPhotoView> grid(int type, int count)
    {
        auto view = CommentPhotoView::make();
        view->setType(type);
        screen->view()->addSubview(view);
        view->setPhotoItemArray(pictures(count));
        view->layoutIfNeeded();
        return view;
    }

    std::shared_ptr<UI::ViewController> screen;
};

// The cases sit on both edges of each band: 0, 1 to 30, 31 to 60, 61 to 90 and 91 to 100. Outside
// 0 to 100 the number is still written but the picture is left as it was.
TEST_F(CommentPartsTest, LevelBandsPickTheBadgeAndLevelsOutsideKeepIt)
{
    struct Case {
        int level;
        const char* image;
    };
    const Case cases[] = { { 0, "qj_task_level1" }, { 1, "qj_task_level2" }, { 30, "qj_task_level2" }, { 31, "qj_task_level3" },
        { 60, "qj_task_level3" }, { 61, "qj_task_level4" }, { 90, "qj_task_level4" }, { 91, "qj_task_level5" },
        { 100, "qj_task_level5" } };
    for (const auto& test : cases) {
        // Without this check a missing picture could pass unnoticed, since a null expected image
        // would equal a badge that has no image.
        ASSERT_TRUE(UI::Image::named(test.image)) << test.image;
        auto badge = LevelView::make({ 0, 0, 43.2, 20 });
        badge->setLevel(test.level);
        EXPECT_EQ(badge->img->image(), UI::Image::named(test.image)) << test.level;
        EXPECT_EQ(badge->lab->text(), std::to_string(test.level));
    }
    auto fresh = LevelView::make({ 0, 0, 47.52, 22 });
    // A new badge has no picture to keep, so 101 leaves it null.
    fresh->setLevel(101);
    EXPECT_EQ(fresh->img->image(), nullptr);
    EXPECT_EQ(fresh->lab->text(), "101");
    // The number starts 15 from the left and takes the rest of the width: 47.52 - 15 = 32.52.
    EXPECT_EQ(fresh->lab->frame(), Gfx::Rect(15, 0, 47.52 - 15, 22));
    auto shown = LevelView::make({ 0, 0, 47.52, 22 });
    // 95 sets the fifth picture first, so that -1 has something to leave in place.
    shown->setLevel(95);
    shown->setLevel(-1);
    EXPECT_EQ(shown->img->image(), UI::Image::named("qj_task_level5"));
    EXPECT_EQ(shown->lab->text(), "-1");
}

TEST_F(CommentPartsTest, PictureGridLayouts)
{
    struct Case {
        int type;
        int count;
        std::vector<Gfx::Point> origins;
        double height;
        const char* more; // the "+n" mark, or null
    };
    // Thumbnails are 80 wide and high in steps of 90. Type 2 shows at most three, in one row, and
    // marks the rest: 13 pictures give 13 - 3 = "+10". Its height counts 90 for every two pictures
    // of the whole number, rounded up: 13 give 7 * 90 = 630. The other types show every picture,
    // three to a row, except that four stand two by two: 7 pictures take three rows, 270.
    const Case cases[] = {
        { 2, 0, {}, 0, nullptr },
        { 2, 3, { { 0, 0 }, { 90, 0 }, { 180, 0 } }, 180, nullptr },
        { 2, 1, { { 0, 0 } }, 90, nullptr },
        { 2, 4, { { 0, 0 }, { 90, 0 }, { 180, 0 } }, 180, "+1" },
        { 2, 5, { { 0, 0 }, { 90, 0 }, { 180, 0 } }, 270, "+2" },
        { 2, 13, { { 0, 0 }, { 90, 0 }, { 180, 0 } }, 630, "+10" },
        { 0, 0, {}, 0, nullptr },
        { 0, 3, { { 0, 0 }, { 90, 0 }, { 180, 0 } }, 90, nullptr },
        { 0, 4, { { 0, 0 }, { 90, 0 }, { 0, 90 }, { 90, 90 } }, 180, nullptr },
        { 1, 4, { { 0, 0 }, { 90, 0 }, { 0, 90 }, { 90, 90 } }, 180, nullptr },
        { 3, 5, { { 0, 0 }, { 90, 0 }, { 180, 0 }, { 0, 90 }, { 90, 90 } }, 180, nullptr },
        { -1, 4, { { 0, 0 }, { 90, 0 }, { 0, 90 }, { 90, 90 } }, 180, nullptr },
        { 0, 5, { { 0, 0 }, { 90, 0 }, { 180, 0 }, { 0, 90 }, { 90, 90 } }, 180, nullptr },
        { 0, 7, { { 0, 0 }, { 90, 0 }, { 180, 0 }, { 0, 90 }, { 90, 90 }, { 180, 90 }, { 0, 180 } }, 270, nullptr },
    };
    for (const auto& test : cases) {
        const std::string name = "type " + std::to_string(test.type) + ", " + std::to_string(test.count) + " pictures";
        auto view = grid(test.type, test.count);
        EXPECT_EQ(view->frame(), Gfx::Rect(10, 10, 300, test.height)) << name;
        // Stops the test on a mismatch because the loop below indexes the subviews. The mark and
        // the dimming sit inside the third thumbnail, so they don't add to this count.
        ASSERT_EQ(view->subviews().size(), test.origins.size()) << name;
        for (std::size_t i = 0; i < test.origins.size(); ++i) {
            const auto& thumbnail = view->subviews()[i];
            // The tag is the picture's index in the list.
            EXPECT_EQ(thumbnail->tag(), static_cast<std::int64_t>(i)) << name;
            EXPECT_EQ(thumbnail->frame(), Gfx::Rect(test.origins[i].x, test.origins[i].y, 80, 80)) << name << ", picture " << i;
        }
        auto mark = std::dynamic_pointer_cast<UI::Label>(view->viewWithTag(CommentPhotoView::countTag));
        EXPECT_EQ(mark != nullptr, test.more != nullptr) << name;
        EXPECT_EQ(view->viewWithTag(CommentPhotoView::dimmingTag) != nullptr, test.more != nullptr) << name;
        // The expectations above don't end the test, so a missing mark must be kept from being
        // dereferenced here.
        if (mark && test.more) {
            // White "+n" over a dimmed third thumbnail, both covering it.
            auto dimming = view->viewWithTag(CommentPhotoView::dimmingTag);
            EXPECT_EQ(mark->text(), test.more) << name;
            EXPECT_EQ(mark->textColor(), Gfx::Color::whiteColor()) << name;
            EXPECT_EQ(mark->superview(), view->subviews()[2]) << name;
            EXPECT_EQ(dimming->superview(), view->subviews()[2]) << name;
            EXPECT_EQ(mark->frame(), view->subviews()[2]->bounds()) << name;
            EXPECT_EQ(dimming->frame(), view->subviews()[2]->bounds()) << name;
            EXPECT_EQ(dimming->backgroundColor(), Gfx::Color::rgb(0x000000, 0.4)) << name;
        }
        // Each case's grid has the same origin, so the old one goes before the next is added.
        view->removeFromSuperview();
    }
}

// A reused grid drops the marks of the comment before.
TEST_F(CommentPartsTest, PictureGridRebuildsForTheNextComment)
{
    // Six pictures in type 2 begin with a mark for the three that don't fit; two pictures need
    // none.
    auto view = grid(2, 6);
    view->setPhotoItemArray(pictures(2));
    EXPECT_EQ(view->subviews().size(), 2u);
    EXPECT_EQ(view->viewWithTag(CommentPhotoView::countTag), nullptr);
    view->setPhotoItemArray(Fnd::Json::array());
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_EQ(view->frame().height(), 0);
}

TEST_F(CommentPartsTest, TheCountMarkOpensTheBrowserOnTheThirdPictureOfAll)
{
    auto view = grid(2, 5);
    auto& browser = Svc::PhotoBrowserStandIn::shared();
    ASSERT_TRUE(driver->tap(view->viewWithTag(CommentPhotoView::countTag)));
    settle();
    auto shown = browser.lastCall("show").arguments;
    // The mark covers the third thumbnail, so the browser starts at index 2, yet it gets all five
    // pictures, including the two without a thumbnail.
    EXPECT_EQ(shown["currentIndex"].intValue(), 2);
    EXPECT_EQ(shown["imageCount"].intValue(), 5);
    EXPECT_EQ(shown["type"].intValue(), 2);
    EXPECT_EQ(shown["pages"][4]["url"].text(), "https://img.zentho.test/full4.png");
    // Pictures without a thumbnail open over the third one's picture.
    EXPECT_EQ(view->placeholderImage(4), view->placeholderImage(2));
    // Rules out that the two placeholders above are equal only because both are null.
    EXPECT_NE(view->placeholderImage(4), nullptr);
    EXPECT_NE(view->placeholderImage(0), nullptr);
    EXPECT_EQ(view->placeholderImage(-1), nullptr);
    // After paging to picture 4, which has no thumbnail in type 2, closing returns to the last one
    // shown, index 2.
    browser.showPage(4);
    browser.dismiss();
    EXPECT_EQ(browser.lastCall("dismiss").arguments["returnThumbnail"].intValue(), 2);

    // The full layout returns to the thumbnail of the picture itself.
    auto full = grid(0, 5);
    ASSERT_TRUE(driver->tap(full->subviews()[1]));
    settle();
    EXPECT_EQ(browser.lastCall("show").arguments["currentIndex"].intValue(), 1);
    EXPECT_EQ(browser.lastCall("show").arguments["type"].intValue(), 0);
    browser.showPage(4);
    browser.dismiss();
    EXPECT_EQ(browser.lastCall("dismiss").arguments["returnThumbnail"].intValue(), 4);
}

TEST_F(CommentPartsTest, RuleCardIsCentredAndOnlyItsButtonCloses)
{
    auto rules = CommentRuleView::make(screen->view()->bounds());
    screen->view()->addSubview(rules);
    settle();
    const Gfx::Rect card = rules->card()->frame();
    EXPECT_DOUBLE_EQ(card.x(), 30);
    EXPECT_DOUBLE_EQ(card.width(), 375 - 60);
    // Twice the top margin plus the card's height equals the screen's height only when the margins
    // above and below are the same.
    EXPECT_NEAR(card.y() * 2 + card.height(), UI::Screen::main().height(), 1e-9);
    EXPECT_DOUBLE_EQ(rules->confirmButton()->frame().maxY(), card.height() - 20);

    // "500积分" is the highlighted part of the introduction, and nothing around it.
    std::shared_ptr<UI::Label> intro;
    // Finds the introduction by its text, so the order of the card's subviews doesn't matter.
    for (const auto& child : rules->card()->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(child); label && label->text().utf8().find("500") != std::string::npos)
            intro = label;
    ASSERT_TRUE(intro && intro->attributedText());
    const auto blue = Gfx::Color::rgb(0x288DFF);
    // "500积分" is five characters long and begins at index 19, so 19 and 23 are its ends, and 18
    // and 24 are the neighbours that must keep another colour.
    EXPECT_EQ(intro->attributedText()->attributesAt(19).color, blue);
    EXPECT_EQ(intro->attributedText()->attributesAt(23).color, blue);
    EXPECT_NE(intro->attributedText()->attributesAt(18).color, blue);
    EXPECT_NE(intro->attributedText()->attributesAt(24).color, blue);

    // The card begins at x = 30, so a tap at x = 10 lands beside it and must leave the view in
    // place.
    driver->tapAt({ 10, 10 });
    settle();
    EXPECT_EQ(rules->superview(), screen->view());
    ASSERT_TRUE(driver->tapText("我知道了"));
    settle();
    EXPECT_EQ(rules->superview(), nullptr);
}

}
