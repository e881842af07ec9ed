/*
 * Builds small PNG, JPEG, GIF and WebP files in memory whose headers declare whatever size or
 * frame count the caller asks for. The put helpers append numbers in the byte order each format
 * wants, and the public functions lay the segments down in file order. Sizes are not checked: one
 * too wide for its field keeps only the low bits that fit.
 */
#include "tests/support/HostilePictures.h"

#include <algorithm>
#include <initializer_list>

namespace TestSupport {

namespace {

void picturePut(Bytes& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
}
void picturePutBE32(Bytes& out, uint32_t v) { picturePut(out, { int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255) }); }
void picturePutLE16(Bytes& out, uint32_t v) { picturePut(out, { int(v & 255), int(v >> 8 & 255) }); }
void picturePutLE24(Bytes& out, uint32_t v) { picturePut(out, { int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255) }); }
void picturePutLE32(Bytes& out, uint32_t v) { picturePutLE16(out, v & 0xFFFF); picturePutLE16(out, v >> 16); }

// CRC-32 as PNG wants it, one bit at a time: the register starts as all ones and is inverted at
// the end.
uint32_t pictureCrc(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void picturePngChunk(Bytes& out, const char* type, const Bytes& data)
{
    picturePutBE32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    picturePutBE32(out, pictureCrc(out.data() + start, out.size() - start));
}

}

// A PNG that declares its size and carries no pixels.
Bytes hostilePng(uint32_t width, uint32_t height)
{
    Bytes out { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    Bytes header;
    picturePutBE32(header, width);
    picturePutBE32(header, height);
    // Eight bits a channel in colour type 6 (RGBA), so a declared 1000×1000 stands for 4,000,000
    // bytes of pixels.
    picturePut(header, { 8, 6, 0, 0, 0 });
    picturePngChunk(out, "IHDR", header);
    picturePngChunk(out, "IDAT", {});
    return out;
}

// A baseline JPEG header of that size, with a quantisation table and no Huffman data.
Bytes hostileJpeg(uint32_t width, uint32_t height)
{
    // The table segment's length 0x43 is 67: two bytes of length, one for precision and id, and
    // the 64 entries appended next.
    Bytes out { 0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00 };
    out.insert(out.end(), 64, 1);
    // Height comes before width, each in 16 bits, so 65536 would be written as 0.
    picturePut(out, { 0xFF, 0xC0, 0x00, 0x0B, 0x08, int(height >> 8), int(height & 255), int(width >> 8), int(width & 255),
                      0x01, 0x01, 0x11, 0x00 });
    picturePut(out, { 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9 });
    return out;
}

// A GIF with a two-colour table whose frames are single pixels at the top left.
Bytes hostileGif(uint32_t width, uint32_t height, int frames)
{
    Bytes out { 'G', 'I', 'F', '8', '9', 'a' };
    picturePutLE16(out, width);
    picturePutLE16(out, height);
    picturePut(out, { 0x80, 0, 0, 255, 0, 0, 0, 255, 0 });
    // A control block, a 1×1 frame at the top left and its pixels in code size 2 (clear, index
    // i % 2, end).
    const uint8_t frame[] = { 0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0 };
    // Index 20 of 23, the first byte of pixel codes. Codes are three bits, lowest first: 0x44,
    // 0x01 reads 4, 0, 5 and 0x4C, 0x01 reads 4, 1, 5, so this byte alone picks the colour.
    const size_t colour = sizeof frame - 3;
    // A negative count must become 0 before the cast, or it would turn into a huge size; the loop
    // then adds no frame either.
    out.reserve(out.size() + sizeof frame * static_cast<size_t>(std::max(frames, 0)) + 1);
    for (int i = 0; i < frames; ++i) {
        out.insert(out.end(), frame, frame + sizeof frame);
        out[out.size() - sizeof frame + colour] = i % 2 ? 0x4C : 0x44;
    }
    out.push_back(0x3B);
    return out;
}

// An animated WebP canvas of that size with lossless 1×1 frames.
Bytes hostileWebP(uint32_t width, uint32_t height, int frames)
{
    const Bytes pixel { 0x2F, 0x00, 0x00, 0x00, 0x10, 0x07, 0x10, 0x11, 0x11, 0x88, 0x88, 0xFE, 0x07, 0x00 };
    Bytes body { 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X' };
    picturePutLE32(body, 10);
    picturePut(body, { 0x02, 0, 0, 0 });
    // The canvas is stored less one in 24 bits: 1 is written as 0, and 0 wraps to 0xFFFFFF.
    picturePutLE24(body, width - 1);
    picturePutLE24(body, height - 1);
    picturePut(body, { 'A', 'N', 'I', 'M' });
    picturePutLE32(body, 6);
    picturePut(body, { 0, 0, 0, 0, 0, 0 });
    for (int i = 0; i < frames; ++i) {
        picturePut(body, { 'A', 'N', 'M', 'F' });
        // 16 bytes of frame header, 8 of inner chunk header and 14 of pixel data make 38.
        picturePutLE32(body, static_cast<uint32_t>(16 + 8 + pixel.size()));
        picturePutLE24(body, 0);
        picturePutLE24(body, 0);
        picturePutLE24(body, 0);
        picturePutLE24(body, 0);
        picturePutLE24(body, 100);
        picturePut(body, { 0 });
        picturePut(body, { 'V', 'P', '8', 'L' });
        // The length says 13 though 14 bytes follow: RIFF pads an odd chunk to an even size and
        // leaves the pad out of its length.
        picturePutLE32(body, 13);
        body.insert(body.end(), pixel.begin(), pixel.end());
    }
    Bytes out { 'R', 'I', 'F', 'F' };
    // The RIFF length counts everything after itself, so the body has to be complete first.
    picturePutLE32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}
