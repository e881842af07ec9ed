#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/BannerCarouselDataSource.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DecodedImageCache.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ControllerTests::ControllerFixture;

class ImageViewMemoryTest : public ::testing::Test, public ControllerFixture {
protected:
    // A one-colour picture written to the data folder; its file:// URL.
    std::string picture(const std::string& name, int width, int height, uint32_t colour, bool jpeg = false)
    {
        Gfx::Bitmap bitmap(width, height);
        bitmap.fill(Gfx::Color::rgb(colour));
        auto path = environment.root() / name;
        auto bytes = jpeg ? Gfx::ImageEncoder::jpeg(bitmap, 0.9) : Gfx::ImageEncoder::png(bitmap);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return "file://" + path.string();
    }
    std::shared_ptr<const Gfx::Image> placeholder()
    {
        Gfx::Bitmap bitmap(2, 2);
        bitmap.fill(Gfx::Color::rgb(0xff0000));
        return Gfx::Image::make(std::move(bitmap));
    }
};

// A screen's picture by URL is let go while another screen covers it (the loader keeps no
// picture over its budget) and decoded again, and drawn, when the screen shows again. A view
// moved elsewhere within one turn of the loop keeps its picture.
TEST_F(ImageViewMemoryTest, PictureOfAScreenPushedOffIsLetGoAndDecodedAgainWhenShown)
{
    // 1000 x 600 pixels: 2.4 MB, over a budget of 2 MB, shown at its own size at 2x.
    environment.env().get<UI::DecodedImageCache>().setBudget(2 * 1024 * 1024);
    auto url = picture("large.png", 1000, 600, 0x3366cc);
    auto first = screen("first");
    auto view = UI::ImageView::make({ 0, 0, 500, 300 });
    first->view()->addSubview(view);
    auto navigation = UI::NavigationController::make(first);
    setRoot(navigation);
    auto shownPlaceholder = placeholder();
    view->setImageWithURL(url, shownPlaceholder);
    ASSERT_TRUE(driver->runUntilIdle());
    std::weak_ptr<const Gfx::Image> decoded = view->image();
    ASSERT_FALSE(decoded.expired());
    ASSERT_NE(view->image(), shownPlaceholder);
    EXPECT_EQ(view->image()->bitmap().width(), 1000);

    // Moved to another parent and back within one turn: kept.
    auto parent = view->superview();
    view->removeFromSuperview();
    parent->addSubview(view);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(view->image(), decoded.lock());

    navigation->pushViewController(screen("second"), false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(view->window(), nullptr);
    EXPECT_EQ(view->image(), shownPlaceholder);
    EXPECT_TRUE(decoded.expired());

    navigation->popViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_TRUE(view->image());
    EXPECT_NE(view->image(), shownPlaceholder);
    EXPECT_EQ(view->image()->bitmap().width(), 1000);
    auto frame = driver->render(2);
    auto centre = view->convertPointTo(view->bounds().center(), nullptr);
    EXPECT_EQ(frame.rgba(static_cast<int>(centre.x * 2), static_cast<int>(centre.y * 2)), (Gfx::Bitmap::Rgba { 0x33, 0x66, 0xcc, 255 }));
}

// A picture much larger than the view's pixels (its size at the screen's scale, 2 here) is held
// at the least size that covers the view (or fits in it), keeping its size in points; one at
// about the view's size is held as it is, and so is one the view does not scale.
TEST_F(ImageViewMemoryTest, PictureShownSmallIsHeldAtTheShownSize)
{
    struct Case {
        const char* name;
        Gfx::Size view;
        int width, height;
        Gfx::ContentMode mode;
        bool jpeg;
        int heldWidth, heldHeight;
    };
    const Case cases[] = {
        { "fill, PNG", { 50, 40 }, 640, 640, Gfx::ContentMode::ScaleToFill, false, 100, 100 },
        { "aspect fill, wide view", { 100, 25 }, 400, 400, Gfx::ContentMode::ScaleAspectFill, false, 200, 200 },
        { "aspect fit", { 100, 50 }, 800, 800, Gfx::ContentMode::ScaleAspectFit, false, 100, 100 },
        { "JPEG, reduced while decoding", { 80, 60 }, 1280, 960, Gfx::ContentMode::ScaleToFill, true, 160, 120 },
        { "its own size", { 60, 60 }, 120, 120, Gfx::ContentMode::ScaleToFill, false, 120, 120 },
        { "a little larger", { 50, 50 }, 120, 120, Gfx::ContentMode::ScaleToFill, false, 120, 120 },
        { "not scaled", { 50, 40 }, 640, 640, Gfx::ContentMode::Center, false, 640, 640 },
    };
    auto root = screen("root");
    setRoot(root);
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto url = picture("p" + std::to_string(++number) + (c.jpeg ? ".jpg" : ".png"), c.width, c.height, 0x208040, c.jpeg);
        auto view = UI::ImageView::make({ 0, 0, c.view.width, c.view.height });
        view->setContentMode(c.mode);
        root->view()->addSubview(view);
        view->setImageWithURL(url);
        ASSERT_TRUE(driver->runUntilIdle());
        ASSERT_TRUE(view->image());
        EXPECT_EQ(view->image()->bitmap().width(), c.heldWidth);
        EXPECT_EQ(view->image()->bitmap().height(), c.heldHeight);
        EXPECT_EQ(view->image()->size(), (Gfx::Size { double(c.width), double(c.height) }));
        if (c.mode != Gfx::ContentMode::Center) {
            auto frame = driver->render(2);
            auto pixel = frame.rgba(static_cast<int>(c.view.width), static_cast<int>(c.view.height));
            EXPECT_NEAR(pixel.g, 0x80, 4);
            EXPECT_NEAR(pixel.r, 0x20, 4);
        }
        view->removeFromSuperview();
    }
}

