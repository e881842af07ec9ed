/*
 * Turns PNG, JPEG, WebP or GIF bytes into an Image whose frames are premultiplied native ARGB32.
 * decode() picks the format from the leading bytes, runs the matching function, and then scales a
 * still picture down if the box asks for far fewer pixels. Each of those functions checks the
 * declared size before allocating pixels for it. The thread's t_decoderRefused is cleared when a
 * decode starts and set by whatever refuses and logs a picture, so decode() adds its own log line
 * only when nothing else has explained the failure.
 */
#include "platform/render/ImageDecoder.h"

#include "platform/foundation/Log.h"
#include "platform/render/BitmapScaler.h"
#include "platform/render/GifLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/WebPLibrary.h"
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/demux.h>

namespace Gfx {

namespace {

// Set when this thread's decode refused a picture (and logged it).
thread_local bool t_decoderRefused = false;

// Logs and answers whether a declared size is past the limit.
bool decoderTooLarge(const char* format, std::uint64_t width, std::uint64_t height)
{
    // The limit itself passes: 4096 x 4096 is accepted, 4097 x 4096 is not. The callers' sides are
    // at most 32 bits wide, so the product cannot overflow 64 bits.
    if (width * height <= ImageDecoder::maxPixels)
        return false;
    t_decoderRefused = true;
    Fnd::log(std::string("ImageDecoder: refused a ") + format + " of " + std::to_string(width) + " x "
        + std::to_string(height) + " pixels (limit " + std::to_string(ImageDecoder::maxPixels) + ")");
    return true;
}

// Logs and answers whether the decoder's library did not load (the picture is refused).
bool decoderLibraryMissing(const char* format, bool (*load)(std::string*))
{
    std::string error;
    if (load(&error))
        return false;
    t_decoderRefused = true;
    Fnd::log(std::string("ImageDecoder: refused a ") + format + ": " + error);
    return true;
}

void decoderLogDroppedFrames(const char* format, size_t kept)
{
    Fnd::log(std::string("ImageDecoder: ") + format + " animation cut to its first " + std::to_string(kept)
        + " frames (limits " + std::to_string(ImageDecoder::maxAnimationPixels) + " pixels, "
        + std::to_string(ImageDecoder::maxAnimationFrames) + " frames)");
}

// Straight RGBA bytes -> premultiplied native ARGB32, in place (the same rounding as setRgba).
void decoderPremultiplyInPlace(Bitmap& bitmap)
{
    // Until this runs the four bytes are R, G, B, A; afterwards they are one native word, so
    // running it twice on a bitmap would scramble the channels and multiply by alpha again.
    for (int y = 0; y < bitmap.height(); ++y) {
        uint8_t* row = bitmap.data() + static_cast<size_t>(y) * bitmap.stride();
        for (int x = 0; x < bitmap.width(); ++x) {
            uint8_t* p = row + x * 4;
            uint32_t a = p[3];
            // The 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha
            // 255 leaves a channel unchanged and alpha 0 clears it.
            auto pre = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
            uint32_t argb = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
            std::memcpy(p, &argb, 4);
        }
    }
}

// Straight RGBA rows -> a premultiplied bitmap.
Bitmap decoderBitmapFromRgba(const uint8_t* rgba, int width, int height, size_t stride)
{
    Bitmap bitmap = Bitmap::uncleared(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.data() + static_cast<size_t>(y) * bitmap.stride(), rgba + y * stride, static_cast<size_t>(width) * 4);
    decoderPremultiplyInPlace(bitmap);
    return bitmap;
}

// Decodes straight into the bitmap's pixels: no second buffer of the picture's size.
std::shared_ptr<Image> decodePngImage(std::span<const uint8_t> bytes, double scale)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return nullptr;
    // Once the header has been read, libpng holds state that png_image_finish_read or
    // png_image_free must release, so this early way out frees it.
    if (decoderTooLarge("PNG", image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    // libpng writes every row.
    Bitmap bitmap = Bitmap::uncleared(static_cast<int>(image.width), static_cast<int>(image.height));
    if (bitmap.isEmpty() || !png_image_finish_read(&image, nullptr, bitmap.data(), bitmap.stride(), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    decoderPremultiplyInPlace(bitmap);
    return Image::make(std::move(bitmap), scale);
}

// libjpeg hands back only a pointer to manager, which is cast to the whole struct to reach jump,
// so manager must stay the first member.
struct DecoderJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// error_exit must not return to libjpeg, whose default ends the process; this jumps back to
// decodeJpegInto's setjmp instead.
void decoderJpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<DecoderJpegError*>(info->err)->jump, 1); }

// Decodes into `bitmap` as opaque native ARGB32; with a box, at the smallest of libjpeg's
// reductions (1/2, 1/4, 1/8) that still holds the size the box needs. `width` and `height`
// get the picture's own size.
bool decodeJpegInto(std::span<const uint8_t> bytes, ImageDecoder::Box box, Bitmap& bitmap, int& width, int& height)
{
    jpeg_decompress_struct info {};
    DecoderJpegError error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = decoderJpegFail;
    error.manager.output_message = [](j_common_ptr) { };
    // Has to come before the first libjpeg call that can fail. The bitmap belongs to the caller,
    // which discards whatever rows it already holds.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (decoderTooLarge("JPEG", info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    auto held = ImageDecoder::heldSize(width, height, box);
    // Each candidate size is rounded up, as libjpeg rounds it. A 4000 x 3000 picture held at 1000
    // x 750 passes 1/2 (2000 x 1500) and 1/4 (1000 x 750) but not 1/8 (500 x 375), so it is
    // decoded at 1/4.
    unsigned denominator = 1;
    while (denominator < 8 && (info.image_width + denominator * 2 - 1) / (denominator * 2) >= unsigned(held.first)
        && (info.image_height + denominator * 2 - 1) / (denominator * 2) >= unsigned(held.second))
        denominator *= 2;
    info.scale_num = 1;
    info.scale_denom = denominator;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The byte order B, G, R, A is native ARGB32 here. libjpeg-turbo fills the alpha byte with
    // 255, so no premultiplying is needed.
    info.out_color_space = JCS_EXT_BGRA;
#else
    info.out_color_space = JCS_EXT_ARGB;
#endif
    jpeg_start_decompress(&info);
    // output_width and output_height are final only after jpeg_start_decompress, which applies the
    // reduction.
    bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.data() + static_cast<size_t>(info.output_scanline) * bitmap.stride();
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Passes the size in points explicitly: a 4000-pixel width at scale 2 stays 2000 points even when
// the bitmap was reduced to 1000 pixels. decode() works back from that size to the source's
// pixels.
std::shared_ptr<Image> decodeJpegImage(std::span<const uint8_t> bytes, double scale, ImageDecoder::Box box)
{
    Bitmap bitmap;
    int width = 0, height = 0;
    if (!decodeJpegInto(bytes, box, bitmap, width, height) || bitmap.isEmpty())
        return nullptr;
    // A reduced picture keeps its size in points.
    Size size { width / scale, height / scale };
    return Image::make(std::vector<Image::Frame> { { std::make_shared<const Bitmap>(std::move(bitmap)), 0 } }, size);
}

std::shared_ptr<Image> decodeWebPImage(std::span<const uint8_t> bytes, double scale)
{
    if (decoderLibraryMissing("WebP", &WebPLibrary::load))
        return nullptr;
    WebPData data { bytes.data(), bytes.size() };
    // The canvas and the frame count, before the decoder allocates the canvas.
    WebPDemuxer* demuxer = WebPDemux(&data);
    if (!demuxer)
        return nullptr;
    std::uint64_t canvasPixels = std::uint64_t(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_WIDTH))
        * WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_HEIGHT);
    bool tooLarge = decoderTooLarge(
        "WebP", WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_WIDTH), WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_HEIGHT));
    WebPDemuxDelete(demuxer);
    if (tooLarge || canvasPixels == 0)
        return nullptr;
    // A 1000 x 1000 canvas gives 33554432 / 1001024 = 33 frames. A 4096 x 4096 canvas gives 1, and
    // a tiny one is held to maxAnimationFrames.
    size_t maxFrames = std::clamp<size_t>(
        ImageDecoder::maxAnimationPixels / (canvasPixels + ImageDecoder::framePixels), 1, ImageDecoder::maxAnimationFrames);
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return nullptr;
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return nullptr;
    WebPAnimInfo info;
    std::vector<Image::Frame> frames;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        int previous = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            if (frames.size() == maxFrames) {
                decoderLogDroppedFrames("WebP", maxFrames);
                break;
            }
            uint8_t* pixels = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp))
                break;
            // pixels points at the decoder's own canvas, which the next call reuses, so each frame
            // needs a copy.
            auto bitmap = decoderBitmapFromRgba(pixels, static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), info.canvas_width * 4);
            // Timestamps are running end times in milliseconds: 100 then 250 become delays of 0.1
            // and 0.15 seconds.
            frames.push_back({ std::make_shared<const Bitmap>(std::move(bitmap)), (timestamp - previous) / 1000.0 });
            previous = timestamp;
        }
    }
    WebPAnimDecoderDelete(decoder);
    if (frames.empty())
        return nullptr;
    if (frames.size() == 1)
        frames.front().delay = 0;
    return Image::make(std::move(frames), scale);
}

