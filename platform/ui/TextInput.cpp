/*
 * Turns carets, key motions, clicks and clipboard requests into UTF-16 ranges, and hands the
 * ranges to the concrete input through setSelectedRange and replaceTyped. Indices are UTF-16 units
 * while the held text is UTF-8, so caretStop translates between the two when it looks for a place
 * a caret may stand. The selected range has no direction; select() keeps that apart in an anchor
 * and a focus, which count only while they still match the range. Key motions run from
 * moveSelection through motionTarget, and for a motion by line through lineMotionTarget, then back
 * into select().
 */
#include "platform/ui/TextInput.h"

#include "platform/foundation/Text16.h"
#include "platform/foundation/Utf8.h"
#include "platform/render/TextBreaks.h"
#include "platform/ui/TextPaste.h"

#include <algorithm>

namespace UI {

namespace {

    // Letters, digits and other characters that are neither spaces nor punctuation.
    bool textInputIsWordUnit(char16_t unit)
    {
        // The underscore counts as a word unit, so a name such as max_length is one run.
        if (unit < 0x80)
            return (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || unit == '_';
        // Outside ASCII the test lists what is excluded; a unit in none of these ranges counts as
        // part of a word. That includes both halves of a surrogate pair, so a character above
        // 0xFFFF is not split here.
        return !(unit <= 0xBF || (unit >= 0x2000 && unit <= 0x206F) || (unit >= 0x3000 && unit <= 0x303F)
            || (unit >= 0xFF01 && unit <= 0xFF0F) || (unit >= 0xFF1A && unit <= 0xFF20) || (unit >= 0xFF3B && unit <= 0xFF40)
            || (unit >= 0xFF5B && unit <= 0xFF65));
    }

}

// The range stores only its lower end and length, so the direction lives in m_anchor and m_focus.
// For example select(7, 3) on a longer text sets the range { 3, 4 } with anchor 7 and focus 3.
// Ends past the text are pulled back to its length first.
void TextInput::select(std::size_t anchor, std::size_t focus)
{
    std::size_t length = Fnd::Text16::length(text().utf8());
    anchor = std::min(anchor, length);
    focus = std::min(focus, length);
    setSelectedRange({ std::min(anchor, focus), std::max(anchor, focus) - std::min(anchor, focus) });
    m_anchor = anchor;
    m_focus = focus;
}

std::size_t TextInput::selectionFocus() const
{
    Gfx::TextRange range = selectedRange();
    // The range can also be changed without select(), which leaves the stored ends stale. They are
    // used only when they span exactly the current range; otherwise the selection is read as
    // running forwards, with its end as the moving one.
    bool ours = range.location == std::min(m_anchor, m_focus) && range.end() == std::max(m_anchor, m_focus);
    return ours ? m_focus : range.end();
}

std::size_t TextInput::selectionAnchor() const
{
    Gfx::TextRange range = selectedRange();
    // The same test as in selectionFocus, so that both methods agree on the direction: for a range
    // that select() did not set, the start stays and the end moves.
    bool ours = range.location == std::min(m_anchor, m_focus) && range.end() == std::max(m_anchor, m_focus);
    return ours ? m_anchor : range.location;
}

void TextInput::selectAll() { select(0, Fnd::Text16::length(text().utf8())); }

// Searches in bytes, since the breaks work on UTF-8, and gives the result back as a UTF-16 index.
std::size_t TextInput::caretStop(std::size_t index, StopSearch search) const
{
    const std::string& held = text().utf8();
    std::size_t byte = Fnd::Text16::utf8Offset(held, index);
    std::size_t stop = byte;
    switch (search) {
    case StopSearch::Before:
        stop = Gfx::TextBreaks::previousStop(held, byte);
        break;
    case StopSearch::After:
        stop = Gfx::TextBreaks::nextStop(held, byte);
        break;
    case StopSearch::AtOrBefore:
        stop = Gfx::TextBreaks::isStop(held, byte) ? byte : Gfx::TextBreaks::previousStop(held, byte);
        break;
    case StopSearch::AtOrAfter:
        stop = Gfx::TextBreaks::isStop(held, byte) ? byte : Gfx::TextBreaks::nextStop(held, byte);
        break;
    case StopSearch::Backspace:
        stop = Gfx::TextBreaks::backspaceStart(held, byte);
        break;
    }
    // Counted from the caret: only the units between it and the stop.
    if (byte < held.size() && Fnd::decodeUtf8(held, byte).code > 0xFFFF)
        return Fnd::Text16::utf16Index(held, stop);
    // Measuring only this piece spares a count of the whole text on each key press. With index 5
    // and a stop two ASCII bytes earlier, the result is 5 - 2 = 3.
    std::string_view between = std::string_view(held).substr(std::min(byte, stop), std::max(byte, stop) - std::min(byte, stop));
    return stop >= byte ? index + Fnd::Text16::length(between) : index - Fnd::Text16::length(between);
}

std::size_t TextInput::motionTarget(Motion motion, std::size_t from)
{
    bool towardsStart = motion == Motion::Left || motion == Motion::Up || motion == Motion::LineStart;
    switch (motion) {
    case Motion::Left:
        return caretStop(from, StopSearch::Before);
    case Motion::Right:
        return caretStop(from, StopSearch::After);
    default:
        break;
    }
    // One line: its ends.
    if (isSingleLine())
        return towardsStart ? 0 : Fnd::Text16::length(text().utf8());
    // Where the layout puts the caret, never inside a character.
    return caretStop(lineMotionTarget(motion, from), towardsStart ? StopSearch::AtOrBefore : StopSearch::AtOrAfter);
}

std::size_t TextInput::lineMotionTarget(Motion motion, std::size_t from)
{
    switch (motion) {
    case Motion::Left:
    case Motion::Right:
        break;
    case Motion::Up:
    case Motion::Down: {
        // The line above or below at the same x; past the first or last line, the text's end.
        Gfx::Rect caret = caretRectAt(from);
        bool up = motion == Motion::Up;
        // Aims half a caret height beyond the caret's edge, to land inside the neighbouring line.
        // A caret at y 20 with height 16 probes y 12 for Up and y 44 for Down.
        std::size_t to = closestIndexTo({ caret.x(), up ? caret.y() - caret.height() / 2 : caret.maxY() + caret.height() / 2 });
        Gfx::Rect reached = caretRectAt(to);
        // The closest index is still on the same line when there is no line that way. A quarter of
        // the height is allowed as tolerance, so small differences in y do not pass for a new
        // line.
        if (std::abs(reached.y() - caret.y()) < caret.height() / 4)
            return up ? 0 : Fnd::Text16::length(text().utf8());
        return to;
    }
    case Motion::LineStart:
    case Motion::LineEnd: {
        Gfx::Rect caret = caretRectAt(from);
        // An x far outside the text makes the closest index the first or last one on the line, and
        // the caret's middle keeps the probe on that line.
        return closestIndexTo({ motion == Motion::LineStart ? -1e9 : 1e9, caret.midY() });
    }
    }
    return from;
}

void TextInput::moveSelection(Motion motion, bool extend)
{
    Gfx::TextRange range = selectedRange();
    bool towardsStart = motion == Motion::Left || motion == Motion::Up || motion == Motion::LineStart;
    if (extend) {
        // Both arguments are computed before select() overwrites the stored ends, so the anchor
        // stays and only the focus travels.
        select(selectionAnchor(), motionTarget(motion, selectionFocus()));
    } else if (range.length > 0 && (motion == Motion::Left || motion == Motion::Right)) {
        // A selection collapses to its end that way.
        std::size_t end = towardsStart ? range.location : range.end();
        select(end, end);
    } else {
        // Up and LineStart set out from the selection's start, Down and LineEnd from its end. With
        // { 3, 4 } selected, Down moves from index 7.
        std::size_t to = motionTarget(motion, towardsStart ? range.location : range.end());
        select(to, to);
    }
    selectionDidMove();
}

void TextInput::selectWordAt(std::size_t index)
{
    // A secure text's words would show its make-up.
    if (isSecureText()) {
        selectAll();
        return;
    }
    std::u16string units = Fnd::Text16::toUtf16(text().utf8());
    index = std::min(index, units.size());
    std::size_t start = index;
    // An index just behind a word still belongs to it: in "ab, cd" index 2 is the comma, but the
    // unit before it is a letter, so "ab" is selected. At index 3 neither neighbour is a word unit
    // and only the caret is placed.
    if (start >= units.size() || !textInputIsWordUnit(units[start])) {
        if (start == 0 || !textInputIsWordUnit(units[start - 1])) {
            select(index, index);
            return;
        }
    }
    // Reading start - 1 is valid here, because the branch above has returned when start is 0 and
    // no word unit follows.
    bool ascii = start < units.size() && textInputIsWordUnit(units[start]) ? units[start] < 0x80 : units[start - 1] < 0x80;
    // A run of one kind: Latin letters and digits, or other characters.
    auto same = [&](char16_t unit) { return textInputIsWordUnit(unit) && (unit < 0x80) == ascii; };
    while (start > 0 && same(units[start - 1]))
        --start;
    std::size_t end = index;
    while (end < units.size() && same(units[end]))
        ++end;
    // A run can end inside a character, as between an ASCII letter and its combining accent, which
    // is of the other kind. Widening both ends to caret stops takes in the whole character.
    select(caretStop(start, StopSearch::AtOrBefore), caretStop(end, StopSearch::AtOrAfter));
}

bool TextInput::paste(const std::string& pasted)
{
    const std::size_t length = Fnd::Text16::length(text().utf8());
    Gfx::TextRange target = typingRange();
    // Only units that really exist in the text may count as freed, so the range is clamped before
    // its length is used.
    std::size_t replaced = Fnd::Text16::clamp({ target.location, target.length }, length).length;
    std::string fitting = TextPaste::fitting(pasted, length, replaced);
    // An empty result returns before replaceTyped, so a paste with nothing to insert does not
    // delete the selection.
    return !fitting.empty() && replaceTyped(target, fitting);
}

void TextInput::deleteBackward()
{
    // An open composition takes the backspace first; the held text is then left alone here.
    if (deleteBackwardInComposition())
        return;
    Gfx::TextRange range = selectedRange();
    if (range.length > 0) {
        replaceTyped(range, "");
        return;
    }
    std::size_t end = std::min(range.location, Fnd::Text16::length(text().utf8()));
    if (end == 0)
        return;
    std::size_t start = caretStop(end, StopSearch::Backspace);
    // The caret need not go back by one unit: with the caret at 5 and a backspace start of 3, the
    // range { 3, 2 } is deleted.
    replaceTyped({ start, end - start }, "");
}

std::optional<std::string> TextInput::copiedText() const
{
    Gfx::TextRange range = selectedRange();
    if (isSecureText() || range.length == 0)
        return std::nullopt;
    return Fnd::Text16::substring(text().utf8(), { range.location, range.length });
}

std::optional<std::string> TextInput::cut()
{
    auto copied = copiedText();
    // The copy is taken before the deletion, since afterwards the selected text is gone. The tests
    // run in order, so replaceTyped is reached only with something to cut in an editable input.
    if (!copied || !isEditableText() || !replaceTyped(selectedRange(), ""))
        return std::nullopt;
    return copied;
}

}
