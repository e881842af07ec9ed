#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/ui/DecodedImageCache.h"
#include "platform/ui/ImageLoader.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The memory cache finds a picture in use, keeps recent small ones, and lets a large picture no
// one uses go: loading it again reads it from the disk cache (asynchronously) instead of
// answering at once from memory.
TEST(ImageLoaderMemoryTest, KeepsPicturesInUseAndRecentOnesWithinTheBudget)
{
    TestSupport::TestEnvironment environment;
    environment.env().get<Fnd::Config>().set(UI::DecodedImageCache::budgetKey, 2);
    auto& loader = environment.env().get<UI::ImageLoader>();
    auto& loop = environment.env().get<Fnd::RunLoop>();
    auto picture = [&](const char* name, int width, int height) {
        auto path = environment.root() / name;
        Gfx::Bitmap bitmap(width, height);
        bitmap.fill(Gfx::Color::rgb(0x3366cc));
        EXPECT_TRUE(bitmap.writePng(path));
        return "file://" + path.string();
    };
    // A load answered before load() returns came from memory.
    struct Loaded {
        UI::ImageLoader::Image image;
        bool atOnce;
    };
    auto load = [&](const std::string& url) {
        UI::ImageLoader::Image image;
        bool done = false;
        loader.load(url, [&](UI::ImageLoader::Image got, bool) {
            image = got;
            done = true;
        });
        bool atOnce = done;
        EXPECT_TRUE(loop.runUntilIdle());
        EXPECT_TRUE(image) << url;
        return Loaded { image, atOnce };
    };
    // 1000 x 800 pixels: 3.2 MB, over the budget.
    ASSERT_LT(environment.env().get<UI::DecodedImageCache>().budget(), 1000u * 800 * 4);
    auto small = picture("small.png", 40, 30);
    auto large = picture("large.png", 1000, 800);

    EXPECT_FALSE(load(small).atOnce);
    EXPECT_TRUE(load(small).atOnce); // kept, though nothing holds it

    auto held = load(large);
    EXPECT_FALSE(held.atOnce);
    auto again = load(large);
    EXPECT_TRUE(again.atOnce); // in use
    EXPECT_EQ(again.image, held.image);
    held.image.reset();
    again.image.reset();
    EXPECT_TRUE(loader.isCached(large)); // on disk
    EXPECT_FALSE(load(large).atOnce);

    // The small one is still among the recent ones.
    EXPECT_TRUE(load(small).atOnce);
}

// Views of several sizes ask for one picture before it is decoded: where each box holds it at
// its own size, they all get the same copy.
TEST(ImageLoaderMemoryTest, BoxesThatHoldAPictureAtItsOwnSizeShareOneCopy)
{
    TestSupport::TestEnvironment environment;
    auto& loader = environment.env().get<UI::ImageLoader>();
    auto path = environment.root() / "icon.png";
    Gfx::Bitmap bitmap(120, 120);
    bitmap.fill(Gfx::Color::rgb(0x3366cc));
    ASSERT_TRUE(bitmap.writePng(path));
    std::string url = "file://" + path.string();

    std::vector<UI::ImageLoader::Image> images(3);
    Gfx::ImageDecoder::Box boxes[] = { { 110, 110, true }, { 140, 140, true }, { 160, 100, false } };
    for (size_t i = 0; i < images.size(); ++i)
        loader.load(url, boxes[i], [&images, i](UI::ImageLoader::Image got, bool) { images[i] = got; });
    ASSERT_TRUE(environment.env().get<Fnd::RunLoop>().runUntilIdle());

    ASSERT_TRUE(images[0]);
    EXPECT_EQ(images[0]->bitmap().width(), 120);
    EXPECT_EQ(images[1], images[0]);
    EXPECT_EQ(images[2], images[0]);
}

}
