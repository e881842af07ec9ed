#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Gfx {

struct Font;

// The private font configuration: a fontconfig set holding only the pinned faces,
// so no font or alias of the host takes part, and the pango font map and context over
// it (hint metrics off, hint style none, no glyph-position rounding, antialiasing on).
// Setting it up opens no font file: what fontconfig reads of each face (its names, style and
// character coverage) comes from a cache file, kept by file path, size and modification time;
// only a face missing there is read, and the cache written again. Pango opens each face when
// text first needs it. Not thread-safe: used from the main thread (the shared instance may be
// made on another thread first, and is handed over whole: makeSharedAhead).
class FontConfig {
public:
    // How a changed cache is written: at once, or behind the main thread by the current
    // Environment's WriteBehind (a first start's frame does not wait for it).
    enum class CacheWrite { Now, Behind };

    // `cacheFile` empty: no cache, every face is read.
    explicit FontConfig(const std::filesystem::path& cacheFile = {}, CacheWrite write = CacheWrite::Now);
    ~FontConfig();
    FontConfig(const FontConfig&) = delete;
    FontConfig& operator=(const FontConfig&) = delete;

    // The process-wide instance, made on first use, with its cache in the current
    // Environment's data folder (Caches/fonts) when there is one, written behind.
    static FontConfig& shared();
    // Runs `then` on the main loop once the shared instance is made, making it over the turns
    // before (setUpStep, one a turn): a first start's reading of the faces holds up no turn
    // long; while a thread makes it (makeSharedAhead), once the thread hands it back
    // (whenReady). Main thread.
    static void whenSetUp(std::function<void()> then);
    // One step of the shared instance's set-up: reading its cache, reading one face missing
    // there, or, when nothing is left, making the instance. False once it is made.
    static bool setUpStep();
    // One step of warming the shared instance's CJK faces, so that the first Chinese text a
    // screen lays out does not make pango's first fontset and HarfBuzz's face in its own turn:
    // a set-up step while the instance is not made, then a short Chinese text shaped in the
    // regular face, then in the bold one, then in each font ahead (fontsAhead) not laid out
    // yet, one a step. False once nothing is left. Main thread.
    static bool warmUpStep();
    // Makes the shared instance, warms its CJK faces and then the fonts ahead on a thread of
    // its own, started now; the main thread takes it whole at its first use (shared(), a set-up
    // or warm-up step), waiting for the thread to finish the faces or the font it is warming:
    // the fonts left are warmed by the warm-up steps. Does nothing once the set-up began. Main
    // thread.
    static void makeSharedAhead();
    // Runs `then` once the main thread can take the shared instance without waiting: at once
    // when no thread is making it or the thread is done; else the thread is stopped after the
    // font it is warming, and `then` runs on a later turn of the main loop, after the thread
    // ended (the loop is busy till then). Main thread.
    static void whenReady(std::function<void()> then);
    // Whether the main thread can take the shared instance without waiting for a thread.
    static bool isReady();
    // Whether a thread began making the shared instance (makeSharedAhead).
    static bool isMadeAhead();
    // When blocks wait for the thread making the shared instance (whenReady), waits until it
    // ended and queued them on the main loop, and returns true; else false at once. For a
    // loop run that ends when it first goes idle: waiting for the thread is not idle. Main
    // thread.
    static bool waitForHandback();
    // Waits until the thread making the shared instance ahead has warmed every font ahead,
    // without stopping it: for tests that check the instance the whole thread made.
    static void letAheadFinish();
    // The fonts the shared instance warms ahead of the screens (each a fontset pango sorts on a
    // thread of its own, which a first text in that font would wait for): those the screens laid
    // out first in earlier starts, as the instance records them in <data folder>/Caches/fonts-used,
    // or on a first start, with no record yet, those of the first screens. Read when the shared
    // instance is made.
    std::vector<Font> fontsAhead() const;
    // Whether text was laid out in the font ahead with this instance (its fontset is made).
    bool isWarm(const Font& font) const;
    // Called before text is laid out in `font`. The shared instance records the first fonts
    // laid out in it (those not warmed), written behind, for the next start's fonts ahead.
    void noteLaidOut(const Font& font);
    // A pinned face: its file, its index in the file (a collection holds several) and its family.
    struct Face {
        std::filesystem::path file;
        int index { 0 };
        const char* family { "" };
    };
    // The faces the screens use: the simplified-Chinese face of each CJK collection and the
    // Liberation faces. Only these are read, not every face of the collections.
    static const std::vector<Face>& faces();

    // False when a pinned file is missing (text then falls back to what could be loaded).
    bool isComplete() const;
    // How many faces the set-up read from their files (not from the cache).
    int facesRead() const;
    // The family name of the face that would draw the font (checks the table's result).
    std::string resolvedFamily(const Font& font);

    // Before laying out `text` in `font`: when the text may be drawn in a CJK face (the font
    // stands for one, or the text is not all ASCII and may fall back to one), that face of
    // the font's weight is read through a stream from now on (StreamedFontFace) instead of
    // being mapped; it is opened only when text first needs it.
    void prepareFor(const Font& font, std::string_view text);

    // Starts opening the CJK faces (StreamedFontFace::openAhead) on threads of their own: the
    // first Chinese text then finds them open instead of waiting for FreeType to read them.
    // Any thread; before or after the configuration is made.
    static void openFacesAhead();

    // For the render library's own code: PangoFontMap* and PangoContext*.
    void* context() const;
    // A new PangoFontDescription* for the font (the caller frees it).
    void* newDescription(const Font& font) const;

    // The cache of the faces' patterns: its entries by key, and whether they changed since it
    // was read (defined and used in FontConfig.cpp).
    struct Cache;

private:
    // With its cache already read (and lines read ahead added to it).
    FontConfig(const std::filesystem::path& cacheFile, CacheWrite write, Cache cache);
    // Makes this the shared instance's: reads the record of the fonts laid out first, which
    // gives the fonts ahead, and keeps recording into it.
    void takeRecord(const std::filesystem::path& recordFile);
    // Lays a short text out in the font, not recorded as a screen's.
    void warmLayOut(const Font& font, const char* text);
    // Shapes a short Chinese text in the CJK face of one weight: pango's first fontset of it and
    // HarfBuzz's face are made.
    void warmCjk(bool bold);
    // Lays a short text out in the next font ahead not laid out yet; false when none is left.
    bool warmNextAhead();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