// Loads of one picture at one size that overlap share one decode (and one picture, found again
// by later loads); a picture set by hand meanwhile is not replaced by the URL's when it arrives.
TEST_F(ImageViewMemoryTest, OverlappingLoadsShareOneDecodeAndASetPictureWins)
{
    auto root = screen("root");
    setRoot(root);
    auto url = picture("shared.png", 120, 120, 0x204080);
    auto a = UI::ImageView::make({ 0, 0, 60, 60 });
    auto b = UI::ImageView::make({ 0, 0, 60, 60 });
    auto c = UI::ImageView::make({ 0, 0, 60, 60 });
    for (auto& view : { a, b, c })
        root->view()->addSubview(view);
    a->setImageWithURL(url);
    b->setImageWithURL(url);
    c->setImageWithURL(url);
    auto own = placeholder();
    c->setImage(own);
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_TRUE(a->image());
    EXPECT_EQ(a->image(), b->image());
    EXPECT_EQ(c->image(), own);
    EXPECT_EQ(c->imageURL(), "");
    // A later load finds that one picture in memory: no other decode replaced it there.
    auto d = UI::ImageView::make({ 0, 0, 60, 60 });
    root->view()->addSubview(d);
    d->setImageWithURL(url);
    EXPECT_EQ(d->image(), a->image());
}


