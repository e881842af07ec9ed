#pragma once

#include "platform/render/Color.h"
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Gfx {

// A pixel buffer in cairo's ARGB32 layout: one native-endian uint32 per pixel,
// 0xAARRGGBB with the colour premultiplied by alpha, rows of `stride` bytes.
class Bitmap {
public:
    // 8-bit straight (not premultiplied) components of one pixel.
    struct Rgba {
        uint8_t r { 0 }, g { 0 }, b { 0 }, a { 0 };
        bool operator==(const Rgba&) const = default;
    };

    Bitmap() = default;
    Bitmap(int width, int height); // transparent black

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    uint8_t* data() { return m_data.data(); }
    const uint8_t* data() const { return m_data.data(); }

    // Premultiplied 0xAARRGGBB; 0 outside the bitmap.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    // Straight components; transparent black outside the bitmap.
    Rgba rgba(int x, int y) const;
    void setRgba(int x, int y, Rgba value);
    void fill(const Color& color);

    // Writes a PNG file; false on failure.
    bool writePng(const std::filesystem::path& path) const;

    bool operator==(const Bitmap&) const = default;

private:
    int m_width { 0 };
    int m_height { 0 };
    int m_stride { 0 };
    std::vector<uint8_t> m_data;
};

}
