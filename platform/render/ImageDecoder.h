#pragma once

#include "platform/render/Bitmap.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace Gfx {

class Image;

// Decodes PNG, JPEG, WebP (animated: every frame) and GIF (every frame with its delay).
//
// Sizes are checked against the limits before anything is allocated for them: a picture
// whose declared size (a GIF's screen or any of its frames, a WebP's canvas) is past
// maxPixels is refused; a refused or damaged picture of a known format gives null and one
// log line. An animation keeps the frames that fit in maxAnimationPixels (frames × canvas
// pixels, plus each GIF frame's own) and drops the rest, with one log line.
class ImageDecoder {
public:
    enum class Format { Unknown, Png, Jpeg, WebP, Gif };

    // 4096 × 4096: 64 MiB as a bitmap.
    static constexpr std::uint64_t maxPixels = std::uint64_t(1) << 24;
    // 128 MiB of frames as bitmaps.
    static constexpr std::uint64_t maxAnimationPixels = std::uint64_t(1) << 25;

    static Format sniff(std::span<const uint8_t> bytes);
    // Null when the bytes are not a picture of a known format or are damaged.
    static std::shared_ptr<Image> decode(std::span<const uint8_t> bytes, double scale = 1);
    // The first frame only.
    static std::optional<Bitmap> decodeBitmap(std::span<const uint8_t> bytes);
};

}
