#pragma once

#include "platform/render/Bitmap.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace Gfx {

class Image;

// Decodes PNG, JPEG, WebP (animated: every frame) and GIF (every frame with its delay).
class ImageDecoder {
public:
    enum class Format { Unknown, Png, Jpeg, WebP, Gif };

    static Format sniff(std::span<const uint8_t> bytes);
    // Null when the bytes are not a picture of a known format or are damaged.
    static std::shared_ptr<Image> decode(std::span<const uint8_t> bytes, double scale = 1);
    // The first frame only.
    static std::optional<Bitmap> decodeBitmap(std::span<const uint8_t> bytes);
};

}
