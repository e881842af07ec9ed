#include "fuzz/entries/FuzzEntries.h"

#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"

#include <cstdlib>
#include <span>

namespace FuzzEntries {

// Every picture decoder takes any bytes; what it answers is a sound image of sound frames.
int picture(const uint8_t* data, size_t size)
{
    auto image = Gfx::ImageDecoder::decode(std::span<const uint8_t>(data, size));
    if (!image)
        return 0;
    if (image->frames().empty())
        std::abort();
    for (const auto& frame : image->frames()) {
        const auto& bitmap = *frame.bitmap;
        if (bitmap.width() <= 0 || bitmap.height() <= 0
            || static_cast<std::uint64_t>(bitmap.width()) * bitmap.height() > Gfx::ImageDecoder::maxPixels)
            std::abort();
        (void)bitmap.rgba(bitmap.width() - 1, bitmap.height() - 1);
    }
    return 0;
}

}
