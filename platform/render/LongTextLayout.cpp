/*
 * Cuts a text at newlines and then into pieces small enough to lay out one at a time. One walk
 * does the work: it tracks a byte position and a running top, sizes each piece by trial layouts
 * and hands it to a callback. Measuring, listing and drawing are callbacks over that walk, and a
 * listed piece can later be laid out again or used as the point to resume from.
 */
#include "platform/render/LongTextLayout.h"

#include "platform/render/FontTable.h"
#include "platform/render/TextBreaks.h"
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Gfx {

// Doubles the prefix from 256 units until its measured width reaches `width`, it covers the first
// paragraph, or it was cut at 4096 units. A text that is not long comes back whole, newlines
// included.
std::string_view LongTextLayout::oneLineStart(std::string_view text, const Font& font, double width)
{
    if (!isLong(text))
        return text;
    std::string_view line = text.substr(0, text.find('\n'));
    for (std::size_t units = pieceUnits;; units *= 2) {
        std::string_view start = line.substr(0, TextBreaks::drawnPrefix(line, units));
        if (start.size() == line.size() || units >= maxPieceUnits)
            return start;
        if (TextLayout::measure(std::string(start), font, { 0, 0 }, 0, 0, LineBreakMode::Clip).width >= width)
            return start;
    }
}

LongTextLayout::LongTextLayout(std::string_view text, const Font& font, TextAlignment alignment, double width)
    : m_text(text)
    , m_font(font)
    , m_alignment(alignment)
    , m_width(width)
{
}

// Trial layouts and layOut both come through here, so a piece laid out again gets the font, width
// and wrapping it was measured with.
void LongTextLayout::configure(TextLayout& layout, std::string_view piece) const
{
    layout.setFont(m_font);
    layout.setAlignment(m_alignment);
    layout.setLineBreakMode(LineBreakMode::WordWrap);
    layout.setMaxSize({ m_width, 0 });
    layout.setText(std::string(piece));
}

void LongTextLayout::layOut(TextLayout& layout, const Piece& piece) const { configure(layout, m_text.substr(piece.start, piece.length)); }

void LongTextLayout::forEachPiece(const Piece& from, double bottom, bool layouts, const std::function<bool(TextLayout* layout, const Piece& piece)>& visit) const
{
    const double emptyLine = FontTable::metricsFor(m_font).lineHeight();
    double top = from.top;
    std::size_t position = from.start;
    // One layout for every piece: pango's own is made once.
    TextLayout layout;
    while (top < bottom) {
        // With no newline left, find gives npos and the minimum makes the text's end the
        // paragraph's end. "a\n" gives a piece at 0 and then an empty one at 2, so a trailing
        // newline adds a line.
        std::size_t end = std::min(m_text.find('\n', position), m_text.size());
        if (position == end) {
            if (!visit(nullptr, { position, 0, top, emptyLine }))
                return;
            top += emptyLine;
        }
        // A piece starts as large as the paragraph's last one had to be.
        std::size_t units = pieceUnits;
        while (position < end && top < bottom) {
            std::string_view rest = m_text.substr(position, end - position);
            std::size_t taken = 0;
            for (;; units *= 2) {
                taken = TextBreaks::drawnPrefix(rest, units);
                configure(layout, rest.substr(0, taken));
                // A second line is enough to stop at: the lines before the last are then complete
                // and can be kept.
                if (taken == rest.size() || layout.lineCount() >= 2 || units >= maxPieceUnits)
                    break;
            }
            std::size_t laidOut = taken;
            double height = 0;
            if (taken < rest.size() && layout.lineCount() >= 2) {
                // The last line goes on with the text after the piece: the next piece lays it out.
                taken = laidOut = layout.lineStart(layout.lineCount() - 1);
                if (layouts) {
                    // The visitor gets this layout, so it must hold the kept lines only. Without
                    // layouts the trial's own line heights do, and the second layout is spared.
                    configure(layout, rest.substr(0, taken));
                    height = layout.measure().height;
                } else {
                    height = layout.linesHeight(layout.lineCount() - 1);
                }
            } else {
                // One line at the largest piece: a cluster that long stays on its line, drawn
                // as far as the piece goes.
                if (taken < rest.size())
                    taken = TextBreaks::clusterEnd(rest, taken);
                // `laidOut` can be shorter than `taken` here: the piece reports the bytes laid
                // out, while the position moves past the rest of the cut cluster.
                height = layout.measure().height;
            }
            if (!visit(layouts ? &layout : nullptr, { position, laidOut, top, height }))
                return;
            top += height;
            position += taken;
        }
        if (end == m_text.size())
            return;
        position = end + 1;
    }
}

double LongTextLayout::height() const
{
    double height = 0;
    forEachPiece({}, std::numeric_limits<double>::infinity(), false, [&](TextLayout*, const Piece& piece) {
        height = piece.top + piece.height;
        return true;
    });
    return height;
}

std::vector<LongTextLayout::Piece> LongTextLayout::pieces() const
{
    return piecesFrom({}, [](const Piece&) { return true; });
}

std::vector<LongTextLayout::Piece> LongTextLayout::piecesFrom(const Piece& from, const std::function<bool(const Piece&)>& more) const
{
    std::vector<Piece> found;
    forEachPiece(from, std::numeric_limits<double>::infinity(), false, [&](TextLayout*, const Piece& piece) {
        if (!more(piece))
            return false;
        found.push_back(piece);
        return true;
    });
    return found;
}

void LongTextLayout::draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const
{
    // The walk starts at the beginning because a top is known only by summing the heights before
    // it; pieces above the band are laid out but not drawn.
    forEachPiece({}, bottom, true, [&](TextLayout* layout, const Piece& piece) {
        if (layout && piece.top + piece.height > top) {
            layout->setColor(color);
            layout->draw(painter, { origin.x, origin.y + piece.top, m_width, 0 });
        }
        return true;
    });
}

}