struct GifReader {
    std::span<const uint8_t> bytes;
    size_t offset { 0 };
};

// giflib's input callback, which gets the GifReader through UserData. At the end of the data it
// returns fewer bytes than asked, which giflib takes as a read error.
int gifReadBytes(GifFileType* file, GifByteType* out, int length)
{
    auto* reader = static_cast<GifReader*>(file->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(0, length)), reader->bytes.size() - reader->offset);
    std::memcpy(out, reader->bytes.data() + reader->offset, n);
    reader->offset += n;
    return static_cast<int>(n);
}

// Walks a GIF's blocks without decoding them (giflib allocates each frame's raster on
// reading it): refuses a screen or frame past the pixel limit, and finds where the frames
// (and the extension blocks giflib keeps) that fit in the animation limits end.
// What giflib's record and copy of an extension's sub-block cost, as pixels (64 bytes).
constexpr std::uint64_t gifExtensionBlockPixels = 16;

struct GifPlan {
    bool refused { false };
    // Where the first frame past the animation limit starts; the input's size when all fit.
    size_t cut { 0 };
    size_t keptFrames { 0 };
};

// Steps from block to block with `at`, adding the cost of extensions and frames to `used`. Damaged
// or short input returns the plan with cut still at the full size, and is left for giflib to
// judge.
GifPlan gifPlan(std::span<const uint8_t> b)
{
    GifPlan plan;
    plan.cut = b.size();
    auto u16 = [&](size_t at) { return std::uint64_t(b[at]) | (std::uint64_t(b[at + 1]) << 8); };
    if (b.size() < 13)
        return plan;
    std::uint64_t screenPixels = u16(6) * u16(8);
    if (decoderTooLarge("GIF", u16(6), u16(8))) {
        plan.refused = true;
        return plan;
    }
    size_t at = 13;
    // Bit 7 announces a global colour table of 2^(n+1) three-byte entries, n being the low three
    // bits: n = 7 skips 256 x 3 = 768 bytes.
    if (b[10] & 0x80)
        at += 3 * (size_t(1) << ((b[10] & 7) + 1));
    // Skips a run of sub-blocks; answers how many held data.
    auto skipSubBlocks = [&] {
        // A sub-block is a length byte and that many bytes; a zero length ends the run. A false
        // length can take `at` past the end, which the loops' bound tests catch.
        std::uint64_t count = 0;
        while (at < b.size()) {
            size_t length = b[at++];
            if (length == 0)
                break;
            at += length;
            ++count;
        }
        return count;
    };
    std::uint64_t used = 0;
    while (at < b.size()) {
        uint8_t kind = b[at];
        if (kind == 0x21) {
            // giflib keeps every sub-block of an extension: a record and a copy of its bytes.
            const size_t start = at;
            at += 2;
            used += skipSubBlocks() * gifExtensionBlockPixels;
            // 33554432 / 16 = 2097152 sub-blocks alone would use up the budget. With no frame kept
            // yet there is nothing to show, so the GIF is refused; later on, the data is cut ahead
            // of this extension.
            if (used > ImageDecoder::maxAnimationPixels) {
                if (plan.keptFrames == 0) {
                    t_decoderRefused = true;
                    Fnd::log("ImageDecoder: refused a GIF whose extension blocks are past the limit of "
                        + std::to_string(ImageDecoder::maxAnimationPixels) + " pixels");
                    plan.refused = true;
                    return plan;
                }
                plan.cut = start;
                decoderLogDroppedFrames("GIF", plan.keptFrames);
                return plan;
            }
        } else if (kind == 0x2C) {
            if (at + 10 > b.size())
                return plan;
            // A frame declares its size apart from the screen's and may exceed it, and giflib
            // allocates a raster of that size.
            if (decoderTooLarge("GIF frame", u16(at + 5), u16(at + 7))) {
                plan.refused = true;
                return plan;
            }
            // Each frame costs a canvas as a bitmap, giflib's raster of the frame and its records.
            used += std::max<std::uint64_t>(screenPixels, 1) + u16(at + 5) * u16(at + 7) + ImageDecoder::framePixels;
            // The first frame is kept even when it is past the budget: a full 4096 x 4096 one
            // already uses 33555456 of 33554432. The next is then cut.
            if (plan.keptFrames > 0
                && (used > ImageDecoder::maxAnimationPixels || plan.keptFrames == ImageDecoder::maxAnimationFrames)) {
                plan.cut = at;
                decoderLogDroppedFrames("GIF", plan.keptFrames);
                return plan;
            }
            ++plan.keptFrames;
            uint8_t packed = b[at + 9];
            at += 10;
            if (packed & 0x80)
                at += 3 * (size_t(1) << ((packed & 7) + 1));
            at += 1; // the LZW code size
            skipSubBlocks();
        } else {
            return plan; // the trailer, or damage giflib reports
        }
    }
    return plan;
}

