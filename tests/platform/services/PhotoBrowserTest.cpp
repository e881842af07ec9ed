/*
 * Tests the photo browser with real downloads: a local HTTPS server supplies PNG files, the
 * installed fetcher loads them and the driver draws the window into a bitmap. Pictures and
 * thumbnails have colours computed from their index, so one pixel at the window's centre tells
 * which image is showing. ThumbnailStrip is the browser's data source and also owns the view that
 * the browser shrinks back onto. A test opens the browser, inspects it before or after settle()
 * has run the loop until idle, and closes it before opening it again.
 */
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "platform/services/KitPhotoBrowser.h"
#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/services/PhotoBrowserView.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyResponder.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::TestHttpsServer;

// The server, the strip and open() share this count, while the tests also write it out as "/5" and
// use 4 as the last page.
constexpr int pictureCount = 5;

// The two series do not overlap for indexes 0 to 4, so a colour identifies both the page and the
// kind of image. Index 2 gives 0x805040 for the picture and 0xC0B0A0 for the thumbnail.
std::uint32_t pictureColour(int index) { return 0x203040u + 0x301000u * static_cast<std::uint32_t>(index); }
std::uint32_t thumbnailColour(int index) { return 0xC0A080u + 0x000810u * static_cast<std::uint32_t>(index); }

std::shared_ptr<Gfx::Image> filled(std::uint32_t rgb, int width, int height)
{
    Gfx::Bitmap bitmap(width, height);
    bitmap.fill(Gfx::Color::rgb(rgb));
    return Gfx::Image::make(std::move(bitmap));
}

// A strip of thumbnails tagged by index, asked for placeholders and full-size addresses as the
// screens' sources are; `withoutURL` pages have no full-size picture, `withoutPlaceholder` no
// thumbnail picture.
class ThumbnailStrip : public Svc::PhotoBrowserDataSource {
public:
    explicit ThumbnailStrip(std::string origin)
        : m_origin(std::move(origin))
    {
        view = UI::View::make({ 10, 300, 300, 60 });
        for (int index = 0; index < pictureCount; ++index) {
            auto thumbnail = UI::ImageView::make(filled(thumbnailColour(index), 8, 8));
            thumbnail->setFrame({ 60.0 * index, 0, 50, 50 });
            // The index is held twice, as the tag and as the place among the subviews.
            // placeholderImage goes by place, so it still works after a test has changed the tags.
            thumbnail->setTag(index);
            view->addSubview(thumbnail);
        }
    }

    std::shared_ptr<const Gfx::Image> placeholderImage(int index) override
    {
        // The range is checked before the lookup, so a page outside the strip gets no image and no
        // subview is read out of bounds.
        if (index == withoutPlaceholder || index < 0 || index >= pictureCount)
            return nullptr;
        return std::static_pointer_cast<UI::ImageView>(view->subviews()[static_cast<std::size_t>(index)])->image();
    }
    // An empty address and a missing file are different cases: the first leaves nothing to
    // download, the second gives an address that the server answers with 404.
    Fnd::Str highQualityImageURL(int index) override
    {
        if (index == withoutURL)
            return {};
        if (index == missing)
            return Fnd::Str(m_origin + "/pic/missing.png");
        return Fnd::Str(m_origin + "/pic/" + std::to_string(index) + ".png");
    }

    std::shared_ptr<UI::View> view;
    // -1 matches no page, so these switches start out off. They are read at each call, which lets
    // a test change them between two openings.
    int withoutURL { -1 };
    int withoutPlaceholder { -1 };
    int missing { -1 };

private:
    std::string m_origin;
};

