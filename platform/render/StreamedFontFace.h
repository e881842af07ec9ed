#pragma once

#include <filesystem>

namespace Gfx {

// A face of a font file that FreeType reads through a small buffer instead of mapping the
// whole file: of a large collection, only what the glyphs drawn need is read, where a
// mapping holds every page around them. One face per file and index for the process, opened
// on first use and kept (the renderer keeps using it); the renderer locks the face while it
// reads glyphs, so the face itself is the main thread's.
class StreamedFontFace {
public:
    // The FT_Face, or null when the file cannot be read as a face. A face being opened ahead
    // is waited for.
    static void* face(const std::filesystem::path& file, int index);
    // Starts opening the face on a thread of its own (a large CID face takes tens of ms), so
    // that face() later finds it open; nothing when it is open or being opened. Any thread.
    static void openAhead(const std::filesystem::path& file, int index);
    // Whether the face is open or being opened. Any thread.
    static bool isKnown(const std::filesystem::path& file, int index);
};

}
