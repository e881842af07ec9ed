#pragma once

#include "platform/render/Color.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Gfx {

// A pixel buffer in cairo's ARGB32 layout: one native-endian uint32 per pixel,
// 0xAARRGGBB with the colour premultiplied by alpha, rows of `stride` bytes. An opaque bitmap
// is cairo's RGB24: its top byte is padding, whatever it holds, and every pixel is opaque.
// The pixels start on a 64-byte boundary.
class Bitmap {
public:
    // 8-bit straight (not premultiplied) components of one pixel.
    struct Rgba {
        uint8_t r { 0 }, g { 0 }, b { 0 }, a { 0 };
        bool operator==(const Rgba&) const = default;
    };

    Bitmap() = default;
    Bitmap(int width, int height); // transparent black
    // Out of line: in a unit built without optimisation, the pixels' allocator would copy and
    // destroy them a byte at a time.
    Bitmap(const Bitmap&);
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(const Bitmap&);
    Bitmap& operator=(Bitmap&&) noexcept;
    ~Bitmap();
    // Pixels left as the memory held them, for a caller that paints every one of them first.
    static Bitmap uncleared(int width, int height);
    // An opaque bitmap, uncleared, its rows padded to a multiple of 64 bytes (for writers that
    // work in 64-byte blocks).
    static Bitmap unclearedOpaque(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    bool isOpaque() const { return m_opaque; }

    uint8_t* data() { return m_data.data(); }
    const uint8_t* data() const { return m_data.data(); }

    // Premultiplied 0xAARRGGBB (alpha 0xFF in an opaque bitmap); 0 outside the bitmap.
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
    static constexpr std::size_t alignment = 64;

    // Leaves new bytes as they are unless a value is given; 64-byte aligned.
    template<class T>
    struct UnclearedAllocator : std::allocator<T> {
        template<class U>
        struct rebind {
            using other = UnclearedAllocator<U>;
        };
        UnclearedAllocator() = default;
        template<class U>
        UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
        {
        }
        T* allocate(std::size_t count)
        {
            return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t { alignment }));
        }
        void deallocate(T* at, std::size_t) noexcept { ::operator delete(at, std::align_val_t { alignment }); }
        template<class U, class... Args>
        void construct(U* at, Args&&... args)
        {
            if constexpr (sizeof...(Args) == 0)
                ::new (static_cast<void*>(at)) U;
            else
                ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };

    int m_width { 0 };
    int m_height { 0 };
    int m_stride { 0 };
    bool m_opaque { false };
    std::vector<uint8_t, UnclearedAllocator<uint8_t>> m_data;
};

}