class PhotoBrowserTest : public testing::Test {
protected:
    PhotoBrowserTest()
    {
        // Encodes the PNG afresh for each request; a path other than /pic/0.png to /pic/4.png
        // falls through to the 404. At 40 by 30 the pictures also differ in size from the 8 by 8
        // thumbnails.
        server.setHandler([](const TestHttpsServer::Request& request) {
            TestHttpsServer::Reply reply;
            for (int index = 0; index < pictureCount; ++index) {
                if (request.path() == "/pic/" + std::to_string(index) + ".png") {
                    Gfx::Bitmap bitmap(40, 30);
                    bitmap.fill(Gfx::Color::rgb(pictureColour(index)));
                    auto encoded = Gfx::ImageEncoder::png(bitmap);
                    reply.contentType = "image/png";
                    reply.body.assign(encoded.begin(), encoded.end());
                    return reply;
                }
            }
            reply.status = 404;
            return reply;
        });
        // With the test server's CA file and the host entry, the shared client can fetch from
        // img.zentho.test over HTTPS as from an ordinary host. This is set up before a test opens
        // the browser.
        auto& client = environment.env().get<Fnd::HttpClient>();
        client.setCaFile(TestHttpsServer::caFile().string());
        client.setResolveOverrides({ server.resolveEntry("img.zentho.test") });
        UI::HttpImageFetcher::install(environment.env());
        Svc::KitPhotoBrowser::install(environment.env());
        window->makeKeyAndVisible();
        strip = std::make_shared<ThumbnailStrip>(server.url("img.zentho.test", ""));
        window->addSubview(strip->view);
    }

    // The strip is passed in two roles, its view as the source on screen and itself as the data
    // source. The result is locked from a weak pointer, so a caller that stores it keeps the view
    // alive.
    std::shared_ptr<Svc::PhotoBrowserView> open(int index, int type = 0)
    {
        Svc::PhotoBrowser::shared().show(index, pictureCount, strip->view, strip, type);
        return browser().view().lock();
    }
    Svc::KitPhotoBrowser& browser() { return *Svc::KitPhotoBrowser::installed(environment.env()); }
    // Runs the loop until idle, after a second of the clock for scrolling to come to rest.
    bool settle()
    {
        driver.advance(1);
        return driver.runUntilIdle();
    }
    // The colour at the middle of the window, as drawn at scale 1.
    std::uint32_t centreColour()
    {
        auto bitmap = driver.render(1);
        // 160, 240 is the middle of the 320 by 480 window. The mask drops the top byte, leaving a
        // value that compares directly with pictureColour and thumbnailColour.
        return bitmap.pixel(160, 240) & 0xFFFFFFu;
    }

    TestHttpsServer server;
    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window = UI::Window::make({ 0, 0, 320, 480 });
    std::shared_ptr<ThumbnailStrip> strip;
    // Initialised from window, so it has to stay declared after it.
    TestSupport::Driver driver { window };
};

TEST(PhotoBrowserChoice, TestsWithoutTheKitKeepTheRecordingStandIn)
{
    TestSupport::TestEnvironment environment;
    EXPECT_EQ(dynamic_cast<Svc::PhotoBrowserStandIn*>(&Svc::PhotoBrowser::shared()), &Svc::PhotoBrowserStandIn::shared());
}

TEST_F(PhotoBrowserTest, OpensOverTheWindowOnTheTappedPictureWithItsThumbnailUntilTheFullPictureArrives)
{
    auto view = open(2);
    ASSERT_TRUE(view);
    EXPECT_TRUE(browser().isShowing());
    EXPECT_EQ(window->subviews().back(), view);
    EXPECT_EQ(view->frame(), window->bounds());
    // The counter is one-based while pages are zero-based: index 2 reads "3/5" and sits at offset
    // 2 * 320 = 640, one window width per page.
    EXPECT_EQ(view->counterLabel()->text(), "3/5");
    EXPECT_EQ(view->scrollView()->contentOffset().x, 2 * 320);
    // Before the download: the thumbnail's picture, drawn over the whole window.
    EXPECT_EQ(view->pageView(2)->image(), strip->placeholderImage(2));
    EXPECT_FALSE(view->isLoaded(2));
    EXPECT_EQ(centreColour(), thumbnailColour(2));

    ASSERT_TRUE(settle());
    EXPECT_TRUE(view->isLoaded(2));
    EXPECT_EQ(view->pageView(2)->image()->size(), Gfx::Size(40, 30));
    EXPECT_EQ(centreColour(), pictureColour(2));
    // The neighbours are loaded ahead; pages further away wait until they come near.
    EXPECT_TRUE(view->isLoaded(1));
    EXPECT_TRUE(view->isLoaded(3));
    EXPECT_FALSE(view->isLoaded(0));
    EXPECT_FALSE(view->isLoaded(4));
}

