#include "platform/foundation/Config.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/ui/DecodedImageCache.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Pictures of `kilobytes` KB of pixels, kept, held or asked for in turn under a budget of 1 MB
// read from the settings: which of them are still alive at the end.
TEST(DecodedImageCacheTest, LetsTheLeastRecentPicturesNoOneHoldsGoBeyondTheBudget)
{
    enum class Do { Keep, Hold, Find };
    struct Step {
        Do what;
        std::string name;
        int kilobytes { 256 };
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> alive;
        std::vector<std::string> released;
    };
    const Case cases[] = {
        { "within the budget every picture is kept",
            { { Do::Keep, "a" }, { Do::Keep, "b" }, { Do::Keep, "c" }, { Do::Keep, "d" } }, { "a", "b", "c", "d" }, {} },
        { "beyond it the least recent goes first",
            { { Do::Keep, "a" }, { Do::Keep, "b" }, { Do::Keep, "c" }, { Do::Keep, "d" }, { Do::Keep, "e" } },
            { "b", "c", "d", "e" }, { "a" } },
        { "a picture asked for again is the most recent",
            { { Do::Keep, "a" }, { Do::Keep, "b" }, { Do::Keep, "c" }, { Do::Keep, "d" }, { Do::Find, "a" }, { Do::Keep, "e" } },
            { "a", "c", "d", "e" }, { "b" } },
        { "a held picture is never let go, and the others go in turn",
            { { Do::Hold, "a" }, { Do::Keep, "b" }, { Do::Keep, "c" }, { Do::Keep, "d" }, { Do::Keep, "e" }, { Do::Keep, "f" },
                { Do::Keep, "g" } },
            { "a", "d", "e", "f", "g" }, { "b", "c" } },
        { "a picture larger than the budget lives only while held and pushes none out",
            { { Do::Keep, "a" }, { Do::Keep, "big", 1100 }, { Do::Hold, "held", 1100 }, { Do::Keep, "b" } }, { "a", "b", "held" },
            { "big" } },
        { "keeping a name again replaces its picture",
            { { Do::Keep, "a" }, { Do::Keep, "a", 512 }, { Do::Keep, "b", 512 } }, { "a", "b" }, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TestSupport::TestEnvironment environment;
        environment.env().get<Fnd::Config>().set(UI::DecodedImageCache::budgetKey, 1);
        auto& cache = environment.env().get<UI::DecodedImageCache>();
        ASSERT_EQ(cache.budget(), 1024u * 1024);
        std::map<std::string, std::weak_ptr<const Gfx::Image>> made;
        std::vector<UI::DecodedImageCache::Image> held;
        for (const auto& step : test.steps) {
            if (step.what == Do::Find) {
                EXPECT_TRUE(cache.find(step.name)) << step.name;
                continue;
            }
            // 256 pixels of 4 bytes a row: one KB a column.
            UI::DecodedImageCache::Image image = Gfx::Image::make(Gfx::Bitmap(step.kilobytes, 256));
            ASSERT_EQ(image->byteSize(), step.kilobytes * 1024u);
            cache.keep(step.name, image);
            made[step.name] = image;
            if (step.what == Do::Hold)
                held.push_back(image);
        }
        EXPECT_LE(cache.keptBytes(), cache.budget());
        for (const auto& name : test.alive) {
            EXPECT_FALSE(made[name].expired()) << name;
            EXPECT_TRUE(cache.contains(name)) << name;
        }
        for (const auto& name : test.released) {
            EXPECT_TRUE(made[name].expired()) << name;
            EXPECT_FALSE(cache.contains(name)) << name;
        }
        // Asking makes a picture the most recent: only after every check above.
        for (const auto& name : test.alive)
            EXPECT_EQ(cache.find(name), made[name].lock()) << name;
        for (const auto& name : test.released)
            EXPECT_FALSE(cache.find(name)) << name;
    }
}

// Bundled pictures: one a view holds is the same object on every call; one no one holds is let
// go at once under a budget of nothing and decoded again when asked, with the same pixels.
TEST(DecodedImageCacheTest, BundledPictureHeldIsSharedAndOneLetGoIsDecodedAgain)
{
    {
        // The bundle's settings give 1 MB.
        TestSupport::TestEnvironment environment;
        EXPECT_EQ(environment.env().get<Fnd::Config>().integer(UI::DecodedImageCache::budgetKey), 1);
        EXPECT_EQ(environment.env().get<UI::DecodedImageCache>().budget(), 1024u * 1024);
        // A setting that is no number leaves the same budget.
        environment.env().get<Fnd::Config>().set(UI::DecodedImageCache::budgetKey, Fnd::Json("plenty"));
        EXPECT_EQ(UI::DecodedImageCache(environment.env()).budget(), 1024u * 1024);
    }
    TestSupport::TestEnvironment environment;
    environment.env().get<Fnd::Config>().set(UI::DecodedImageCache::budgetKey, 0);
    auto held = UI::Image::named("bt_login_logo");
    ASSERT_TRUE(held);
    EXPECT_EQ(UI::Image::named("bt_login_logo"), held);

    std::weak_ptr<const Gfx::Image> first = UI::Image::named("bt_back");
    EXPECT_TRUE(first.expired());
    auto again = UI::Image::named("bt_back");
    ASSERT_TRUE(again);
    auto once = Gfx::Image::load(UI::Image::imagesFolder() / "bt_back@2x.png");
    ASSERT_TRUE(once);
    ASSERT_EQ(again->bitmap().width(), once->bitmap().width());
    ASSERT_EQ(again->bitmap().height(), once->bitmap().height());
    for (int y = 0; y < once->bitmap().height(); ++y) {
        for (int x = 0; x < once->bitmap().width(); ++x)
            ASSERT_EQ(again->bitmap().pixel(x, y), once->bitmap().pixel(x, y)) << x << "," << y;
    }
}

}
