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

std::vector<uint8_t> encoderStraightRgba(const Bitmap& bitmap)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(bitmap.width()) * bitmap.height() * 4);
    size_t i = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            auto p = bitmap.rgba(x, y);
            rgba[i++] = p.r;
            rgba[i++] = p.g;
            rgba[i++] = p.b;
            rgba[i++] = p.a;
        }
    }
    return rgba;
}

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
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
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
    jpeg_set_defaults(&info);
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    jpeg_set_quality(&info, std::max(1, q), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.next_scanline) * bitmap.width() * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}