TEST_F(PhotoBrowserTest, CountsFromTwoPicturesOn)
{
    for (int count : { 1, 2 }) {
        Svc::PhotoBrowser::shared().show(0, count, strip->view, strip);
        auto view = browser().view().lock();
        ASSERT_TRUE(view);
        // With a single picture the counter is hidden, yet its text is still set to "1/1".
        EXPECT_EQ(driver.isVisible(*view->counterLabel()), count == 2) << count;
        EXPECT_EQ(view->counterLabel()->text(), "1/" + std::to_string(count));
        view->close();
        ASSERT_TRUE(settle());
    }
}

TEST_F(PhotoBrowserTest, PagesWithoutAPictureKeepTheirPlaceholderOrAGreyTile)
{
    // One opening covers both switches: page 0 is the one shown, and page 1 is loaded ahead as its
    // neighbour.
    strip->withoutURL = 0;
    strip->withoutPlaceholder = 1;
    auto view = open(0);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(view->isLoaded(0));
    EXPECT_EQ(view->pageView(0)->image(), strip->placeholderImage(0));
    EXPECT_EQ(centreColour(), thumbnailColour(0));
    // No thumbnail: a grey tile until the full picture came.
    EXPECT_TRUE(view->isLoaded(1));
    // The grey tile must be cleared once the picture is in.
    EXPECT_EQ(view->pageView(1)->backgroundColor(), Gfx::Color::clear());
    strip->withoutURL = -1;
    view->close();
    ASSERT_TRUE(settle());

    // A picture the host does not have leaves the thumbnail.
    strip->missing = 2;
    view = open(2);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(view->isLoaded(2));
    EXPECT_EQ(view->pageView(2)->image(), strip->placeholderImage(2));
    EXPECT_EQ(centreColour(), thumbnailColour(2));
    view->close();
    ASSERT_TRUE(settle());

    strip->withoutPlaceholder = 4;
    view = open(4);
    // Checked before settle(), while the picture is still on its way: with no thumbnail to draw,
    // the page shows the grey 0x333333.
    EXPECT_EQ(view->pageView(4)->image(), nullptr);
    EXPECT_EQ(centreColour(), 0x333333u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(centreColour(), pictureColour(4));
}

TEST_F(PhotoBrowserTest, PagesBySwipeAndByArrowKeysWithinItsPictures)
{
    auto view = open(1);
    ASSERT_TRUE(settle());
    // A drag of 200 points to the left, on a window 320 wide, moves one page forward; the same
    // drag reversed moves back.
    driver.drag({ 260, 240 }, { 60, 240 });
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->currentIndex(), 2);
    EXPECT_EQ(view->counterLabel()->text(), "3/5");
    EXPECT_EQ(view->scrollView()->contentOffset().x, 2 * 320);
    EXPECT_EQ(centreColour(), pictureColour(2));

    driver.drag({ 60, 240 }, { 260, 240 });
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->currentIndex(), 1);

    struct Press {
        UI::KeyInput key;
        int index;
    };
    // Starts from page 1, where the second drag ended. The repeated Left at page 0 and Right at
    // page 4 test the two ends: the browser still takes the key, but the page stays.
    const std::vector<Press> presses {
        { UI::KeyInput::Left, 0 },
        { UI::KeyInput::Left, 0 },
        { UI::KeyInput::Right, 1 },
        { UI::KeyInput::Right, 2 },
        { UI::KeyInput::Right, 3 },
        { UI::KeyInput::Right, 4 },
        { UI::KeyInput::Right, 4 },
    };
    for (const auto& press : presses) {
        EXPECT_TRUE(UI::KeyResponder::offer(*window, press.key));
        ASSERT_TRUE(settle());
        EXPECT_EQ(view->currentIndex(), press.index);
        EXPECT_EQ(view->counterLabel()->text(), std::to_string(press.index + 1) + "/5");
        EXPECT_EQ(view->scrollView()->contentOffset().x, press.index * 320);
    }
    EXPECT_TRUE(view->isLoaded(4));
    EXPECT_EQ(centreColour(), pictureColour(4));
}

