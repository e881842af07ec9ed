#pragma once

#include <cstdint>
#include <vector>

namespace Gfx {

class Bitmap;

// Encodes a bitmap; an empty result on failure.
class ImageEncoder {
public:
    static std::vector<uint8_t> png(const Bitmap& bitmap);
    // quality 0..1 (clamped), as uploads ask for it. Alpha is composited over white.
    static std::vector<uint8_t> jpeg(const Bitmap& bitmap, double quality);
};

}
