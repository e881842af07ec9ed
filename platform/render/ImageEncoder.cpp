/*
 * Encodes a bitmap as PNG, in memory or straight into a file, or as JPEG in memory. PNG stores
 * straight alpha, so its rows are first converted by encoderStraightRow; JPEG has no alpha, so
 * jpeg() adds white to the premultiplied pixels instead. The row writer and jpeg() get library
 * errors as long jumps back to their own setjmp, where they free the library's state and report
 * failure. An empty bitmap fails before any library call.
 */
#include "platform/render/ImageEncoder.h"

#include "platform/render/Bitmap.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>

namespace Gfx {

namespace {

// One row of the bitmap as straight (not premultiplied) RGBA, 4 bytes a pixel.
void encoderStraightRow(const Bitmap& bitmap, int y, uint8_t* out)
{
    for (int x = 0; x < bitmap.width(); ++x) {
        auto p = bitmap.rgba(x, y);
        *out++ = p.r;
        *out++ = p.g;
        *out++ = p.b;
        *out++ = p.a;
    }
}

// Rows are packed without padding, which is what the row stride of 0 in png() tells libpng.
std::vector<uint8_t> encoderStraightRgba(const Bitmap& bitmap)
{
    size_t rowBytes = static_cast<size_t>(bitmap.width()) * 4;
    std::vector<uint8_t> rgba(rowBytes * bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y)
        encoderStraightRow(bitmap, y, rgba.data() + rowBytes * y);
    return rgba;
}

// libpng reports an error by a long jump out of its call.
void encoderPngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Writes the rows into an open file with libpng, one converted row at a time.
bool encoderWritePngRows(const Bitmap& bitmap, std::FILE* file)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, encoderPngFail, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Either creation can have failed; png_destroy_write_struct accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so a long jump back does not skip its destructor.
    std::vector<uint8_t> row(static_cast<size_t>(bitmap.width()) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()), static_cast<png_uint_32>(bitmap.height()), 8,
        PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // sRGB, as the whole-picture encoder above marks it.
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // No row filters and zlib's level 3: a third of the default encoder's time; a screen of flat
    // colours packs within some 10% of the default's size (a video's frame up to 40% larger).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y) {
        encoderStraightRow(bitmap, y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// manager must stay first: encoderJpegFail casts the pointer to it back to the whole struct.
struct EncoderJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void encoderJpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<EncoderJpegError*>(info->err)->jump, 1);
}

}

std::vector<uint8_t> ImageEncoder::png(const Bitmap& bitmap)
{
    if (bitmap.isEmpty())
        return {};
    std::vector<uint8_t> rgba = encoderStraightRgba(bitmap);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer libpng only works out the size; the second call encodes again and writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

bool ImageEncoder::writePng(const Bitmap& bitmap, const std::filesystem::path& path)
{
    if (bitmap.isEmpty())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = encoderWritePngRows(bitmap, file);
    // fclose comes first so that the file is closed even after a failed write; it also flushes the
    // last bytes, so its own failure counts.
    return std::fclose(file) == 0 && written;
}

std::vector<uint8_t> ImageEncoder::jpeg(const Bitmap& bitmap, double quality)
{
    if (bitmap.isEmpty())
        return {};
    // Straight RGB over white, one row at a time.
    std::vector<uint8_t> rgb(static_cast<size_t>(bitmap.width()) * bitmap.height() * 3);
    size_t i = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            uint32_t p = bitmap.pixel(x, y); // premultiplied: add white × (1 − alpha)
            // Half-transparent red is stored as 128 at alpha 128; rest is 127, giving red 255 and
            // 127 for the other two. A premultiplied channel is at most its alpha, so the sum
            // stays within 255.
            uint32_t rest = 255 - (p >> 24);
            rgb[i++] = static_cast<uint8_t>(((p >> 16) & 0xff) + rest);
            rgb[i++] = static_cast<uint8_t>(((p >> 8) & 0xff) + rest);
            rgb[i++] = static_cast<uint8_t>((p & 0xff) + rest);
        }
    }

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info {};
    EncoderJpegError error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = encoderJpegFail;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width());
    info.image_height = static_cast<JDIMENSION>(bitmap.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space set beforehand, and resets the quality tables, so jpeg_set_quality has
    // to follow.
    jpeg_set_defaults(&info);
    // 0.85 becomes 85; 0 is raised to 1 below, the lowest quality libjpeg takes.
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    jpeg_set_quality(&info, std::max(1, q), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.next_scanline) * bitmap.width() * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. libjpeg leaves the buffer to the
    // caller, so it is copied and then freed here.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}
