/*
 * Lays out a long text piece by piece, where it is looked at, and guesses the height of the rest.
 * The text is covered by chunks in order: a chunk is either a piece already broken into lines or a
 * run, whose height is an estimate. Asking for a byte or a band of heights makes layOutRun()
 * replace a run by pieces with smaller runs around them, after which restack() renews the tops and
 * UTF-16 starts. Pieces keep their place and size alone, so drawing and caret questions lay a
 * piece out again. Indices from before a layout are stale after it.
 */
#include "platform/render/TextChunks.h"

#include "platform/foundation/Text16.h"
#include "platform/render/FontTable.h"
#include "platform/render/TextBreaks.h"
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace Gfx {

namespace {

    // Bytes laid out about a place asked for: from up to half this before it (a paragraph's
    // start up to all of it before), to a quarter after it.
    constexpr std::size_t textChunksReach = 2048;
    // Bytes a change lays out from the piece before it while its pieces do not meet the old ones;
    // a run no longer than this is laid out whole.
    constexpr std::size_t textChunksWhole = 4096;
    // How far back from a guessed line start a space is looked for.
    constexpr std::size_t textChunksSpaceReach = 64;

}

TextChunks::TextChunks(std::string text, const Font& font, TextAlignment alignment, double width)
    : m_text(std::move(text))
    , m_font(font)
    , m_alignment(alignment)
    , m_width(std::max(1.0, width))
{
    // The whole text begins as one run, and layOutRun() then lays out its start. restack() comes
    // between them, so that the run has a unit start before it is split.
    Chunk all;
    all.run = true;
    all.piece.height = estimatedHeight(0, m_text.size());
    m_chunks.push_back(all);
    restack(0);
    layOutRun(0, 0);
}

bool TextChunks::isLaidOutAs(const Font& font, TextAlignment alignment, double width) const
{
    // The width is raised to 1 here as in the constructor; a width of 0 would otherwise never
    // equal the stored 1.
    return m_width == std::max(1.0, width) && m_alignment == alignment && m_font == font;
}

bool TextChunks::isFor(const std::string& text, const Font& font, TextAlignment alignment, double width) const
{
    return isLaidOutAs(font, alignment, width) && m_text == text;
}

std::size_t TextChunks::chunkEnd(std::size_t index) const
{
    // A chunk reaches to the next one's start, so the chunks leave no gaps; piece.length can be
    // less than this span.
    return index + 1 < m_chunks.size() ? m_chunks[index + 1].piece.start : m_text.size();
}

double TextChunks::estimatedHeight(std::size_t from, std::size_t to) const
{
    const double line = FontTable::metricsFor(m_font).lineHeight();
    // Before anything is laid out: characters half an em wide.
    double perByte = m_laidOutBytes > 0 ? m_laidOutHeight / static_cast<double>(m_laidOutBytes) : line / std::max(1.0, m_width / (m_font.size / 2));
    return std::max(line, perByte * static_cast<double>(to - from));
}

void TextChunks::restack(std::size_t from)
{
    // The first chunk's top is left as it is; each later top follows from the chunk before it.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < m_chunks.size(); ++i)
        m_chunks[i].piece.top = m_chunks[i - 1].piece.top + m_chunks[i - 1].piece.height;
    // The chunks before `from`, and its start, are as they were: counted on from there.
    std::size_t units = 0;
    std::size_t byte = 0;
    // The old unit start of `from` holds only if that chunk still starts at the same byte with the
    // same text before it, which both callers that pass an index keep to. Without an old entry the
    // count begins at the text's start.
    if (from < m_unitStarts.size() && from < m_chunks.size()) {
        units = m_unitStarts[from];
        byte = m_chunks[from].piece.start;
        m_unitStarts.resize(from);
    } else {
        from = 0;
        m_unitStarts.clear();
    }
    for (std::size_t i = from; i < m_chunks.size(); ++i) {
        units += Fnd::Text16::length(std::string_view(m_text).substr(byte, m_chunks[i].piece.start - byte));
        byte = m_chunks[i].piece.start;
        m_unitStarts.push_back(units);
    }
    // The text's end, after the last chunk.
    m_unitStarts.push_back(units + Fnd::Text16::length(std::string_view(m_text).substr(byte)));
}

std::vector<TextChunks::Chunk> TextChunks::layOutFrom(std::size_t from, std::size_t end, const std::function<bool(std::size_t start)>& more) const
{
    std::vector<Chunk> made;
    LongTextLayout part(std::string_view(m_text).substr(from, end - from), m_font, m_alignment, m_width);
    part.piecesFrom({}, [&](const LongTextLayout::Piece& piece) {
        // The layout counts from its own part, so its starts are moved to the whole text's. The
        // tops are still the part's until restack() sets them.
        std::size_t start = from + piece.start;
        // The empty paragraph after a line feed at the part's end is the next chunk's.
        if (start >= end && end < m_text.size())
            return false;
        // `more` is asked before a piece is kept: the piece it refuses is not among those
        // returned, and its start is where the caller goes on.
        if (!more(start))
            return false;
        Chunk chunk;
        chunk.piece = piece;
        chunk.piece.start = start;
        made.push_back(chunk);
        return true;
    });
    return made;
}

void TextChunks::layOutRun(std::size_t index, std::size_t target)
{
    const std::size_t start = m_chunks[index].piece.start;
    // The clamp also takes a target at the run's end, which would belong to the next chunk, back
    // to the run's last byte.
    const std::size_t end = chunkEnd(index);
    // A byte of the run, at a character's start.
    target = std::clamp(target, start, end > start ? end - 1 : start);
    while (target > start && (static_cast<unsigned char>(m_text[target]) & 0xC0) == 0x80)
        --target;
    // Lines begin at the run's start; far from it, at a paragraph's start or after a space.
    std::size_t from = start;
    // For a run from 0 and a target of 10000, a line feed at 9000 gives a start of 9001. With no
    // feed near enough the guess is 10000 - 1024 = 8976, and a space at 8950, within 64 bytes,
    // moves it to 8951.
    if (target > start + textChunksReach) {
        std::size_t feed = m_text.rfind('\n', target - 1);
        if (feed != std::string::npos && feed + 1 > start && feed + 1 + textChunksReach > target) {
            from = feed + 1;
        } else {
            from = target - textChunksReach / 2;
            std::size_t space = m_text.rfind(' ', from);
            if (space != std::string::npos && space + 1 > start && space + textChunksSpaceReach > from)
                from = space + 1;
            // The last caret stop at or before the guess, hence the + 1: a layout begun inside a
            // character or cluster would split it.
            from = std::max(start, TextBreaks::previousStop(m_text, from + 1));
        }
    }
    // In a longer run, a target of 10000 gives 10512: pieces that start up to there are laid out,
    // and the first one after it begins the run that remains.
    const std::size_t through = end - start <= textChunksWhole ? end : target + textChunksReach / 4;
    std::size_t next = end;
    std::vector<Chunk> made = layOutFrom(from, end, [&](std::size_t pieceStart) {
        if (pieceStart > through && pieceStart > from) {
            next = pieceStart;
            return false;
        }
        return true;
    });
    // The totals are raised before the two estimates below, so these already use the new average.
    for (auto& chunk : made)
        m_laidOutHeight += chunk.piece.height;
    m_laidOutBytes += next - from;
    std::vector<Chunk> replacing;
    // The run becomes up to three parts: a run before the pieces, the pieces, and a run after
    // them. The first part starts at the old start, as restack() requires.
    if (from > start) {
        Chunk before;
        before.run = true;
        before.piece.start = start;
        before.piece.height = estimatedHeight(start, from);
        replacing.push_back(before);
    }
    replacing.insert(replacing.end(), made.begin(), made.end());
    if (next < end) {
        Chunk after;
        after.run = true;
        after.piece.start = next;
        after.piece.height = estimatedHeight(next, end);
        replacing.push_back(after);
    }
    // restack() does not set the top of chunk 0, and a new piece carries a top counted from its
    // own part, so the replaced run's top is handed on.
    const double top = m_chunks[index].piece.top;
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(index));
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(index), replacing.begin(), replacing.end());
    m_chunks[index].piece.top = top;
    restack(index);
}

