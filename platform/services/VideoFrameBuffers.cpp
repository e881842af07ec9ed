#include "platform/services/VideoFrameBuffers.h"

#include "platform/render/Bitmap.h"

#include <algorithm>

namespace Svc {

namespace {

    // The screen's picture, the one being drawn and one in between; pictures held beyond
    // them get bitmaps of their own.
    constexpr std::size_t videoFrameBuffersKept = 3;

}

std::shared_ptr<Gfx::Bitmap> VideoFrameBuffers::take(int width, int height)
{
    auto isFree = [](const std::shared_ptr<Gfx::Bitmap>& buffer) { return buffer.use_count() == 1; };
    std::erase_if(m_buffers, [&](const auto& buffer) {
        return isFree(buffer) && (buffer->width() != width || buffer->height() != height);
    });
    auto spare = std::find_if(m_buffers.begin(), m_buffers.end(), isFree);
    if (spare != m_buffers.end())
        return *spare;
    auto made = std::make_shared<Gfx::Bitmap>(Gfx::Bitmap::unclearedOpaque(width, height));
    if (m_buffers.size() < videoFrameBuffersKept)
        m_buffers.push_back(made);
    return made;
}

}
