#include "platform/render/TextChunks.h"

#include "platform/foundation/Text16.h"
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace Gfx {

TextChunks::TextChunks(std::string text, const Font& font, TextAlignment alignment, double width)
    : m_text(std::move(text))
    , m_font(font)
    , m_alignment(alignment)
    , m_width(std::max(1.0, width))
{
    m_pieces = layout().pieces();
    countUnits();
}

void TextChunks::countUnits()
{
    m_unitStarts.clear();
    std::size_t units = 0;
    std::size_t byte = 0;
    for (auto& piece : m_pieces) {
        units += Fnd::Text16::length(std::string_view(m_text).substr(byte, piece.start - byte));
        byte = piece.start;
        m_unitStarts.push_back(units);
    }
    // The text's end, after the last piece.
    m_unitStarts.push_back(units + Fnd::Text16::length(std::string_view(m_text).substr(byte)));
}

bool TextChunks::isLaidOutAs(const Font& font, TextAlignment alignment, double width) const
{
    return m_width == std::max(1.0, width) && m_alignment == alignment && m_font == font;
}

bool TextChunks::isFor(const std::string& text, const Font& font, TextAlignment alignment, double width) const
{
    return isLaidOutAs(font, alignment, width) && m_text == text;
}

void TextChunks::setText(std::string text)
{
    // The bytes before and after the change, the same in both texts.
    const std::size_t shorter = std::min(m_text.size(), text.size());
    std::size_t prefix = 0;
    while (prefix < shorter && m_text[prefix] == text[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && m_text[m_text.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const std::size_t oldChangeEnd = m_text.size() - suffix;
    const std::size_t newChangeEnd = text.size() - suffix;

    // From the piece before the one the change begins in: a change can move the break before it.
    std::size_t first = pieceAtByte(prefix);
    if (first > 0)
        --first;
    const LongTextLayout::Piece from = m_pieces[first];
    std::vector<LongTextLayout::Piece> kept(m_pieces.begin(), m_pieces.begin() + static_cast<std::ptrdiff_t>(first));
    std::vector<LongTextLayout::Piece> old = std::move(m_pieces);
    m_text = std::move(text);
    // Past the change, a piece that starts where an old one started (moved by the change) begins
    // the same lines: the old pieces from there on are kept, moved.
    std::size_t rejoined = old.size();
    double moved = 0;
    auto fresh = layout().piecesFrom(from, [&](const LongTextLayout::Piece& piece) {
        if (piece.start < newChangeEnd || piece.start == from.start)
            return true;
        std::size_t oldStart = piece.start - newChangeEnd + oldChangeEnd;
        auto match = std::lower_bound(old.begin() + static_cast<std::ptrdiff_t>(first), old.end(), oldStart,
            [](const LongTextLayout::Piece& candidate, std::size_t value) { return candidate.start < value; });
        if (match == old.end() || match->start != oldStart || (match->length == 0) != (piece.length == 0))
            return true;
        rejoined = static_cast<std::size_t>(match - old.begin());
        moved = piece.top - match->top;
        return false;
    });
    kept.insert(kept.end(), fresh.begin(), fresh.end());
    for (std::size_t i = rejoined; i < old.size(); ++i) {
        LongTextLayout::Piece piece = old[i];
        piece.start = piece.start - oldChangeEnd + newChangeEnd;
        piece.top += moved;
        kept.push_back(piece);
    }
    m_pieces = std::move(kept);
    countUnits();
}

double TextChunks::height() const { return m_pieces.empty() ? 0 : m_pieces.back().top + m_pieces.back().height; }

std::size_t TextChunks::pieceAtByte(std::size_t byte) const
{
    auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), byte,
        [](std::size_t value, const LongTextLayout::Piece& piece) { return value < piece.start; });
    return after == m_pieces.begin() ? 0 : static_cast<std::size_t>(after - m_pieces.begin()) - 1;
}

std::size_t TextChunks::pieceAtY(double y) const
{
    auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), y,
        [](double value, const LongTextLayout::Piece& piece) { return value < piece.top; });
    return after == m_pieces.begin() ? 0 : static_cast<std::size_t>(after - m_pieces.begin()) - 1;
}

Rect TextChunks::pieceBox(std::size_t index) const { return { 0, m_pieces[index].top, m_width, 0 }; }

void TextChunks::draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const
{
    if (m_pieces.empty())
        return;
    for (std::size_t i = pieceAtY(top); i < m_pieces.size() && m_pieces[i].top < bottom; ++i) {
        const auto& piece = m_pieces[i];
        if (piece.length == 0 || piece.top + piece.height <= top)
            continue;
        TextLayout pieceLayout;
        layout().layOut(pieceLayout, piece);
        pieceLayout.setColor(color);
        pieceLayout.draw(painter, { origin.x, origin.y + piece.top, m_width, 0 });
    }
}

Rect TextChunks::caretRect(std::size_t index) const
{
    if (m_pieces.empty())
        return {};
    std::size_t byte = Fnd::Text16::utf8Offset(m_text, std::min(index, Fnd::Text16::length(m_text)));
    std::size_t i = pieceAtByte(byte);
    const auto& piece = m_pieces[i];
    if (piece.length == 0)
        return { 0, piece.top, 0, piece.height };
    TextLayout pieceLayout;
    layout().layOut(pieceLayout, piece);
    return pieceLayout.caretRect(index - std::min(index, m_unitStarts[i]), pieceBox(i));
}

std::vector<Rect> TextChunks::selectionRects(std::size_t from, std::size_t to, double top, double bottom) const
{
    std::vector<Rect> rects;
    if (m_pieces.empty() || to <= from)
        return rects;
    for (std::size_t i = pieceAtY(top); i < m_pieces.size() && m_pieces[i].top < bottom; ++i) {
        const auto& piece = m_pieces[i];
        std::size_t start = m_unitStarts[i];
        std::size_t next = m_unitStarts[i + 1];
        if (piece.length == 0 || to <= start || from >= next)
            continue;
        TextLayout pieceLayout;
        layout().layOut(pieceLayout, piece);
        auto lines = pieceLayout.selectionRects(std::max(from, start) - start, std::min(to, next) - start, pieceBox(i));
        for (auto& line : lines) {
            if (line.maxY() > top && line.y() < bottom)
                rects.push_back(line);
        }
    }
    return rects;
}

std::size_t TextChunks::closestIndex(Point point) const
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
