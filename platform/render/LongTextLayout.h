#pragma once

#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace Gfx {

class Painter;
class TextLayout;

// Long plain texts of text fields and text views, laid out in proportion to what is shown
// rather than to the whole text. A wrapped text is laid out paragraph by paragraph; a
// paragraph longer than a piece is laid out a piece of whole clusters at a time, each piece
// keeping the lines before its last (which the next piece lays out again with what follows),
// so lines break where the whole text's layout breaks them. A piece that still makes one
// line at maxPieceUnits is kept as that line (the rest of a cluster it cuts is left out): the
// shaping of one line stays bounded. (Justified alignment would leave a piece's last line
// unstretched; text views do not justify.)
class LongTextLayout {
public:
    // Texts up to this many bytes are laid out whole, as before.
    static constexpr std::size_t longTextBytes = 1024;
    static constexpr std::size_t pieceUnits = 256;
    static constexpr std::size_t maxPieceUnits = 4096;

    static bool isLong(std::string_view text) { return text.size() > longTextBytes; }

    // The start of `text` that covers `width` on one clipped line of `font` (its first
    // paragraph, at most maxPieceUnits): what such a line shows of it.
    static std::string_view oneLineStart(std::string_view text, const Font& font, double width);

    // `text` is not copied: it must outlive the layout.
    LongTextLayout(std::string_view text, const Font& font, TextAlignment alignment, double width);

    // A piece as laid out: the bytes [start, start + length) of the text (a cluster cut at the
    // largest piece leaves its rest out), its top and height; an empty paragraph has length 0.
    struct Piece {
        std::size_t start { 0 };
        std::size_t length { 0 };
        double top { 0 };
        double height { 0 };
    };

    // The height of every line (lays out the whole text).
    double height() const;
    // Every piece, in order (lays out the whole text).
    std::vector<Piece> pieces() const;
    // The pieces from `from` on (the start of a piece: of a paragraph or a line, and its top),
    // in order, until `more` returns false for one (which is not kept).
    std::vector<Piece> piecesFrom(const Piece& from, const std::function<bool(const Piece&)>& more) const;
    // Lays a non-empty piece out again into `layout`, as it was laid out.
    void layOut(TextLayout& layout, const Piece& piece) const;
    // Draws, with the text's top at `origin`, the pieces that meet the band [top, bottom)
    // of the text's own height, laying out nothing below it.
    void draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const;

private:
    // Calls `visit` with each piece from `from` on, in order, while it returns true and up to
    // the first piece whose top is at or below `bottom`; an empty paragraph is a null layout one
    // line high. Without `layouts` the visit gets no layout (the last line of a piece is then
    // laid out only with the next piece).
    void forEachPiece(const Piece& from, double bottom, bool layouts, const std::function<bool(TextLayout* layout, const Piece& piece)>& visit) const;
    void configure(TextLayout& layout, std::string_view piece) const;

    std::string_view m_text;
    Font m_font;
    TextAlignment m_alignment;
    double m_width;
};

}
