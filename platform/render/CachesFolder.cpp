/*
 * Reads and writes pictures as files in the caches folder, at once or behind the main thread. A
 * write behind registers its picture in a process-wide map for as long as the write's contents
 * function lives, and readImage() looks there before the disk. Names are checked before a path is
 * built from them, so each stays a single file directly in the folder.
 */
#include "platform/render/CachesFolder.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WriteBehind.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/ImageEncoder.h"

#include <map>
#include <mutex>
#include <span>
#include <system_error>

namespace Gfx {

namespace {

bool cachesNameUsable(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

// The pictures of the writes still pending, by file.
struct PendingPictures {
    std::mutex mutex;
    std::map<std::filesystem::path, std::shared_ptr<Image>> pictures;
};

PendingPictures& pendingPictures()
{
    static auto* pending = new PendingPictures; // outlives every Environment's last flush
    return *pending;
}

std::shared_ptr<Image> pendingPicture(const std::filesystem::path& file)
{
    auto& pending = pendingPictures();
    std::lock_guard lock(pending.mutex);
    auto found = pending.pictures.find(file);
    return found == pending.pictures.end() ? nullptr : found->second;
}

// Held by a write's contents: the picture is pending from then until the write is done (its
// file is in place) or a newer write of the file replaces it.
struct PendingWrite {
    std::filesystem::path file;
    std::shared_ptr<Image> image;

    PendingWrite(std::filesystem::path path, std::shared_ptr<Image> picture)
        : file(std::move(path))
        , image(std::move(picture))
    {
        auto& pending = pendingPictures();
        std::lock_guard lock(pending.mutex);
        pending.pictures.insert_or_assign(file, image);
    }
    // May run inside WriteBehind::write while that holds its mutex, since replacing a pending
    // entry destroys the old contents. Nothing here may therefore call back into WriteBehind.
    ~PendingWrite()
    {
        auto& pending = pendingPictures();
        std::lock_guard lock(pending.mutex);
        // If picture B replaced A under the same file, A's end finds B in the map and leaves it
        // there.
        if (auto found = pending.pictures.find(file); found != pending.pictures.end() && found->second == image)
            pending.pictures.erase(found);
    }
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;
};

}

std::filesystem::path CachesFolder::path()
{
    auto folder = Fnd::Environment::current().dataDir() / "Caches";
    std::error_code error;
    // True only when the folder was made by this call, so the permissions of an existing folder
    // are left as they are.
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return folder;
}

std::shared_ptr<Image> CachesFolder::readImage(const std::string& name)
{
    if (!cachesNameUsable(name))
        return nullptr;
    auto file = path() / name;
    // Looked up before the disk, whose file may be missing or older. The entry goes only after the
    // write, so a reader that no longer finds it can read the new file.
    if (auto picture = pendingPicture(file))
        return picture;
    auto bytes = Fnd::AtomicFile::read(file);
    if (!bytes)
        return nullptr;
    auto data = std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    return ImageDecoder::decode(data, Image::scaleFromName(name));
}

bool CachesFolder::writePNG(const std::string& name, const Image& image)
{
    if (!cachesNameUsable(name)) {
        Fnd::log("caches: refused file name");
        return false;
    }
    auto png = ImageEncoder::png(image.bitmap());
    // No bytes means nothing to store; a file already under this name is left as it was.
    if (png.empty())
        return false;
    return Fnd::AtomicFile::write(path() / name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

bool CachesFolder::writePNGBehind(const std::string& name, std::shared_ptr<Image> image)
{
    if (!image)
        return false;
    if (!cachesNameUsable(name)) {
        Fnd::log("caches: refused file name");
        return false;
    }
    // Shared because std::function needs a copyable callable and PendingWrite cannot be copied. A
    // failed write goes back to pending with this function, so the picture stays readable too.
    auto write = std::make_shared<PendingWrite>(path() / name, std::move(image));
    // Copied out first, because `write` is moved into the lambda within the same call that takes
    // the path.
    auto file = write->file;
    Fnd::Environment::current().get<Fnd::WriteBehind>().write(file, [write = std::move(write)] {
        auto png = ImageEncoder::png(write->image->bitmap());
        return std::string(reinterpret_cast<const char*>(png.data()), png.size());
    });
    return true;
}

}
