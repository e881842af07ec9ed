/*
 * Stores premultiplied pixels in rows of `stride` bytes and converts them to and from straight
 * components. The factories differ in whether the bytes are cleared and how rows are padded. Reads
 * and writes of single pixels go through pixel() and setPixel(), which hold the bounds checks, so
 * coordinates outside the bitmap read as 0 and are ignored when written.
 */
#include "platform/render/Bitmap.h"

#include "platform/render/ImageEncoder.h"
#include <algorithm>
#include <cmath>

namespace Gfx {

Bitmap::Bitmap(int width, int height)
    : m_width(std::max(0, width))
    , m_height(std::max(0, height))
    , m_stride(m_width * 4)
    , m_data(static_cast<size_t>(m_stride) * m_height, 0)
{
}

Bitmap::Bitmap(const Bitmap&) = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(const Bitmap&) = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;
Bitmap::~Bitmap() = default;

Bitmap Bitmap::uncleared(int width, int height)
{
    Bitmap bitmap;
    bitmap.m_width = std::max(0, width);
    bitmap.m_height = std::max(0, height);
    bitmap.m_stride = bitmap.m_width * 4;
    // resize() gives no value for the new bytes, so the allocator leaves them unset.
    bitmap.m_data.resize(static_cast<size_t>(bitmap.m_stride) * bitmap.m_height);
    return bitmap;
}

Bitmap Bitmap::unclearedOpaque(int width, int height)
{
    Bitmap bitmap;
    bitmap.m_width = std::max(0, width);
    bitmap.m_height = std::max(0, height);
    // Rounds the row up to the next multiple of the alignment: 17 pixels are 68 bytes and take
    // 128, while 16 pixels are 64 bytes and stay at 64.
    bitmap.m_stride = static_cast<int>((static_cast<size_t>(bitmap.m_width) * 4 + alignment - 1) / alignment * alignment);
    bitmap.m_opaque = true;
    bitmap.m_data.resize(static_cast<size_t>(bitmap.m_stride) * bitmap.m_height);
    return bitmap;
}

uint32_t Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    uint32_t value;
    std::copy_n(m_data.data() + y * m_stride + x * 4, 4, reinterpret_cast<uint8_t*>(&value));
    // The top byte of an opaque pixel is padding and may hold anything, so full alpha is put in
    // its place.
    return m_opaque ? value | 0xFF000000u : value;
}

void Bitmap::setPixel(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::copy_n(reinterpret_cast<const uint8_t*>(&argb), 4, m_data.data() + y * m_stride + x * 4);
}

Bitmap::Rgba Bitmap::rgba(int x, int y) const
{
    uint32_t p = pixel(x, y);
    uint8_t a = p >> 24;
    if (!a)
        return {};
    if (a == 255)
        return { static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), a };
    // Divides by alpha, rounding to nearest: 64 at alpha 128 gives 128. The cap covers a colour
    // stored larger than its alpha.
    auto straight = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return { straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff), a };
}

void Bitmap::setRgba(int x, int y, Rgba v)
{
    // Multiplies by alpha, rounding to nearest: 128 at alpha 128 gives 64.
    auto pre = [&](uint8_t c) { return static_cast<uint32_t>((c * v.a + 127) / 255); };
    setPixel(x, y, (uint32_t(v.a) << 24) | (pre(v.r) << 16) | (pre(v.g) << 8) | pre(v.b));
}

void Bitmap::fill(const Color& color)
{
    auto channel = [](double c) { return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    double a = std::clamp(color.a, 0.0, 1.0);
    uint32_t value = (channel(a) << 24) | (channel(color.r * a) << 16) | (channel(color.g * a) << 8) | channel(color.b * a);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            setPixel(x, y, value);
    }
}

bool Bitmap::writePng(const std::filesystem::path& path) const { return ImageEncoder::writePng(*this, path); }

}
