/*
 * Finds bundled pictures by name and hands out decoded ones. A lookup in named tries
 * DecodedImageCache first, and only on a miss searches the images folder, decodes the file and
 * keeps the result for the next caller. Without a current Environment named gives null, though
 * exists still searches the relative "images" folder.
 */
#include "platform/ui/Image.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"
#include "platform/ui/DecodedImageCache.h"

namespace UI {

namespace {

// The decoded pictures' key of a bundled name.
std::string namedImageKey(std::string_view name) { return "bundle:" + std::string(name); }

std::filesystem::path findNamedImageFile(std::string_view name)
{
    auto folder = Image::imagesFolder();
    std::filesystem::path given(name);
    std::string stem = given.stem().string();
    std::string extension = given.extension().string();
    static const char* const extensions[] = { ".png", ".jpg", ".jpeg", ".webp", ".gif" };
    static const char* const scales[] = { "@3x", "@2x", "" };
    std::error_code error;
    if (!extension.empty()) {
        for (auto* scale : scales) {
            auto candidate = folder / given.parent_path() / (stem + scale + extension);
            if (std::filesystem::is_regular_file(candidate, error))
                return candidate;
        }
    }
    for (auto* ext : extensions) {
        for (auto* scale : scales) {
            auto candidate = folder / (std::string(name) + scale + ext);
            if (std::filesystem::is_regular_file(candidate, error))
                return candidate;
        }
    }
    return {};
}

}

std::filesystem::path Image::imagesFolder()
{
    auto* environment = Fnd::Environment::currentOrNull();
    return environment ? environment->resourceDir() / "images" : std::filesystem::path("images");
}

bool Image::exists(std::string_view name) { return !name.empty() && !findNamedImageFile(name).empty(); }

std::shared_ptr<const Gfx::Image> Image::named(std::string_view name)
{
    if (name.empty())
        return nullptr;
    auto* environment = Fnd::Environment::currentOrNull();
    if (!environment)
        return nullptr;
    auto& cache = environment->get<DecodedImageCache>();
    auto key = namedImageKey(name);
    if (auto image = cache.find(key))
        return image;
    auto path = findNamedImageFile(name);
    std::shared_ptr<const Gfx::Image> image = path.empty() ? nullptr : Gfx::Image::load(path);
    // A failure is not remembered: each call for a missing name searches the folder and logs
    // again.
    if (!image) {
        Fnd::log("Image: no picture named " + std::string(name));
        return nullptr;
    }
    cache.keep(key, image);
    return image;
}

}