std::shared_ptr<Image> decodeGifImage(std::span<const uint8_t> bytes, double scale)
{
    if (decoderLibraryMissing("GIF", &GifLibrary::load))
        return nullptr;
    GifPlan plan = gifPlan(bytes);
    if (plan.refused)
        return nullptr;
    std::vector<uint8_t> shortened;
    // giflib reads on until a trailer, so the shortened copy needs its own. The vector is declared
    // outside the block because bytes then points into it until the GIF is read.
    if (plan.cut < bytes.size()) {
        shortened.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(plan.cut));
        shortened.push_back(0x3B); // the trailer
        bytes = shortened;
    }
    GifReader reader { bytes, 0 };
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, gifReadBytes, &error);
    if (!gif)
        return nullptr;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || gif->SWidth <= 0 || gif->SHeight <= 0) {
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    int width = gif->SWidth, height = gif->SHeight;
    // The canvas every frame is composed on, straight RGBA.
    std::vector<uint8_t> canvas(static_cast<size_t>(width) * height * 4, 0);
    std::vector<Image::Frame> frames;
    for (int i = 0; i < gif->ImageCount; ++i) {
        SavedImage& saved = gif->SavedImages[i];
        GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR };
        DGifSavedExtensionToGCB(gif, i, &control);
        // A frame's own colour table wins over the global one. With neither, nothing is drawn and
        // the frame repeats the canvas.
        ColorMapObject* map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : gif->SColorMap;
        std::vector<uint8_t> before;
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            before = canvas;
        const GifImageDesc& d = saved.ImageDesc;
        for (int y = 0; y < d.Height && map; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                int cx = d.Left + x, cy = d.Top + y;
                if (cx < 0 || cy < 0 || cx >= width || cy >= height)
                    continue;
                int index = saved.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor || index >= map->ColorCount)
                    continue;
                uint8_t* p = canvas.data() + (static_cast<size_t>(cy) * width + cx) * 4;
                p[0] = map->Colors[index].Red;
                p[1] = map->Colors[index].Green;
                p[2] = map->Colors[index].Blue;
                p[3] = 255;
            }
        }
        // DelayTime is in hundredths of a second: 0 and 1 become 0.1 s, while 2 stays 0.02 s.
        double delay = control.DelayTime / 100.0;
        if (delay < 0.011)
            delay = 0.1; // too short to mean anything: the usual tenth of a second
        // Copied out before disposal, which prepares the canvas for the next frame only.
        frames.push_back({ std::make_shared<const Bitmap>(decoderBitmapFromRgba(canvas.data(), width, height, width * 4)), delay });
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            // Cleared to transparent, not to the GIF's background colour, and only within the
            // frame's rectangle clipped to the canvas.
            for (int y = std::max(0, d.Top); y < std::min(height, d.Top + d.Height); ++y) {
                for (int x = std::max(0, d.Left); x < std::min(width, d.Left + d.Width); ++x)
                    std::memset(canvas.data() + (static_cast<size_t>(y) * width + x) * 4, 0, 4);
            }
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = std::move(before);
        }
    }
    DGifCloseFile(gif, &error);
    return Image::make(std::move(frames), scale);
}

}

