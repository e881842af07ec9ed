#include "platform/render/CachesFolder.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/ImageEncoder.h"

#include <span>
#include <system_error>

namespace Gfx {

namespace {

bool cachesNameUsable(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

}

std::filesystem::path CachesFolder::path()
{
    auto folder = Fnd::Environment::current().dataDir() / "Caches";
    std::error_code error;
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return folder;
}

std::shared_ptr<Image> CachesFolder::readImage(const std::string& name)
{
    if (!cachesNameUsable(name))
        return nullptr;
    auto bytes = Fnd::AtomicFile::read(path() / name);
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
    if (png.empty())
        return false;
    return Fnd::AtomicFile::write(path() / name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}
