/*
 * Tests the fetcher that lets the image loader take pictures from HTTPS URLs, against a server
 * running inside the test. The fixture encodes a small picture, gives the server a handler that
 * answers by path, points the HTTP client at that server and installs the fetcher into the
 * environment. Requests then go through the normal image loader or an image view, and the run loop
 * is driven until the callback has come. The paths cover a redirect, limits on pixels and bytes,
 * bad replies and an untrusted certificate; plain file paths must still work.
 */
#include "platform/ui/HttpImageFetcher.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

namespace {

using TestSupport::TestHttpsServer;

class HttpImageFetcherTest : public testing::Test {
protected:
    HttpImageFetcherTest()
    {
        Gfx::Bitmap bitmap(7, 5);
        bitmap.fill(Gfx::Color::rgb(0x3366cc));
        auto encoded = Gfx::ImageEncoder::png(bitmap);
        // Filled before the handler is set, since the handler reads this string for its replies.
        png.assign(encoded.begin(), encoded.end());
        server.setHandler([this](const TestHttpsServer::Request& request) {
            TestHttpsServer::Reply reply;
            if (request.path() == "/icon.png") {
                reply.contentType = "image/png";
                reply.body = png;
            } else if (request.path() == "/moved.png") {
                // The redirect names just a path, so the client has to resolve it against the URL
                // it asked for.
                reply.status = 302;
                reply.headers.push_back({ "Location", "/icon.png" });
            } else if (request.path() == "/huge.png") {
                // 16000 x 16000 is 256 million pixels, so this one is refused for its dimensions
                // and not for its download size.
                auto huge = TestSupport::hostilePng(16000, 16000);
                reply.body.assign(huge.begin(), huge.end());
            } else if (request.path() == "/heavy.png") {
                // A sound picture with a tail past the download cap.
                reply.body = png + std::string(UI::HttpImageFetcher::maxBytes, '\0');
            } else if (request.path() == "/text.png") {
                reply.body = "not a picture";
            } else {
                // An error page that happens to be a picture is still no picture of the URL.
                reply.status = 404;
                reply.contentType = "image/png";
                reply.body = png;
            }
            return reply;
        });
        auto& client = environment.env().get<Fnd::HttpClient>();
        // The client needs both settings to reach the server: the CA file lets it verify the
        // certificate, and the override leads the host name to this server.
        client.setCaFile(TestHttpsServer::caFile().string());
        client.setResolveOverrides({ server.resolveEntry("img.zentho.test") });
        UI::HttpImageFetcher::install(environment.env());
    }

    // Loads through the environment's image loader and runs the loop to the end.
    UI::ImageLoader::Image load(const std::string& url)
    {
        // The optional tells a callback that never ran from one that ran with a null picture. Both
        // return null, but the first also fails the check below.
        std::optional<UI::ImageLoader::Image> got;
        environment.env().get<UI::ImageLoader>().load(url, [&](UI::ImageLoader::Image image, bool) { got = image; });
        EXPECT_TRUE(environment.env().get<Fnd::RunLoop>().runUntilIdle());
        EXPECT_TRUE(got.has_value()) << url;
        return got.value_or(nullptr);
    }

    // Members are destroyed in reverse order: the environment with its client goes first, then the
    // server, and last the bytes its handler reads.
    std::string png;
    TestHttpsServer server;
    TestSupport::TestEnvironment environment;
};

TEST_F(HttpImageFetcherTest, LoadsPicturesOverHttps)
{
    for (const char* path : { "/icon.png", "/moved.png" }) {
        SCOPED_TRACE(path);
        auto image = load(server.url("img.zentho.test", path));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (Gfx::Size { 7, 5 }));
    }
}

TEST_F(HttpImageFetcherTest, RefusedPicturesLeaveThePlaceholderWithOneLogLine)
{
    struct Line {
        std::string text;
        bool onMainThread;
    };
    std::vector<Line> logged;
    auto mainThread = std::this_thread::get_id();
    // The sink notes the thread of each line, which is how the test learns where a picture was
    // refused.
    auto previous = Fnd::Log::setSink(
        [&](std::string_view line) { logged.push_back({ std::string(line), std::this_thread::get_id() == mainThread }); });
    Gfx::Bitmap dot(2, 2);
    auto placeholder = Gfx::Image::make(dot);
    struct Case {
        const char* path;
        const char* logged;
        // True if the download succeeds and the refusal comes from the decoder; false if the
        // download itself is cut off.
        bool decoded;
    };
    for (Case item : { Case { "/huge.png", "refused a PNG of 16000 x 16000 pixels", true },
             Case { "/heavy.png", "reply body larger than 8388608 bytes", false } }) {
        SCOPED_TRACE(item.path);
        // Cleared for each case, so that the count of one line below covers this case alone.
        logged.clear();
        auto view = UI::ImageView::make();
        bool finished = false;
        // The completion also runs on failure, with a null picture, while the view keeps showing
        // the placeholder.
        view->setImageWithURL(server.url("img.zentho.test", item.path), placeholder, [&](auto image) {
            finished = true;
            EXPECT_FALSE(image);
        });
        ASSERT_TRUE(environment.env().get<Fnd::RunLoop>().runUntilIdle());
        EXPECT_TRUE(finished);
        EXPECT_EQ(view->image(), placeholder);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].text.find(item.logged), std::string::npos) << logged[0].text;
        // Downloaded pictures are decoded off the main loop.
        EXPECT_EQ(logged[0].onMainThread, !item.decoded);
    }
    Fnd::Log::setSink(previous);
}

TEST_F(HttpImageFetcherTest, FailuresGiveNoPicture)
{
    TestHttpsServer rogue(TestHttpsServer::Certificate::Untrusted);
    // Adds a second host beside the fixture's own, so both servers can be reached in the same
    // loop.
    environment.env().get<Fnd::HttpClient>().addResolveOverride(rogue.resolveEntry("rogue.zentho.test"));
    // Three different failures: a 404 whose body is a valid picture, a reply that does not decode,
    // and a server whose certificate is not trusted.
    for (auto url : { server.url("img.zentho.test", "/missing.png"), server.url("img.zentho.test", "/text.png"),
             rogue.url("rogue.zentho.test", "/icon.png") }) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(load(url));
        // A failure must leave nothing in the cache, or a later load could be answered with it.
        EXPECT_FALSE(environment.env().get<UI::ImageLoader>().isCached(url));
    }
}

TEST_F(HttpImageFetcherTest, OtherUrlsStillReadFiles)
{
    auto path = environment.root() / "local.png";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path, std::ios::binary) << png;
    auto image = load(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Gfx::Size { 7, 5 }));
    // A count of zero shows that the path was read from disk and never sent to the server.
    EXPECT_EQ(server.requestCount(), 0);
}

}
