/*
 * Builds images from bitmaps or from picture files, keeping the frames, a pixel scale and a size
 * in points. The make functions set those fields; load reads a file within a byte limit, hands the
 * bytes to the decoder with the scale its name gives, and reports why it failed if the caller
 * asked. Sums over the frames give the duration and the memory used.
 */
#include "platform/render/Image.h"

#include "platform/render/ImageDecoder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Gfx {

std::shared_ptr<Image> Image::make(Bitmap bitmap, double scale)
{
    return make(std::vector<Frame> { { std::make_shared<const Bitmap>(std::move(bitmap)), 0 } }, scale);
}

std::shared_ptr<Image> Image::make(std::vector<Frame> frames, double scale)
{
    // Only the first frame must have a bitmap, as the size comes from it; byteSize allows for
    // later frames without one.
    if (frames.empty() || !frames.front().bitmap)
        return nullptr;
    auto image = std::make_shared<Image>();
    image->m_frames = std::move(frames);
    image->m_scale = scale > 0 ? scale : 1;
    const Bitmap& first = *image->m_frames.front().bitmap;
    // Pixels over scale: 120 pixels at scale 2 are 60 points.
    image->m_size = { first.width() / image->m_scale, first.height() / image->m_scale };
    return image;
}

std::shared_ptr<Image> Image::make(std::vector<Frame> frames, Size size)
{
    if (frames.empty() || !frames.front().bitmap || frames.front().bitmap->isEmpty() || size.width <= 0)
        return nullptr;
    // Taken before the frames are moved away in the next call.
    double scale = frames.front().bitmap->width() / size.width;
    auto image = make(std::move(frames), scale);
    // The scale comes from the width alone, so the given size replaces the derived one: 100×51
    // pixels for 50×25 points would otherwise be 25.5 high.
    image->m_size = size;
    return image;
}

std::shared_ptr<Image> Image::load(const std::filesystem::path& path)
{
    return load(path, std::numeric_limits<std::uint64_t>::max(), nullptr);
}

std::shared_ptr<Image> Image::load(const std::filesystem::path& path, std::uint64_t maxBytes, LoadFailure* failure)
{
    auto fail = [failure](LoadFailure why) -> std::shared_ptr<Image> {
        if (failure)
            *failure = why;
        return nullptr;
    };
    // A device or a pipe is not even opened; what was opened is checked again.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return fail(LoadFailure::Unreadable);
    if (!S_ISREG(info.st_mode))
        return fail(LoadFailure::NotAFile);
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the file's place since the check,
    // and O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fail(LoadFailure::Unreadable);
    std::vector<uint8_t> bytes;
    LoadFailure why = LoadFailure::None;
    if (::fstat(fd, &info) != 0)
        why = LoadFailure::Unreadable;
    else if (!S_ISREG(info.st_mode))
        why = LoadFailure::NotAFile;
    else if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        why = LoadFailure::TooLarge;
    else {
        // One byte past the limit tells a file that grew since.
        const std::uint64_t wanted = std::min<std::uint64_t>(maxBytes, std::uint64_t(info.st_size)) + 1;
        bytes.resize(std::size_t(wanted));
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A read may return fewer bytes than asked or be interrupted by a signal, so the loop
            // goes on until the buffer is full, the file ends or an error comes.
            ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                why = count < 0 ? LoadFailure::Unreadable : why;
                break;
            }
            done += std::size_t(count);
        }
        // The buffer was one byte larger than the size found, so a 400-byte file read to its end
        // is trimmed from 401 to 400.
        bytes.resize(done);
        if (why == LoadFailure::None && done > maxBytes)
            why = LoadFailure::TooLarge;
    }
    ::close(fd);
    if (why != LoadFailure::None)
        return fail(why);
    auto image = ImageDecoder::decode(bytes, scaleFromName(path.stem().string()));
    if (!image)
        return fail(LoadFailure::NotAPicture);
    if (failure)
        *failure = LoadFailure::None;
    return image;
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
    // Uses the stride, so row padding counts too; a bitmap shared by several frames is counted
    // once for each.
    for (auto& frame : m_frames)
        bytes += frame.bitmap ? static_cast<size_t>(frame.bitmap->stride()) * frame.bitmap->height() : 0;
    return bytes;
}

}