ImageDecoder::Format ImageDecoder::sniff(std::span<const uint8_t> b)
{
    auto starts = [&](const char* magic, size_t at = 0) {
        size_t n = std::strlen(magic);
        return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n"))
        return Format::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return Format::Jpeg;
    if (starts("RIFF") && starts("WEBP", 8))
        return Format::WebP;
    if (starts("GIF87a") || starts("GIF89a"))
        return Format::Gif;
    return Format::Unknown;
}

std::pair<int, int> ImageDecoder::heldSize(int width, int height, Box box)
{
    if (box.isEmpty() || width <= 0 || height <= 0)
        return { width, height };
    double across = static_cast<double>(box.width) / width;
    double down = static_cast<double>(box.height) / height;
    // 4000 x 3000 in a 1000 x 1000 box: the ratios are 0.25 and 0.333, so fill gives 1333 x 1000
    // and fit 1000 x 750. The squared factor is the share of pixels kept, so 0.8 (0.64) leaves the
    // picture alone.
    double factor = box.fill ? std::max(across, down) : std::min(across, down);
    // Not much larger than the box needs: kept as it is.
    if (factor * factor > 0.5)
        return { width, height };
    // At least 1 a side: 5000 x 2 fitted in 100 x 100 would otherwise round to 100 x 0.
    return { std::max(1, static_cast<int>(std::lround(width * factor))), std::max(1, static_cast<int>(std::lround(height * factor))) };
}

std::shared_ptr<Image> ImageDecoder::decode(std::span<const uint8_t> bytes, double scale)
{
    return decode(bytes, scale, Box {});
}

std::shared_ptr<Image> ImageDecoder::decode(std::span<const uint8_t> bytes, double scale, Box box)
{
    // Written as a negation so that NaN also becomes 1, along with zero and negatives; the scale
    // is a divisor in decodeJpegImage.
    if (!(scale > 0))
        scale = 1;
    std::shared_ptr<Image> image;
    t_decoderRefused = false;
    Format format = sniff(bytes);
    switch (format) {
    case Format::Png:
        image = decodePngImage(bytes, scale);
        break;
    case Format::Jpeg:
        image = decodeJpegImage(bytes, scale, box);
        break;
    case Format::WebP:
        image = decodeWebPImage(bytes, scale);
        break;
    case Format::Gif:
        image = decodeGifImage(bytes, scale);
        break;
    case Format::Unknown:
        break;
    }
    if (!image && format != Format::Unknown && !t_decoderRefused)
        Fnd::log("ImageDecoder: a damaged picture");
    // Only JPEG uses the box while decoding; here the other still pictures are reduced, and a JPEG
    // is brought from libjpeg's step to the exact size. Animations keep their pixels.
    if (image && !image->isAnimated() && !box.isEmpty()) {
        Size size = image->size();
        // The source's own pixels (a reduced JPEG has fewer).
        int fullWidth = static_cast<int>(std::lround(size.width * scale));
        int fullHeight = static_cast<int>(std::lround(size.height * scale));
        // Measured on the source's size, not the decoded one. A 2600 x 2600 JPEG for a 1000 x 1000
        // box is decoded at 1300; measured from there, the factor 0.77 would leave it at 1300
        // instead of 1000.
        auto [width, height] = heldSize(fullWidth, fullHeight, box);
        const Bitmap& decoded = image->bitmap();
        if (width < decoded.width() && height < decoded.height())
            image = Image::make(std::vector<Image::Frame> { { std::make_shared<const Bitmap>(BitmapScaler::scaled(decoded, width, height)), 0 } }, size);
    }
    return image;
}

std::optional<Bitmap> ImageDecoder::decodeBitmap(std::span<const uint8_t> bytes)
{
    auto image = decode(bytes);
    if (!image)
        return std::nullopt;
    return image->bitmap();
}

}
