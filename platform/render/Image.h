#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Geometry.h"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Gfx {

// A decoded picture: one or more frames (animated GIF/WebP) at a scale. Its size is in
// points: pixels ÷ scale, or the size it was given (a picture decoded smaller than its source
// keeps the source's size).
class Image {
public:
    struct Frame {
        std::shared_ptr<const Bitmap> bitmap;
        double delay { 0 }; // seconds this frame shows
    };

    static std::shared_ptr<Image> make(Bitmap bitmap, double scale = 1);
    static std::shared_ptr<Image> make(std::vector<Frame> frames, double scale = 1);
    // Frames that stand for a picture of `size` points (their pixels may be fewer).
    static std::shared_ptr<Image> make(std::vector<Frame> frames, Size size);
    // Why load() gave no picture.
    enum class LoadFailure { None, Unreadable, NotAFile, TooLarge, NotAPicture };
    // Reads and decodes a file; the scale comes from an "@2x"/"@3x" suffix of its name.
    // Null when the file cannot be read or decoded.
    static std::shared_ptr<Image> load(const std::filesystem::path& path);
    // The same for a regular file of at most `maxBytes`: anything else (a device, a pipe, a
    // folder, a larger file) is refused without being read or waited for; `failure` says why.
    static std::shared_ptr<Image> load(const std::filesystem::path& path, std::uint64_t maxBytes, LoadFailure* failure);
    // 2 for "name@2x.png", 3 for "name@3x", else 1.
    static double scaleFromName(std::string_view fileName);

    Size size() const { return m_size; }
    double scale() const { return m_scale; }
    const Bitmap& bitmap() const { return *m_frames.front().bitmap; } // the first frame
    const std::vector<Frame>& frames() const { return m_frames; }
    bool isAnimated() const { return m_frames.size() > 1; }
    double duration() const;
    // The bytes of its frames' pixels.
    size_t byteSize() const;

private:
    std::vector<Frame> m_frames;
    double m_scale { 1 };
    Size m_size;
};

}
