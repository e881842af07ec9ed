#include "platform/render/LongTextLayout.h"

#include "platform/render/FontTable.h"
#include "platform/render/TextBreaks.h"
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Gfx {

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

void LongTextLayout::configure(TextLayout& layout, std::string_view piece) const
{
    layout.setFont(m_font);
    layout.setAlignment(m_alignment);
    layout.setLineBreakMode(LineBreakMode::WordWrap);
    layout.setMaxSize({ m_width, 0 });
    layout.setText(std::string(piece));
}

void LongTextLayout::layOut(TextLayout& layout, const Piece& piece) const { configure(layout, m_text.substr(piece.start, piece.length)); }

void LongTextLayout::forEachPiece(double bottom, const std::function<void(TextLayout* layout, const Piece& piece)>& visit) const
{
    const double emptyLine = FontTable::metricsFor(m_font).lineHeight();
    double top = 0;
    std::size_t position = 0;
    while (top < bottom) {
        std::size_t end = std::min(m_text.find('\n', position), m_text.size());
        if (position == end) {
            visit(nullptr, { position, 0, top, emptyLine });
            top += emptyLine;
        }
        // A piece starts as large as the paragraph's last one had to be.
        std::size_t units = pieceUnits;
        while (position < end && top < bottom) {
            std::string_view rest = m_text.substr(position, end - position);
            TextLayout layout;
            std::size_t taken = 0;
            for (;; units *= 2) {
                taken = TextBreaks::drawnPrefix(rest, units);
                configure(layout, rest.substr(0, taken));
                if (taken == rest.size() || layout.lineCount() >= 2 || units >= maxPieceUnits)
                    break;
            }
            std::size_t laidOut = taken;
            if (taken < rest.size() && layout.lineCount() >= 2) {
                // The last line goes on with the text after the piece: the next piece lays it out.
                taken = laidOut = layout.lineStart(layout.lineCount() - 1);
                configure(layout, rest.substr(0, taken));
            } else if (taken < rest.size()) {
                // One line at the largest piece: a cluster that long stays on its line, drawn
                // as far as the piece goes.
                taken = TextBreaks::clusterEnd(rest, taken);
            }
            double height = layout.measure().height;
            visit(&layout, { position, laidOut, top, height });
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
    forEachPiece(std::numeric_limits<double>::infinity(), [&](TextLayout*, const Piece& piece) { height = piece.top + piece.height; });
    return height;
}

std::vector<LongTextLayout::Piece> LongTextLayout::pieces() const
{
    std::vector<Piece> all;
    forEachPiece(std::numeric_limits<double>::infinity(), [&](TextLayout*, const Piece& piece) { all.push_back(piece); });
    return all;
}

void LongTextLayout::draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const
{
    forEachPiece(bottom, [&](TextLayout* layout, const Piece& piece) {
        if (layout && piece.top + piece.height > top) {
            layout->setColor(color);
            layout->draw(painter, { origin.x, origin.y + piece.top, m_width, 0 });
        }
    });
}

}
