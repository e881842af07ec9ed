#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Gfx {

class Bitmap;

// Encodes a bitmap; an empty result on failure.
class ImageEncoder {
public:
    static std::vector<uint8_t> png(const Bitmap& bitmap);
    // Writes the PNG straight into a file, a row at a time (no copy of the picture, no encoded
    // bytes in memory); false when it cannot.
    static bool writePng(const Bitmap& bitmap, const std::filesystem::path& path);
    // quality 0..1 (clamped), as uploads ask for it. Alpha is composited over white.
    static std::vector<uint8_t> jpeg(const Bitmap& bitmap, double quality);
};

}