// On a long page (a scroll view of 375 x 812 points over 10,000), a picture by URL is held only
// while its view lies within a screen of what the scroll view shows: one far below is left to
// the decoded pictures' budget (none here) and loaded once a frame draws it near; one scrolled
// far away is let go at the next frame. A load whose caller waits for the picture is held anywhere.
TEST_F(ImageViewMemoryTest, PictureFarOutOfSightOfItsScrollViewIsNotHeld)
{
    environment.env().get<UI::DecodedImageCache>().setBudget(0);
    auto root = screen("root");
    setRoot(root);
    auto page = UI::ScrollView::make(root->view()->bounds());
    page->setContentSize({ 375, 10000 });
    root->view()->addSubview(page);
    auto top = UI::ImageView::make({ 0, 100, 300, 200 });
    auto nextScreen = UI::ImageView::make({ 0, 1400, 300, 200 });
    auto far = UI::ImageView::make({ 0, 6000, 300, 200 });
    auto farAwaited = UI::ImageView::make({ 0, 6300, 300, 200 });
    for (auto& view : { top, nextScreen, far, farAwaited })
        page->addSubview(view);
    auto topURL = picture("top.png", 600, 400, 0x336699);
    auto farURL = picture("far.png", 600, 400, 0x993366);
    auto shownPlaceholder = placeholder();
    top->setImageWithURL(topURL, shownPlaceholder);
    nextScreen->setImageWithURL(picture("next.png", 600, 400, 0x669933), shownPlaceholder);
    far->setImageWithURL(farURL, shownPlaceholder);
    UI::ImageView::ImagePtr awaited;
    farAwaited->setImageWithURL(picture("awaited.png", 600, 400, 0x224466), shownPlaceholder,
        [&awaited](UI::ImageView::ImagePtr image) { awaited = image; });
    ASSERT_TRUE(driver->runUntilIdle());
    driver->render(2);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_NE(top->image(), shownPlaceholder);
    EXPECT_NE(nextScreen->image(), shownPlaceholder);
    EXPECT_EQ(far->image(), shownPlaceholder);
    EXPECT_FALSE(environment.env().get<UI::DecodedImageCache>().contains(farURL));
    ASSERT_TRUE(awaited);
    EXPECT_EQ(farAwaited->image(), awaited);
    std::weak_ptr<const Gfx::Image> topPicture = top->image();

    page->setContentOffset({ 0, 5900 });
    driver->render(2);
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_TRUE(far->image());
    EXPECT_NE(far->image(), shownPlaceholder);
    auto frame = driver->render(2);
    auto centre = far->convertPointTo(far->bounds().center(), nullptr);
    EXPECT_EQ(frame.rgba(static_cast<int>(centre.x * 2), static_cast<int>(centre.y * 2)), (Gfx::Bitmap::Rgba { 0x99, 0x33, 0x66, 255 }));
    EXPECT_EQ(top->image(), shownPlaceholder);
    EXPECT_TRUE(topPicture.expired());
    EXPECT_EQ(farAwaited->image(), awaited);

    // Back at the top: the picture let go is loaded again, once.
    page->setContentOffset({ 0, 0 });
    driver->render(2);
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_TRUE(top->image());
    EXPECT_NE(top->image(), shownPlaceholder);
    auto shownAgain = top->image();
    driver->render(2);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(top->image(), shownAgain);
}

// A screen's views are filled before the screen is placed in the window: a picture asked for
// then is decoded only if its view lands within a screen of sight (or in no window at all).
TEST_F(ImageViewMemoryTest, PictureAskedForBeforeItsViewIsPlacedFarOutOfSightIsNotDecoded)
{
    // A budget that would keep a picture decoded for nothing.
    auto& memory = environment.env().get<UI::DecodedImageCache>();
    memory.setBudget(8 * 1024 * 1024);
    auto root = screen("root");
    setRoot(root);
    auto page = UI::ScrollView::make(root->view()->bounds());
    page->setContentSize({ 375, 10000 });
    auto near = UI::ImageView::make({ 0, 100, 300, 200 });
    auto far = UI::ImageView::make({ 0, 6000, 300, 200 });
    auto unplaced = UI::ImageView::make({ 0, 0, 300, 200 });
    page->addSubview(near);
    page->addSubview(far);
    auto farURL = picture("far.png", 600, 400, 0x993366);
    auto shownPlaceholder = placeholder();
    near->setImageWithURL(picture("near.png", 600, 400, 0x336699), shownPlaceholder);
    far->setImageWithURL(farURL, shownPlaceholder);
    unplaced->setImageWithURL(picture("unplaced.png", 600, 400, 0x669933), shownPlaceholder);
    root->view()->addSubview(page);
    ASSERT_TRUE(driver->runUntilIdle());

    EXPECT_NE(near->image(), shownPlaceholder);
    EXPECT_NE(unplaced->image(), shownPlaceholder);
    EXPECT_EQ(far->image(), shownPlaceholder);
    EXPECT_FALSE(memory.contains(farURL));

    // Added near sight and moved far within the same turn (a cell laid out after it is added):
    // decided where it lands.
    auto movedAway = UI::ImageView::make({ 0, 100, 300, 200 });
    auto movedURL = picture("moved.png", 600, 400, 0x339966);
    movedAway->setImageWithURL(movedURL, shownPlaceholder);
    page->addSubview(movedAway);
    movedAway->setFrame({ 0, 7000, 300, 200 });
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(movedAway->image(), shownPlaceholder);
    EXPECT_FALSE(memory.contains(movedURL));

    // Moved near sight: loaded as it lands, before any frame draws it.
    far->removeFromSuperview();
    ASSERT_TRUE(driver->runUntilIdle());
    far->setFrame({ 0, 100, 300, 200 });
    root->view()->addSubview(far);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_NE(far->image(), shownPlaceholder);

    // Asked for again out of any window, now in memory: shown at once.
    auto again = UI::ImageView::make({ 0, 0, 300, 200 });
    again->setImageWithURL(near->imageURL(), shownPlaceholder);
    EXPECT_EQ(again->image(), near->image());
}

}