void TextChunks::setText(std::string text)
{
    // The bytes before and after the change, the same in both texts.
    const std::size_t shorter = std::min(m_text.size(), text.size());
    std::size_t prefix = 0;
    while (prefix < shorter && m_text[prefix] == text[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix: from "aa" to "aaa" the prefix takes 2 bytes and
    // leaves 0 for the suffix, so the change is the one byte inserted at 2.
    while (suffix < shorter - prefix && m_text[m_text.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const std::size_t oldChangeEnd = m_text.size() - suffix;
    const std::size_t newChangeEnd = text.size() - suffix;
    // Holds for old offsets at or after the change's end: with 10 bytes inserted, an old start of
    // 500 becomes 510.
    auto moved = [&](std::size_t oldStart) { return oldStart - oldChangeEnd + newChangeEnd; };

    // From the chunk before the one the change begins in: a change can move the break before it.
    std::size_t first = chunkAtByte(prefix);
    if (first > 0)
        --first;
    const std::size_t from = m_chunks[first].piece.start;
    // The first old chunk that starts a paragraph whose line feed is past the change: the lines
    // from there on stay.
    std::size_t kept = first + 1;
    // Reads the line feeds in the old text, so it has to run before m_text is replaced below.
    while (kept < m_chunks.size() && (m_chunks[kept].piece.start <= oldChangeEnd || m_text[m_chunks[kept].piece.start - 1] != '\n'))
        ++kept;
    std::vector<Chunk> old = std::move(m_chunks);
    m_chunks.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(first));
    m_text = std::move(text);
    // The new layout ends where the kept paragraph begins, or at the text's end when no chunk is
    // kept.
    const std::size_t end = kept < old.size() ? moved(old[kept].piece.start) : m_text.size();

    // Past the change, a piece that starts where an old chunk started (moved by the change)
    // begins the same lines: the old chunks from there on are kept, moved. A long change lays
    // out its start only.
    std::size_t rejoined = kept;
    std::size_t stopped = end;
    auto fresh = layOutFrom(from, end, [&](std::size_t start) {
        if (start >= newChangeEnd && start > from) {
            // The reverse of moved(), to look the new start up among the old chunks. These are
            // sorted by start, and only those between `first` and `kept` are searched, since from
            // `kept` on they stay anyway.
            std::size_t oldStart = start - newChangeEnd + oldChangeEnd;
            auto match = std::lower_bound(old.begin() + static_cast<std::ptrdiff_t>(first) + 1, old.begin() + static_cast<std::ptrdiff_t>(kept), oldStart,
                [](const Chunk& candidate, std::size_t value) { return candidate.piece.start < value; });
            if (match != old.begin() + static_cast<std::ptrdiff_t>(kept) && match->piece.start == oldStart) {
                rejoined = static_cast<std::size_t>(match - old.begin());
                return false;
            }
        }
        if (start > from + textChunksWhole) {
            stopped = start;
            return false;
        }
        return true;
    });
    for (auto& chunk : fresh)
        m_laidOutHeight += chunk.piece.height;
    // Counts the bytes up to where the layout stopped: at the rejoined chunk, at the length limit,
    // or at `end`.
    m_laidOutBytes += (rejoined < kept ? moved(old[rejoined].piece.start) : stopped) - from;
    m_chunks.insert(m_chunks.end(), fresh.begin(), fresh.end());
    // Stopped by the limit, the bytes up to the kept chunks become a run, to be laid out when they
    // are asked for.
    if (rejoined == kept && stopped < end) {
        Chunk rest;
        rest.run = true;
        rest.piece.start = stopped;
        rest.piece.height = estimatedHeight(stopped, end);
        m_chunks.push_back(rest);
    }
    for (std::size_t i = rejoined; i < old.size(); ++i) {
        Chunk chunk = old[i];
        chunk.piece.start = moved(chunk.piece.start);
        m_chunks.push_back(chunk);
    }
    // The list must not stay empty: topOfByte() and others index it without a check.
    if (m_chunks.empty()) {
        Chunk all;
        all.run = true;
        m_chunks.push_back(all);
    }
    // Chunk `first` starts at the same byte as before and the text ahead of it is unchanged, so
    // its unit start still holds.
    restack(first);
}

double TextChunks::height() const { return m_chunks.empty() ? 0 : m_chunks.back().piece.top + m_chunks.back().piece.height; }

std::size_t TextChunks::chunkAtByte(std::size_t byte) const
{
    // The last chunk that starts at or before the byte: with starts 0, 100 and 250, byte 100 and
    // byte 249 give 1, and 900 gives 2.
    auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), byte,
        [](std::size_t value, const Chunk& chunk) { return value < chunk.piece.start; });
    return after == m_chunks.begin() ? 0 : static_cast<std::size_t>(after - m_chunks.begin()) - 1;
}

std::size_t TextChunks::chunkAtY(double y) const
{
    // As chunkAtByte(), by tops: a height above the text gives the first chunk, one below it the
    // last.
    auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), y,
        [](double value, const Chunk& chunk) { return value < chunk.piece.top; });
    return after == m_chunks.begin() ? 0 : static_cast<std::size_t>(after - m_chunks.begin()) - 1;
}

