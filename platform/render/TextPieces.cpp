/*
 * Lays out, draws and hit-tests a long text piece by piece, so that an operation builds a
 * TextLayout just for the pieces it touches. The constructor has the text split once and stores,
 * in step with the pieces, the UTF-16 index at which each starts. Later calls find a piece by byte
 * offset or by height, lay it out afresh and shift indexes between the whole text and the piece.
 * Vertical positions are measured from the top of the whole text. The searches need pieces in
 * ascending order of start and top.
 */
#include "platform/render/TextPieces.h"

#include "platform/foundation/Text16.h"
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace Gfx {

TextPieces::TextPieces(std::string text, const Font& font, TextAlignment alignment, double width)
    : m_text(std::move(text))
    , m_font(font)
    , m_alignment(alignment)
    , m_width(std::max(1.0, width))
{
    m_pieces = layout().pieces();
    std::size_t units = 0;
    std::size_t byte = 0;
    // Counts just the bytes between neighbouring starts, so the text is scanned once. With pieces
    // at bytes 0 and 3 of "é\nb", the unit starts are 0 and 2, as "é" takes two bytes but one
    // unit.
    for (auto& piece : m_pieces) {
        units += Fnd::Text16::length(std::string_view(m_text).substr(byte, piece.start - byte));
        byte = piece.start;
        m_unitStarts.push_back(units);
    }
}

bool TextPieces::isFor(const std::string& text, const Font& font, TextAlignment alignment, double width) const
{
    // The width is clamped as in the constructor, so asking with 0 matches pieces built with 0.
    return m_width == std::max(1.0, width) && m_alignment == alignment && m_font == font && m_text == text;
}

double TextPieces::height() const { return m_pieces.empty() ? 0 : m_pieces.back().top + m_pieces.back().height; }

std::size_t TextPieces::pieceAtByte(std::size_t byte) const
{
    // Finds the first piece starting after the byte and steps back one: with starts 0, 10 and 20,
    // byte 10 gives piece 1. An empty list also gives 0, so callers check for that first.
    auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), byte,
        [](std::size_t value, const LongTextLayout::Piece& piece) { return value < piece.start; });
    return after == m_pieces.begin() ? 0 : static_cast<std::size_t>(after - m_pieces.begin()) - 1;
}

std::size_t TextPieces::pieceAtY(double y) const
{
    // A y above the first piece gives 0, and one below the last gives the last piece.
    auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), y,
        [](double value, const LongTextLayout::Piece& piece) { return value < piece.top; });
    return after == m_pieces.begin() ? 0 : static_cast<std::size_t>(after - m_pieces.begin()) - 1;
}

Rect TextPieces::pieceBox(std::size_t index) const { return { 0, m_pieces[index].top, m_width, 0 }; }

void TextPieces::draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const
{
    if (m_pieces.empty())
        return;
    for (std::size_t i = pieceAtY(top); i < m_pieces.size() && m_pieces[i].top < bottom; ++i) {
        const auto& piece = m_pieces[i];
        // The first piece found may end above the band when y falls in a gap after it.
        if (piece.length == 0 || piece.top + piece.height <= top)
            continue;
        TextLayout pieceLayout;
        layout().layOut(pieceLayout, piece);
        pieceLayout.setColor(color);
        // The band is in text coordinates; origin is added just here, for painting.
        pieceLayout.draw(painter, { origin.x, origin.y + piece.top, m_width, 0 });
    }
}

Rect TextPieces::caretRect(std::size_t index) const
{
    if (m_pieces.empty())
        return {};
    std::size_t byte = Fnd::Text16::utf8Offset(m_text, std::min(index, Fnd::Text16::length(m_text)));
    std::size_t i = pieceAtByte(byte);
    const auto& piece = m_pieces[i];
    // An empty piece has no characters to measure, so its caret comes from the piece itself.
    if (piece.length == 0)
        return { 0, piece.top, 0, piece.height };
    TextLayout pieceLayout;
    layout().layOut(pieceLayout, piece);
    // The min keeps the unsigned subtraction from wrapping below zero.
    return pieceLayout.caretRect(index - std::min(index, m_unitStarts[i]), pieceBox(i));
}

std::vector<Rect> TextPieces::selectionRects(std::size_t from, std::size_t to, double top, double bottom) const
{
    std::vector<Rect> rects;
    if (m_pieces.empty() || to <= from)
        return rects;
    for (std::size_t i = pieceAtY(top); i < m_pieces.size() && m_pieces[i].top < bottom; ++i) {
        const auto& piece = m_pieces[i];
        std::size_t start = m_unitStarts[i];
        // A piece's units run up to the next piece's start, so a line break between the two counts
        // with the first.
        std::size_t next = i + 1 < m_pieces.size() ? m_unitStarts[i + 1] : Fnd::Text16::length(m_text);
        if (piece.length == 0 || to <= start || from >= next)
            continue;
        TextLayout pieceLayout;
        layout().layOut(pieceLayout, piece);
        // Selecting 5 to 30 over a piece of units 10 to 20 asks its layout for 0 to 10.
        auto lines = pieceLayout.selectionRects(std::max(from, start) - start, std::min(to, next) - start, pieceBox(i));
        for (auto& line : lines) {
            // A tall piece may reach outside the band, so its lines are filtered one by one.
            if (line.maxY() > top && line.y() < bottom)
                rects.push_back(line);
        }
    }
    return rects;
}

std::size_t TextPieces::closestIndex(Point point) const
{
    if (m_pieces.empty())
        return 0;
    std::size_t i = pieceAtY(point.y);
    const auto& piece = m_pieces[i];
    if (piece.length == 0)
        return m_unitStarts[i];
    TextLayout pieceLayout;
    layout().layOut(pieceLayout, piece);
    return m_unitStarts[i] + pieceLayout.closestIndex(point, pieceBox(i));
}

}
