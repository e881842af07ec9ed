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

void LongTextLayout::forEachPiece(double bottom, const std::function<void(TextLayout* piece, double top, double height)>& visit) const
{
    const double emptyLine = FontTable::metricsFor(m_font).lineHeight();
    auto layOut = [&](TextLayout& layout, std::string_view piece) {
        layout.setFont(m_font);
        layout.setAlignment(m_alignment);
        layout.setLineBreakMode(LineBreakMode::WordWrap);
        layout.setMaxSize({ m_width, 0 });
        layout.setText(std::string(piece));
    };
    double top = 0;
    std::size_t position = 0;
    while (top < bottom) {
        std::size_t end = std::min(m_text.find('\n', position), m_text.size());
        if (position == end) {
            visit(nullptr, top, emptyLine);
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
                layOut(layout, rest.substr(0, taken));
                if (taken == rest.size() || layout.lineCount() >= 2 || units >= maxPieceUnits)
                    break;
            }
            if (taken < rest.size() && layout.lineCount() >= 2) {
                // The last line goes on with the text after the piece: the next piece lays it out.
                taken = layout.lineStart(layout.lineCount() - 1);
                layOut(layout, rest.substr(0, taken));
            } else if (taken < rest.size()) {
                // One line at the largest piece: a cluster that long stays on its line, drawn
                // as far as the piece goes.
                taken = TextBreaks::clusterEnd(rest, taken);
            }
            double height = layout.measure().height;
            visit(&layout, top, height);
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
    forEachPiece(std::numeric_limits<double>::infinity(), [&](TextLayout*, double top, double pieceHeight) { height = top + pieceHeight; });
    return height;
}

void LongTextLayout::draw(Painter& painter, const Color& color, Point origin, double top, double bottom) const
{
    forEachPiece(bottom, [&](TextLayout* piece, double pieceTop, double height) {
        if (piece && pieceTop + height > top) {
            piece->setColor(color);
            piece->draw(painter, { origin.x, origin.y + pieceTop, m_width, 0 });
        }
    });
}

}
