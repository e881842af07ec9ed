#pragma once

#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/TextStyle.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Gfx {

class Painter;

// A plain text wrapped to a width (a text view's), in chunks: pieces of LongTextLayout laid out,
// and runs of text not laid out yet whose height is estimated from what was. What is drawn, and
// the editing geometry, lay out the runs they touch first, each from a line start: a run's start
// (where the lines before it end), or a paragraph's start or a space near the place asked for,
// where its lines begin then. So the cost of a change or a frame follows what it shows, not the
// text's length. Indexes are UTF-16 units of the whole text; points are in the text's own
// coordinates (its first line's top left at 0, 0).
class TextChunks {
public:
    TextChunks(std::string text, const Font& font, TextAlignment alignment, double width);

    // Whether these chunks are those of that text, font, alignment and width.
    bool isFor(const std::string& text, const Font& font, TextAlignment alignment, double width) const;
    // Whether they are laid out in that font, alignment and width, whatever the text.
    bool isLaidOutAs(const Font& font, TextAlignment alignment, double width) const;
    // Another text in the same font and width: the chunks before the change are kept, the text
    // from the one before it is laid out until its pieces meet the old ones again (a person's
    // typing changes a line or two), for a bounded length; what a longer change leaves is a run.
    void setText(std::string text);

    // The height, runs estimated.
    double height() const;
    // Lays out the runs that meet the band [top, bottom); returns how far that made the text
    // at `top` move down (negative: up).
    double layOutBand(double top, double bottom);
    // Draws what meets the band [top, bottom) with the text's top at `origin`.
    void draw(Painter& painter, const Color& color, Point origin, double top, double bottom);
    // The caret before `index`.
    Rect caretRect(std::size_t index);
    // The rectangles of the units [from, to) within the band [top, bottom).
    std::vector<Rect> selectionRects(std::size_t from, std::size_t to, double top, double bottom);
    // The caret index nearest to `point`.
    std::size_t closestIndex(Point point);

private:
    // A piece as laid out, or a run not laid out (to the next chunk's start) and its estimate.
    struct Chunk {
        LongTextLayout::Piece piece;
        bool run { false };
    };

    LongTextLayout layout() const { return LongTextLayout(m_text, m_font, m_alignment, m_width); }
    // The pieces of the text from byte `from` (a line start) as a text that ends at `end`, while
    // `more` takes the start of each.
    std::vector<Chunk> layOutFrom(std::size_t from, std::size_t end, const std::function<bool(std::size_t start)>& more) const;
    // Lays out the run `index` about byte `target` (and a little after it).
    void layOutRun(std::size_t index, std::size_t target);
    // Makes the chunk holding byte `byte` a piece; returns its index.
    std::size_t laidOutAtByte(std::size_t byte);
    // The end of chunk `index`: the next one's start, or the text's end.
    std::size_t chunkEnd(std::size_t index) const;
    double estimatedHeight(std::size_t from, std::size_t to) const;
    // The top of the line holding byte `byte` (of a run, in proportion).
    double topOfByte(std::size_t byte);
    // The last chunk that starts at or before byte `byte`.
    std::size_t chunkAtByte(std::size_t byte) const;
    // The last chunk whose top is at or above `y`.
    std::size_t chunkAtY(double y) const;
    Rect pieceBox(std::size_t index) const;
    // The tops from chunk `from` on, and the units where each chunk starts (those before it,
    // and where it starts, unchanged).
    void restack(std::size_t from);

    std::string m_text;
    Font m_font;
    TextAlignment m_alignment;
    double m_width;
    std::vector<Chunk> m_chunks;
    // The UTF-16 index where each chunk starts, and the text's length last.
    std::vector<std::size_t> m_unitStarts;
    // What has been laid out of this text so far, for the estimates.
    double m_laidOutHeight { 0 };
    std::size_t m_laidOutBytes { 0 };
};

}
