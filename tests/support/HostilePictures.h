#pragma once

#include <cstdint>
#include <vector>

namespace TestSupport {

using Bytes = std::vector<std::uint8_t>;

// Small pictures whose headers declare what the test asks, generated instead of committed.
// A PNG that declares its size and carries no pixels.
Bytes hostilePng(std::uint32_t width, std::uint32_t height);
// A baseline JPEG header of that size, with a quantisation table and no Huffman data.
Bytes hostileJpeg(std::uint32_t width, std::uint32_t height);
// A GIF with a two-colour table (red, green) whose frames are single pixels at the top
// left, red then green by turns, a tenth of a second each.
Bytes hostileGif(std::uint32_t width, std::uint32_t height, int frames);
// An animated WebP canvas of that size with lossless 1×1 frames, a tenth of a second each.
Bytes hostileWebP(std::uint32_t width, std::uint32_t height, int frames = 1);

}