TEST_F(PhotoBrowserTest, ClosesOnATapOrEscapeBackToTheWindowAsBefore)
{
    const std::vector<std::string> ways { "tap", "escape" };
    for (const auto& way : ways) {
        SCOPED_TRACE(way);
        // Both are taken before opening, because they are the state that the window must return
        // to.
        auto before = window->subviews();
        auto shownBefore = centreColour();
        // Held weakly on purpose: a shared pointer here would keep the view alive, and the
        // expired() check below would fail.
        std::weak_ptr<Svc::PhotoBrowserView> weak = open(3);
        ASSERT_TRUE(settle());
        if (way == "tap")
            driver.tapAt({ 160, 240 });
        else
            EXPECT_TRUE(UI::KeyResponder::offer(*window, UI::KeyInput::Escape));
        // The browser must already report itself closed here, before settle(); that its view is
        // gone is checked only afterwards.
        EXPECT_FALSE(browser().isShowing());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(window->subviews(), before);
        EXPECT_EQ(centreColour(), shownBefore);
        // Keys go back to the screens once it has gone.
        EXPECT_FALSE(UI::KeyResponder::offer(*window, UI::KeyInput::Escape));
    }
}

TEST_F(PhotoBrowserTest, ShrinksBackOntoTheThumbnailOfThePageShown)
{
    struct Case {
        int type;
        int page;
        int thumbnail;
    };
    // With type 0 a page returns to its own thumbnail. With type 2, pages 1 and 2 do so as well,
    // but page 4 returns to thumbnail 2.
    const std::vector<Case> cases { { 0, 4, 4 }, { 0, 1, 1 }, { 2, 1, 1 }, { 2, 2, 2 }, { 2, 4, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " page " << c.page);
        auto view = open(c.page, c.type);
        ASSERT_TRUE(settle());
        auto thumbnail = strip->view->subviews()[static_cast<std::size_t>(c.thumbnail)];
        // Converted to the window's coordinates, in which the page's final frame is compared.
        // Thumbnail 4 sits at x 240 in a strip placed at 10, 300, so its target begins at 250,
        // 300.
        Gfx::Rect target = thumbnail->convertRectTo(thumbnail->bounds(), nullptr);
        EXPECT_EQ(view->thumbnailFrame(c.page), target);
        auto page = view->pageView(c.page);
        view->close();
        ASSERT_TRUE(settle());
        EXPECT_EQ(page->frame(), target);
    }
    // Thumbnails whose tags are not their places are found by their place among the pictures.
    for (std::size_t index = 0; index < strip->view->subviews().size(); ++index)
        strip->view->subviews()[index]->setTag(100 + static_cast<int>(index));
    {
        auto untagged = open(3);
        ASSERT_TRUE(settle());
        auto thumbnail = strip->view->subviews()[3];
        EXPECT_EQ(untagged->thumbnailFrame(3), thumbnail->convertRectTo(thumbnail->bounds(), nullptr));
        untagged->close();
        ASSERT_TRUE(settle());
    }
    // Without its source on screen the browser fades where it is.
    auto view = open(1);
    ASSERT_TRUE(settle());
    // Taken away while the browser is open, so the thumbnail that existed at opening is no longer
    // there when it closes.
    strip->view->removeFromSuperview();
    EXPECT_TRUE(view->thumbnailFrame(1).isEmpty());
    auto page = view->pageView(1);
    Gfx::Rect before = page->frame();
    view->close();
    // Alpha is 0 as soon as close() returns, while the page keeps its frame to the end, unlike in
    // the shrinking cases above.
    EXPECT_EQ(view->alpha(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->frame(), before);
    // The local pointer keeps the view object alive, so its removal shows in the missing window
    // and not in an expired pointer.
    EXPECT_EQ(view->window(), nullptr);
}

}