Rect TextChunks::pieceBox(std::size_t index) const { return { 0, m_chunks[index].piece.top, m_width, 0 }; }

std::size_t TextChunks::laidOutAtByte(std::size_t byte)
{
    std::size_t index = chunkAtByte(byte);
    if (m_chunks[index].run) {
        layOutRun(index, byte);
        // Looked up again, as the run may have been split with a shorter run left in front of the
        // new piece.
        index = chunkAtByte(byte);
    }
    return index;
}

double TextChunks::topOfByte(std::size_t byte)
{
    std::size_t index = chunkAtByte(byte);
    const Chunk& chunk = m_chunks[index];
    // A run is not laid out for this; the place is the byte's share of the estimate. In a run at
    // 100 that is 400 high and 1000 bytes long, byte 250 is at 200.
    if (chunk.run) {
        std::size_t end = chunkEnd(index);
        return chunk.piece.top + (end > chunk.piece.start ? chunk.piece.height * static_cast<double>(byte - chunk.piece.start) / static_cast<double>(end - chunk.piece.start) : 0);
    }
    if (chunk.piece.length == 0 || byte <= chunk.piece.start)
        return chunk.piece.top;
    // Bytes between the piece's end and the next chunk count as the piece's end.
    std::size_t units = Fnd::Text16::length(std::string_view(m_text).substr(chunk.piece.start, std::min(byte, chunk.piece.start + chunk.piece.length) - chunk.piece.start));
    TextLayout pieceLayout;
    layout().layOut(pieceLayout, chunk.piece);
    return pieceLayout.caretRect(units, pieceBox(index)).y();
}

