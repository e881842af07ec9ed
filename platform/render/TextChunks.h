#pragma once

#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/TextStyle.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Gfx {

class Painter;

// A plain text wrapped to a width (a text view's), laid out whole once into the pieces of
// LongTextLayout; drawing a band of it and the editing geometry then lay out again only the
// pieces they touch. Indexes are UTF-16 units of the whole text; points are in the text's
// own coordinates (its first line's top left at 0, 0).
class TextChunks {
public:
    TextChunks(std::string text, const Font& font, TextAlignment alignment, double width);

    // Whether these pieces are those of that text, font, alignment and width.
    bool isFor(const std::string& text, const Font& font, TextAlignment alignment, double width) const;
    // Whether they are laid out in that font, alignment and width, whatever the text.
    bool isLaidOutAs(const Font& font, TextAlignment alignment, double width) const;
    // Another text in the same font and width: only the pieces from the one before the change
    // up to where the pieces meet the old ones again are laid out (a person's typing changes
    // a line or two).
    void setText(std::string text);

    double height() const;
    // Draws the pieces that meet the band [top, bottom) with the text's top at `origin`.
    void draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const;
    // The caret before `index`.
    Rect caretRect(std::size_t index) const;
    // The rectangles of the units [from, to) within the band [top, bottom).
    std::vector<Rect> selectionRects(std::size_t from, std::size_t to, double top, double bottom) const;
    // The caret index nearest to `point`.
    std::size_t closestIndex(Point point) const;

private:
    LongTextLayout layout() const { return LongTextLayout(m_text, m_font, m_alignment, m_width); }
    // The last piece that starts at or before byte `byte`.
    std::size_t pieceAtByte(std::size_t byte) const;
    // The last piece whose top is at or above `y`.
    std::size_t pieceAtY(double y) const;
    Rect pieceBox(std::size_t index) const;
    void countUnits();

    std::string m_text;
    Font m_font;
    TextAlignment m_alignment;
    double m_width;
    std::vector<LongTextLayout::Piece> m_pieces;
    // The UTF-16 index where each piece starts, and the text's length last.
    std::vector<std::size_t> m_unitStarts;
};

}
