#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Gfx {
class Image;
}

namespace UI {

// Pictures for views: named images of the bundle's images folder and decoded bytes.
class Image {
public:
    // The bundle's picture of that name: "name", "name.png" and the "@3x"/"@2x" variants (and
    // .jpg, .webp, .gif), best scale first. Decoded pictures live in DecodedImageCache: the same
    // object while anyone holds it, else decoded again once the budget let it go. Null (and a
    // log line) when none exists.
    static std::shared_ptr<const Gfx::Image> named(std::string_view name);
    // Whether a picture of that name exists in the bundle.
    static bool exists(std::string_view name);
    // The folder named images are read from.
    static std::filesystem::path imagesFolder();
};

}