// Lays out the runs that touch the band and returns how far the text at its top moved, positive
// for downward: a byte at 200 before and 230 after gives 30.
double TextChunks::layOutBand(double top, double bottom)
{
    // Searched from the band's top each time, because laying out a run changes both the indices
    // and the tops after it.
    auto firstRun = [&]() {
        for (std::size_t i = chunkAtY(top); i < m_chunks.size() && m_chunks[i].piece.top < bottom; ++i) {
            if (m_chunks[i].run)
                return i;
        }
        return m_chunks.size();
    };
    std::size_t index = firstRun();
    if (index == m_chunks.size())
        return 0;
    // The text at the band's top: where it is before and after.
    auto byteAt = [&](std::size_t i, double y) {
        const Chunk& chunk = m_chunks[i];
        std::size_t end = chunkEnd(i);
        if (!chunk.run || chunk.piece.height <= 0)
            return chunk.piece.start;
        double share = std::clamp((y - chunk.piece.top) / chunk.piece.height, 0.0, 1.0);
        std::size_t byte = chunk.piece.start + static_cast<std::size_t>(share * static_cast<double>(end - chunk.piece.start));
        // A share of 1 in the last run gives the text's size, where there is no byte to look at;
        // elsewhere the place goes back to the character's start.
        while (byte > chunk.piece.start && byte < m_text.size() && (static_cast<unsigned char>(m_text[byte]) & 0xC0) == 0x80)
            --byte;
        return byte;
    };
    const std::size_t anchor = byteAt(chunkAtY(top), top);
    const double before = topOfByte(anchor);
    while (index < m_chunks.size()) {
        // A run that begins above the band is laid out at the band's top, one that begins inside
        // it from its own start.
        layOutRun(index, byteAt(index, std::max(top, m_chunks[index].piece.top)));
        index = firstRun();
    }
    return topOfByte(anchor) - before;
}

