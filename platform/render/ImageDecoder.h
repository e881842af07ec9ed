#pragma once

#include "platform/render/Bitmap.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace Gfx {

class Image;

// Decodes PNG, JPEG, WebP (animated: every frame) and GIF (every frame with its delay).
//
// Sizes are checked against the limits before anything is allocated for them: a picture
// whose declared size (a GIF's screen or any of its frames, a WebP's canvas) is past
// maxPixels is refused; a refused or damaged picture of a known format gives null and one
// log line. An animation keeps the frames that fit in maxAnimationPixels (frames × canvas
// pixels, plus each GIF frame's own, plus framePixels a frame), at most maxAnimationFrames of
// them, and drops the rest, with one log line; the cut is planned before any frame is decoded.
class ImageDecoder {
public:
    enum class Format { Unknown, Png, Jpeg, WebP, Gif };

    // 4096 × 4096: 64 MiB as a bitmap.
    static constexpr std::uint64_t maxPixels = std::uint64_t(1) << 24;
    // 128 MiB of frames as bitmaps.
    static constexpr std::uint64_t maxAnimationPixels = std::uint64_t(1) << 25;
    // What a frame costs besides its pixels (its records, the decoder's and the library's, and
    // the work of each), counted as pixels in maxAnimationPixels.
    static constexpr std::uint64_t framePixels = 1024;
    static constexpr std::size_t maxAnimationFrames = 4096;

    // The pixels a picture is shown in. A still picture with at least twice the pixels the box
    // needs is decoded smaller: to the least size that covers the box (`fill`) or fits in it,
    // keeping its proportions and its size in points. An empty box: the picture as it is.
    struct Box {
        int width { 0 };
        int height { 0 };
        bool fill { true };
        bool isEmpty() const { return width <= 0 || height <= 0; }
        bool operator==(const Box&) const = default;
    };

    static Format sniff(std::span<const uint8_t> bytes);
    // Null when the bytes are not a picture of a known format or are damaged.
    static std::shared_ptr<Image> decode(std::span<const uint8_t> bytes, double scale = 1);
    static std::shared_ptr<Image> decode(std::span<const uint8_t> bytes, double scale, Box box);
    // The pixel size a picture of `width` x `height` is held at in the box (its own when the
    // box is empty or the picture is not much larger).
    static std::pair<int, int> heldSize(int width, int height, Box box);
    // The first frame only.
    static std::optional<Bitmap> decodeBitmap(std::span<const uint8_t> bytes);
};

}
