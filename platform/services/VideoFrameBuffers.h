#pragma once

#include "platform/render/Forward.h"

#include <memory>
#include <vector>

namespace Svc {

// The bitmaps a video's pictures are drawn into, reused. A bitmap is drawn into again only once
// no picture handed on holds it (a screen keeps its picture between turns), and only at its
// size; another size gets new ones. They are opaque (a decoder's padding byte is ignored), with
// aligned rows.
class VideoFrameBuffers {
public:
    // A bitmap of that size no one else holds: a free one, else a new one.
    std::shared_ptr<Gfx::Bitmap> take(int width, int height);
    void clear() { m_buffers.clear(); }

private:
    std::vector<std::shared_ptr<Gfx::Bitmap>> m_buffers;
};

}
