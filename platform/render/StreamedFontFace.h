#pragma once

#include <filesystem>

namespace Gfx {

// A face of a font file that FreeType reads through a small buffer instead of mapping the
// whole file: of a large collection, only what the glyphs drawn need is read, where a
// mapping holds every page around them. One face per file and index for the process, opened
// on first use and kept (the renderer keeps using it); main thread only, the renderer locks
// the face while it reads glyphs.
class StreamedFontFace {
public:
    // The FT_Face, or null when the file cannot be read as a face.
    static void* face(const std::filesystem::path& file, int index);
};

}
