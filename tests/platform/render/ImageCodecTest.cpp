#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/ImageEncoder.h"
#include "platform/foundation/Log.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using Gfx::Bitmap;
using Gfx::ImageDecoder;

namespace {

std::vector<uint8_t> readRenderFixture(const char* name)
{
    std::ifstream in(TestSupport::sourceDir() / "tests/platform/render/fixtures" / name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A 6×4 picture: opaque colours on the left, partial alpha on the right.
Bitmap codecSample()
{
    Bitmap bitmap(6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint8_t alpha = x < 3 ? 255 : static_cast<uint8_t>(60 + 40 * y);
            bitmap.setRgba(x, y, { static_cast<uint8_t>(40 * x), static_cast<uint8_t>(60 * y), 200, alpha });
        }
    }
    return bitmap;
}

}

TEST(ImageCodecTest, PngRoundTripKeepsPixelsAndAlpha)
{
    Bitmap original = codecSample();
    TestSupport::TestEnvironment environment;
    auto file = environment.root() / "sample.png";
    // In memory, and written into a file row by row.
    ASSERT_TRUE(original.writePng(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> written { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    for (const auto& bytes : { Gfx::ImageEncoder::png(original), written }) {
        ASSERT_EQ(ImageDecoder::sniff(bytes), ImageDecoder::Format::Png);
        auto decoded = ImageDecoder::decodeBitmap(bytes);
        ASSERT_TRUE(decoded);
        // Premultiplied storage round-trips exactly through straight PNG samples.
        EXPECT_EQ(*decoded, original);
    }
    EXPECT_FALSE(original.writePng(environment.root() / "missing-folder" / "sample.png"));
    EXPECT_FALSE(Bitmap().writePng(environment.root() / "empty.png"));
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndQualityMatters)
{
    Bitmap flat(16, 16);
    flat.fill(Gfx::Color::rgb(0x3366CC));
    auto decoded = ImageDecoder::decodeBitmap(Gfx::ImageEncoder::jpeg(flat, 0.9));
    ASSERT_TRUE(decoded);
    auto p = decoded->rgba(8, 8);
    EXPECT_NEAR(p.r, 0x33, 3);
    EXPECT_NEAR(p.g, 0x66, 3);
    EXPECT_NEAR(p.b, 0xCC, 3);
    EXPECT_EQ(p.a, 255);

    // Transparent pixels become white.
    Bitmap clear(8, 8);
    auto white = ImageDecoder::decodeBitmap(Gfx::ImageEncoder::jpeg(clear, 1));
    ASSERT_TRUE(white);
    EXPECT_GE(white->rgba(4, 4).r, 252);

    Bitmap noisy(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            noisy.setRgba(x, y, { static_cast<uint8_t>(x * 37 ^ y * 91), static_cast<uint8_t>(x * y), static_cast<uint8_t>(y * 13), 255 });
    EXPECT_LT(Gfx::ImageEncoder::jpeg(noisy, 0.1).size(), Gfx::ImageEncoder::jpeg(noisy, 0.9).size());
}

TEST(ImageCodecTest, GifFramesAreComposedWithTheirDelays)
{
    auto image = ImageDecoder::decode(readRenderFixture("two-frames.gif"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frames().size(), 2u);
    EXPECT_TRUE(image->isAnimated());
    EXPECT_DOUBLE_EQ(image->frames()[0].delay, 0.1);
    EXPECT_DOUBLE_EQ(image->frames()[1].delay, 0.5);
    EXPECT_DOUBLE_EQ(image->duration(), 0.6);
    const Bitmap& first = *image->frames()[0].bitmap;
    const Bitmap& second = *image->frames()[1].bitmap;
    EXPECT_EQ(first.rgba(3, 3), (Bitmap::Rgba { 255, 0, 0, 255 }));
    // The second frame covers the top-left 2×2 over the first; its transparent index shows red.
    EXPECT_EQ(second.rgba(0, 0), (Bitmap::Rgba { 0, 255, 0, 255 }));
    EXPECT_EQ(second.rgba(1, 1), (Bitmap::Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(second.rgba(3, 3), (Bitmap::Rgba { 255, 0, 0, 255 }));
}

TEST(ImageCodecTest, WebPStillAndAnimated)
{
    auto still = ImageDecoder::decode(readRenderFixture("still.webp"));
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->isAnimated());
    EXPECT_EQ(still->bitmap().rgba(0, 0), (Bitmap::Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(still->bitmap().rgba(1, 0), (Bitmap::Rgba { 0, 255, 0, 255 }));
    EXPECT_EQ(still->bitmap().rgba(1, 1).a, 128);

    auto animated = ImageDecoder::decode(readRenderFixture("two-frames.webp"));
    ASSERT_TRUE(animated);
    ASSERT_EQ(animated->frames().size(), 2u);
    EXPECT_DOUBLE_EQ(animated->frames()[0].delay, 0.1);
    EXPECT_DOUBLE_EQ(animated->frames()[1].delay, 0.2);
    EXPECT_EQ(animated->frames()[1].bitmap->rgba(2, 2), (Bitmap::Rgba { 0, 0, 255, 255 }));
}

TEST(ImageCodecTest, DamagedOrUnknownBytesGiveNull)
{
    auto png = Gfx::ImageEncoder::png(codecSample());
    auto gif = readRenderFixture("two-frames.gif");
    auto webp = readRenderFixture("two-frames.webp");
    auto jpeg = Gfx::ImageEncoder::jpeg(codecSample(), 0.5);
    for (auto* bytes : { &png, &gif, &webp, &jpeg }) {
        std::vector<uint8_t> cut(bytes->begin(), bytes->begin() + 20);
        EXPECT_FALSE(ImageDecoder::decode(cut)) << int(ImageDecoder::sniff(cut));
    }
    std::vector<uint8_t> text { 'h', 'e', 'l', 'l', 'o' };
    EXPECT_EQ(ImageDecoder::sniff(text), ImageDecoder::Format::Unknown);
    EXPECT_FALSE(ImageDecoder::decode(text));
    EXPECT_FALSE(ImageDecoder::decode({}));
}

TEST(ImageCodecTest, ScaleComesFromTheFileName)
{
    EXPECT_EQ(Gfx::Image::scaleFromName("icon@2x.png"), 2);
    EXPECT_EQ(Gfx::Image::scaleFromName("icon@3x"), 3);
    EXPECT_EQ(Gfx::Image::scaleFromName("icon.png"), 1);

    TestSupport::TestEnvironment environment;
    auto path = environment.dataDir() / "badge@2x.png";
    ASSERT_TRUE(codecSample().writePng(path));
    auto image = Gfx::Image::load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), (Gfx::Size { 3, 2 }));
    EXPECT_FALSE(Gfx::Image::load(environment.dataDir() / "missing.png"));
}

namespace {

using Bytes = std::vector<uint8_t>;
using TestSupport::hostileGif;
using TestSupport::hostileJpeg;
using TestSupport::hostilePng;
using TestSupport::hostileWebP;

}

TEST(ImageCodecTest, DeclaredSizesPastTheLimitAreRefusedBeforeAllocating)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* logged;
    };
    const Case cases[] = {
        { "png", hostilePng(16000, 16000), "refused a PNG of 16000 x 16000 pixels" },
        { "jpeg", hostileJpeg(16000, 16000), "refused a JPEG of 16000 x 16000 pixels" },
        { "gif screen", hostileGif(65535, 65535, 1), "refused a GIF of 65535 x 65535 pixels" },
        { "webp canvas", hostileWebP(16000, 16000), "refused a WebP of 16000 x 16000 pixels" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        EXPECT_FALSE(ImageDecoder::decode(c.bytes));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }

    // Sound builds at an ordinary size decode.
    auto gif = ImageDecoder::decode(hostileGif(4, 4, 2));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames().size(), 2u);
    EXPECT_EQ(gif->frames()[0].bitmap->rgba(0, 0), (Bitmap::Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(gif->frames()[1].bitmap->rgba(0, 0), (Bitmap::Rgba { 0, 255, 0, 255 }));
    auto webp = ImageDecoder::decode(hostileWebP(3, 2));
    ASSERT_TRUE(webp);
    EXPECT_EQ(webp->bitmap().width(), 3);
}

TEST(ImageCodecTest, AnimationsKeepOnlyTheFramesThatFitTheLimit)
{
    // 2048² is 4 Mi pixels a frame, and each GIF frame also costs its own raster (1 pixel
    // here): seven frames fit in the limit.
    TestSupport::LogCapture log;
    auto gif = ImageDecoder::decode(hostileGif(2048, 2048, 100));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames().size(), 7u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("GIF animation cut to its first 7 frames"), std::string::npos) << log.lines()[0];
}

// Frames are bounded too: each costs framePixels besides its pixels, and an animation keeps at
// most maxAnimationFrames; the extension blocks giflib keeps are counted as well. A GIF of
// 1,328,194 single-pixel frames (what a 20 MiB file holds) is cut where its plan says, before
// its frames are decoded: what is kept costs no more than twice the largest still picture.
TEST(ImageCodecTest, AnimationsOfManySmallFramesAreCutByTheirCount)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t kept;
        const char* logged;
    };
    // 128² pixels a frame: 16384 + framePixels each fit 1927 times.
    const std::size_t byCost = ImageDecoder::maxAnimationPixels / (128 * 128 + ImageDecoder::framePixels);
    ASSERT_EQ(byCost, 1927u);
    // A GIF of one frame with a comment of `blocks` one-byte sub-blocks (each one giflib keeps
    // as a record and a copy) after its frame, or before it.
    auto commented = [](std::size_t blocks, bool before, std::uint32_t width = 1) {
        Bytes gif = hostileGif(width, 1, 1);
        Bytes comment(2 + 2 * blocks + 1, 1);
        comment[0] = 0x21;
        comment[1] = 0xFE;
        comment.back() = 0;
        gif.insert(before ? gif.begin() + 19 : gif.end() - 1, comment.begin(), comment.end());
        return gif;
    };
    // The limit holds 2,097,152 of them.
    const std::size_t manyBlocks = 2200000;
    const Case cases[] = {
        { "gif of 1,328,194 frames", hostileGif(1, 1, 1328194), ImageDecoder::maxAnimationFrames,
            "GIF animation cut to its first 4096 frames" },
        // Each frame's control block is an extension sub-block too: 1925 fit.
        { "gif frames costing more than their pixels", hostileGif(128, 128, 3000), 1925,
            "GIF animation cut to its first 1925 frames" },
        { "gif with a comment of 2,200,000 sub-blocks after its frame", commented(manyBlocks, false), 1,
            "GIF animation cut to its first 1 frames" },
        // 15 + 1 + framePixels + 16 for the frame, 16 a sub-block: exactly the limit.
        { "gif with a comment that just fits", commented((ImageDecoder::maxAnimationPixels - 1056) / 16, false, 15), 1,
            nullptr },
        // A frame of the largest size fills the limit: the next does not fit.
        { "gif of largest frames", hostileGif(4096, 4096, 3), 1, "GIF animation cut to its first 1 frames" },
        { "webp of largest frames", hostileWebP(4096, 4096, 2), 1, "WebP animation cut to its first 1 frames" },
        { "gif at the count", hostileGif(1, 1, int(ImageDecoder::maxAnimationFrames)), ImageDecoder::maxAnimationFrames, nullptr },
        { "webp of 100,000 frames", hostileWebP(1, 1, 100000), ImageDecoder::maxAnimationFrames,
            "WebP animation cut to its first 4096 frames" },
        { "webp frames costing more than their pixels", hostileWebP(128, 128, 3000), byCost,
            "WebP animation cut to its first 1927 frames" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        auto image = ImageDecoder::decode(c.bytes);
        EXPECT_EQ(image ? image->frames().size() : 0, c.kept);
        EXPECT_LE(image ? image->byteSize() : 0, 2 * ImageDecoder::maxPixels * 4);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
    }

    // Before any frame: nothing fits, the picture is refused.
    TestSupport::LogCapture log;
    EXPECT_FALSE(ImageDecoder::decode(commented(manyBlocks, true)));
    EXPECT_TRUE(log.contains("refused a GIF whose extension blocks are past the limit"));
}
