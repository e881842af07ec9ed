#include "platform/render/Bitmap.h"
#include "platform/services/VideoFrameBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

bool drawableAt(const Gfx::Bitmap& bitmap, int width, int height)
{
    return bitmap.width() == width && bitmap.height() == height && bitmap.isOpaque()
        && bitmap.stride() >= width * 4 && bitmap.stride() % 64 == 0
        && reinterpret_cast<std::uintptr_t>(bitmap.data()) % 64 == 0;
}

}

// A picture handed on keeps its bitmap: the next is drawn into another; a bitmap no picture
// holds any more is drawn into again.
TEST(VideoFrameBuffersTest, ABitmapIsReusedOnlyOnceNoPictureHoldsIt)
{
    Svc::VideoFrameBuffers buffers;
    std::shared_ptr<const Gfx::Bitmap> shown = buffers.take(480, 270);
    std::shared_ptr<const Gfx::Bitmap> next = buffers.take(480, 270);
    EXPECT_NE(next, shown);

    // The screen lets go of the first as the second shows.
    const Gfx::Bitmap* first = shown.get();
    shown = std::move(next);
    auto third = buffers.take(480, 270);
    EXPECT_EQ(third.get(), first);
    EXPECT_TRUE(drawableAt(*third, 480, 270));

    // Pictures kept beyond the buffers kept still get bitmaps of their own, which go with them.
    std::vector<std::shared_ptr<Gfx::Bitmap>> kept { third };
    for (int i = 0; i < 5; ++i) {
        kept.push_back(buffers.take(480, 270));
        for (std::size_t j = 0; j + 1 < kept.size(); ++j)
            EXPECT_NE(kept.back(), kept[j]);
        EXPECT_NE(kept.back(), shown);
    }
    std::vector<std::weak_ptr<Gfx::Bitmap>> made(kept.begin(), kept.end());
    made.push_back(std::const_pointer_cast<Gfx::Bitmap>(shown));
    kept.clear();
    shown.reset();
    auto alive = std::count_if(made.begin(), made.end(), [](const auto& bitmap) { return !bitmap.expired(); });
    EXPECT_EQ(alive, 3) << "the screen's, the one drawn and one in between";
}

// Another size gets bitmaps of that size, the rows padded to 64 bytes; none of the old size is
// handed out again, and a picture of the old size that is still held is not touched.
TEST(VideoFrameBuffersTest, AnotherSizeGetsBitmapsOfThatSize)
{
    struct Case {
        int width;
        int height;
        int stride;
    } cases[] = {
        { 480, 270, 1920 },
        { 270, 480, 1088 },
        { 2, 2, 64 },
        { 1280, 720, 5120 },
        { 481, 270, 1984 },
        { 481, 360, 1984 },
        { 640, 360, 2560 },
    };
    Svc::VideoFrameBuffers buffers;
    std::shared_ptr<Gfx::Bitmap> held;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.width);
        auto bitmap = buffers.take(item.width, item.height);
        EXPECT_NE(bitmap, held);
        EXPECT_TRUE(drawableAt(*bitmap, item.width, item.height));
        EXPECT_EQ(bitmap->stride(), item.stride);
        auto again = buffers.take(item.width, item.height);
        EXPECT_TRUE(drawableAt(*again, item.width, item.height));
        held = bitmap;
    }
}
