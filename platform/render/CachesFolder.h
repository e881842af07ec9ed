#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Gfx {

class Image;

// Pictures kept in the client's Caches folder (<data folder>/Caches, owner-only), one file per
// name: read, written as PNG atomically (a file is never half written), and read back.
class CachesFolder {
public:
    CachesFolder() = delete;

    // The folder of the current environment, made when missing.
    static std::filesystem::path path();
    // The picture of the file `name`; null when there is none or it does not decode.
    static std::shared_ptr<Image> readImage(const std::string& name);
    // Writes the picture's first frame as PNG under `name` (at the picture's scale); false on
    // failure. A name holding a "/" or naming "." or ".." is refused.
    static bool writePNG(const std::string& name, const Image& image);
};

}
