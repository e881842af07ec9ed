#include "platform/render/Image.h"

#include "platform/render/ImageDecoder.h"
#include <fstream>
#include <iterator>

namespace Gfx {

std::shared_ptr<Image> Image::make(Bitmap bitmap, double scale)
{
    return make(std::vector<Frame> { { std::make_shared<const Bitmap>(std::move(bitmap)), 0 } }, scale);
}

std::shared_ptr<Image> Image::make(std::vector<Frame> frames, double scale)
{
    if (frames.empty() || !frames.front().bitmap)
        return nullptr;
    auto image = std::make_shared<Image>();
    image->m_frames = std::move(frames);
    image->m_scale = scale > 0 ? scale : 1;
    const Bitmap& first = *image->m_frames.front().bitmap;
    image->m_size = { first.width() / image->m_scale, first.height() / image->m_scale };
    return image;
}

std::shared_ptr<Image> Image::make(std::vector<Frame> frames, Size size)
{
    if (frames.empty() || !frames.front().bitmap || frames.front().bitmap->isEmpty() || size.width <= 0)
        return nullptr;
    double scale = frames.front().bitmap->width() / size.width;
    auto image = make(std::move(frames), scale);
    image->m_size = size;
    return image;
}

std::shared_ptr<Image> Image::load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ImageDecoder::decode(bytes, scaleFromName(path.stem().string()));
}

double Image::scaleFromName(std::string_view name)
{
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && name.substr(dot).find('@') == std::string_view::npos)
        name = name.substr(0, dot);
    if (name.ends_with("@3x"))
        return 3;
    if (name.ends_with("@2x"))
        return 2;
    return 1;
}

double Image::duration() const
{
    double total = 0;
    for (auto& frame : m_frames)
        total += frame.delay;
    return total;
}

size_t Image::byteSize() const
{
    size_t bytes = 0;
    for (auto& frame : m_frames)
        bytes += frame.bitmap ? static_cast<size_t>(frame.bitmap->stride()) * frame.bitmap->height() : 0;
    return bytes;
}

}