namespace {

// A banner of pictures by URL, one image view a page, each kept track of.
class PicturePages : public UI::BannerCarouselDataSource {
public:
    std::int64_t numberOfItemsInBanner(UI::BannerCarousel&) override { return static_cast<std::int64_t>(urls.size()); }
    std::shared_ptr<UI::View> viewForItemAtIndex(UI::BannerCarousel&, std::int64_t index) override
    {
        auto view = UI::ImageView::make(Gfx::Rect { 0, 0, 320, 140 });
        view->setImageWithURL(urls[static_cast<size_t>(index)], placeholder);
        made.push_back(view);
        return view;
    }
    // The pages' image views out of the banner (pooled or dropped) that hold a picture by URL.
    int heldOutside(const UI::View& banner) const
    {
        int held = 0;
        for (const auto& weak : made) {
            auto view = weak.lock();
            if (!view || view->image() == placeholder)
                continue;
            auto ancestor = view->superview();
            while (ancestor && ancestor.get() != &banner)
                ancestor = ancestor->superview();
            if (!ancestor)
                ++held;
        }
        return held;
    }
    std::vector<std::string> urls;
    std::shared_ptr<const Gfx::Image> placeholder;
    std::vector<std::weak_ptr<UI::ImageView>> made;
};

}

// A banner on a covered screen goes on turning its pages: a page that goes back to the pool
// lets its picture go at the turn's end, as one leaving the window does; the page shown when
// the screen shows again has its picture.
TEST_F(ImageViewMemoryTest, PictureOfAPagePooledWhileItsScreenIsCoveredIsLetGo)
{
    environment.env().get<UI::DecodedImageCache>().setBudget(8 * 1024 * 1024);
    auto pages = std::make_shared<PicturePages>();
    pages->placeholder = placeholder();
    for (int i = 0; i < 4; ++i)
        pages->urls.push_back(picture("page" + std::to_string(i) + ".png", 640, 280, 0x203040 + 0x101010 * static_cast<uint32_t>(i)));
    auto first = screen("first");
    auto banner = UI::BannerCarousel::make({ 0, 10, 320, 140 });
    banner->setDataSource(pages);
    first->view()->addSubview(banner);
    auto navigation = UI::NavigationController::make(first);
    setRoot(navigation);
    banner->reloadData();
    ASSERT_TRUE(driver->runUntilIdle());

    navigation->pushViewController(screen("second"), false);
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_FALSE(banner->window());
    for (int turn = 0; turn < 6; ++turn) {
        loop().advance(3.2);
        ASSERT_TRUE(driver->runUntilIdle());
    }
    ASSERT_GE(banner->currentIndex(), 1) << "the covered banner turned its pages";
    EXPECT_EQ(pages->heldOutside(*banner), 0);

    navigation->popViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());
    auto shown = banner->collectionView()->visibleCells();
    ASSERT_FALSE(shown.empty());
    int showing = 0;
    for (const auto& weak : pages->made) {
        if (auto view = weak.lock(); view && view->window() && view->image() != pages->placeholder)
            ++showing;
    }
    EXPECT_GE(showing, 1);
}
