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
    // As writePNG, behind the main thread: encoded and written on the work queue after this
    // turn (Fnd::WriteBehind; at the latest when the Environment ends). Until its file is
    // written, readImage(name) gives this picture. False for a refused name.
    static bool writePNGBehind(const std::string& name, std::shared_ptr<Image> image);
};

}