void TextChunks::draw(Painter& painter, const Color& color, Point origin, double top, double bottom)
{
    // Comes first, since it can change the chunks and tops that the loop goes through.
    layOutBand(top, bottom);
    for (std::size_t i = chunkAtY(top); i < m_chunks.size() && m_chunks[i].piece.top < bottom; ++i) {
        const auto& piece = m_chunks[i].piece;
        if (m_chunks[i].run || piece.length == 0 || piece.top + piece.height <= top)
            continue;
        TextLayout pieceLayout;
        layout().layOut(pieceLayout, piece);
        pieceLayout.setColor(color);
        pieceLayout.draw(painter, { origin.x, origin.y + piece.top, m_width, 0 });
    }
}

Rect TextChunks::caretRect(std::size_t index)
{
    index = std::min(index, m_unitStarts.back());
    // This may split a run and rewrite m_unitStarts, so the piece and its unit start are read only
    // afterwards.
    std::size_t i = laidOutAtByte(Fnd::Text16::utf8Offset(m_text, index));
    const auto& piece = m_chunks[i].piece;
    if (piece.length == 0)
        return { 0, piece.top, 0, piece.height };
    TextLayout pieceLayout;
    layout().layOut(pieceLayout, piece);
    // The piece counts from its own start. The min keeps the unsigned difference at 0 should the
    // piece start after the index.
    return pieceLayout.caretRect(index - std::min(index, m_unitStarts[i]), pieceBox(i));
}

std::vector<Rect> TextChunks::selectionRects(std::size_t from, std::size_t to, double top, double bottom)
{
    std::vector<Rect> rects;
    if (to <= from)
        return rects;
    layOutBand(top, bottom);
    for (std::size_t i = chunkAtY(top); i < m_chunks.size() && m_chunks[i].piece.top < bottom; ++i) {
        const auto& piece = m_chunks[i].piece;
        std::size_t start = m_unitStarts[i];
        // There is a next entry for the last chunk too: m_unitStarts ends with the whole text's
        // length.
        std::size_t next = m_unitStarts[i + 1];
        if (m_chunks[i].run || piece.length == 0 || to <= start || from >= next)
            continue;
        TextLayout pieceLayout;
        layout().layOut(pieceLayout, piece);
        // The selection is cut to the piece and counted from its start: for a piece of units 100
        // to 180, a selection of 150 to 300 becomes 50 to 80.
        auto lines = pieceLayout.selectionRects(std::max(from, start) - start, std::min(to, next) - start, pieceBox(i));
        for (auto& line : lines) {
            // A piece can be taller than the band, so its lines outside are dropped one by one.
            if (line.maxY() > top && line.y() < bottom)
                rects.push_back(line);
        }
    }
    return rects;
}

std::size_t TextChunks::closestIndex(Point point)
{
    // A band one unit high is enough to have the piece under the point laid out before it is
    // looked up.
    layOutBand(point.y, point.y + 1);
    std::size_t i = chunkAtY(point.y);
    const auto& piece = m_chunks[i].piece;
    if (m_chunks[i].run || piece.length == 0)
        return m_unitStarts[i];
    TextLayout pieceLayout;
    layout().layOut(pieceLayout, piece);
    return m_unitStarts[i] + pieceLayout.closestIndex(point, pieceBox(i));
}

}
