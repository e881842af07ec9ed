/*
 * Writes pictures behind through Gfx::CachesFolder and reads them back by name, at first from
 * memory and later from disk. Pointer equality tells the two sources apart, while bitmap equality
 * shows that the pixels survived. Running the main loop until idle, or restarting the environment,
 * is what brings a pending write to the disk.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/render/CachesFolder.h"
#include "platform/render/Image.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

std::shared_ptr<Gfx::Image> cachesPicture(int width, Gfx::Color colour)
{
    Gfx::Bitmap bitmap(width, 3);
    bitmap.fill(colour);
    return Gfx::Image::make(std::move(bitmap), 2);
}

// A picture written behind is read from memory until its file is written after the turn (the
// latest of one turn's writes of a name wins), and its file is written when the environment
// ends before the loop turns.
TEST(CachesFolder, APictureWrittenBehindIsReadUntilItsFileIsWritten)
{
    for (bool restart : { false, true }) {
        SCOPED_TRACE(restart ? "restart" : "turn");
        TestSupport::TestEnvironment test;
        auto older = cachesPicture(4, Gfx::Color::rgb(0x102030));
        // The two widths, 4 and 6, keep the older picture from passing for the newer one. The half
        // alpha must come back exactly, which JPEG data could not do, although the name ends in
        // .jpg.
        auto newer = cachesPicture(6, Gfx::Color::rgb(0x4080C0, 0.5));
        EXPECT_TRUE(Gfx::CachesFolder::writePNGBehind("tab@2x.jpg", older));
        EXPECT_TRUE(Gfx::CachesFolder::writePNGBehind("tab@2x.jpg", newer));
        auto file = Gfx::CachesFolder::path() / "tab@2x.jpg";
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(Gfx::CachesFolder::readImage("tab@2x.jpg"), newer);

        if (restart)
            test.restart();
        else
            ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
        ASSERT_TRUE(std::filesystem::exists(file));
        auto read = Gfx::CachesFolder::readImage("tab@2x.jpg");
        ASSERT_TRUE(read);
        // A different object with equal pixels means that the picture was decoded anew, not handed
        // back from memory.
        EXPECT_NE(read, newer) << "read from the file";
        EXPECT_TRUE(read->bitmap() == newer->bitmap());
        EXPECT_EQ(read->scale(), 2);
    }
}

TEST(CachesFolder, RefusedNamesAreNeitherWrittenNorKept)
{
    TestSupport::TestEnvironment test({}, TestSupport::TestEnvironment::Start::First);
    for (const char* name : { "", ".", "..", "a/b.png" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Gfx::CachesFolder::writePNGBehind(name, cachesPicture(2, Gfx::Color::rgb(0xFFFFFF))));
        EXPECT_FALSE(Gfx::CachesFolder::readImage(name));
    }
    EXPECT_FALSE(Gfx::CachesFolder::writePNGBehind("none.png", nullptr));
    // A write wrongly accepted above would reach the disk in this run; without it the folder would
    // look empty either way.
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(std::filesystem::is_empty(Gfx::CachesFolder::path()));
}

}
