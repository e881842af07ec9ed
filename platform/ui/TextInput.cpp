#include "platform/ui/TextInput.h"

#include "platform/foundation/Text16.h"

#include <algorithm>

namespace UI {

namespace {

    // The code point starting at unit `i` (a lone surrogate as itself) and its width in units.
    std::pair<char32_t, std::size_t> textInputCodeAt(const std::u16string& units, std::size_t i)
    {
        char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            return { 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00), 2 };
        return { unit, 1 };
    }

    // The code point that ends before unit `i`, and its width.
    std::pair<char32_t, std::size_t> textInputCodeBefore(const std::u16string& units, std::size_t i)
    {
        if (i >= 2 && units[i - 1] >= 0xDC00 && units[i - 1] <= 0xDFFF && units[i - 2] >= 0xD800 && units[i - 2] <= 0xDBFF)
            return textInputCodeAt(units, i - 2);
        return { units[i - 1], 1 };
    }

    // Whether the code point joins the character before it (combining marks, joiners, variation
    // selectors, skin tones, tags).
    bool textInputExtends(char32_t code)
    {
        return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) || (code >= 0x1DC0 && code <= 0x1DFF)
            || (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F)
            || code == 0x200D || (code >= 0x3099 && code <= 0x309A) || (code >= 0x1F3FB && code <= 0x1F3FF)
            || (code >= 0xE0020 && code <= 0xE007F) || (code >= 0xE0100 && code <= 0xE01EF);
    }

    // The cluster boundary after (or before) unit `i`.
    std::size_t textInputNextBoundary(const std::u16string& units, std::size_t i)
    {
        if (i >= units.size())
            return units.size();
        char32_t previous = textInputCodeAt(units, i).first;
        i += textInputCodeAt(units, i).second;
        while (i < units.size()) {
            auto [code, width] = textInputCodeAt(units, i);
            if (!textInputExtends(code) && previous != 0x200D)
                break;
            previous = code;
            i += width;
        }
        return i;
    }

    std::size_t textInputPreviousBoundary(const std::u16string& units, std::size_t i)
    {
        while (i > 0) {
            auto [code, width] = textInputCodeBefore(units, i);
            i -= width;
            bool afterJoiner = i > 0 && textInputCodeBefore(units, i).first == 0x200D;
            if (!textInputExtends(code) && !afterJoiner)
                break;
        }
        return i;
    }

    // Letters, digits and other characters that are neither spaces nor punctuation.
    bool textInputIsWordUnit(char16_t unit)
    {
        if (unit < 0x80)
            return (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || unit == '_';
        return !(unit <= 0xBF || (unit >= 0x2000 && unit <= 0x206F) || (unit >= 0x3000 && unit <= 0x303F)
            || (unit >= 0xFF01 && unit <= 0xFF0F) || (unit >= 0xFF1A && unit <= 0xFF20) || (unit >= 0xFF3B && unit <= 0xFF40)
            || (unit >= 0xFF5B && unit <= 0xFF65));
    }

}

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
    bool ours = range.location == std::min(m_anchor, m_focus) && range.end() == std::max(m_anchor, m_focus);
    return ours ? m_focus : range.end();
}

std::size_t TextInput::selectionAnchor() const
{
    Gfx::TextRange range = selectedRange();
    bool ours = range.location == std::min(m_anchor, m_focus) && range.end() == std::max(m_anchor, m_focus);
    return ours ? m_anchor : range.location;
}

void TextInput::selectAll() { select(0, Fnd::Text16::length(text().utf8())); }

std::size_t TextInput::motionTarget(Motion motion, std::size_t from)
{
    switch (motion) {
    case Motion::Left:
        return textInputPreviousBoundary(Fnd::Text16::toUtf16(text().utf8()), from);
    case Motion::Right:
        return textInputNextBoundary(Fnd::Text16::toUtf16(text().utf8()), from);
    case Motion::Up:
    case Motion::Down: {
        // The line above or below at the same x; past the first or last line, the text's end.
        Gfx::Rect caret = caretRectAt(from);
        bool up = motion == Motion::Up;
        std::size_t to = closestIndexTo({ caret.x(), up ? caret.y() - caret.height() / 2 : caret.maxY() + caret.height() / 2 });
        Gfx::Rect reached = caretRectAt(to);
        if (std::abs(reached.y() - caret.y()) < caret.height() / 4)
            return up ? 0 : Fnd::Text16::length(text().utf8());
        return to;
    }
    case Motion::LineStart:
    case Motion::LineEnd: {
        Gfx::Rect caret = caretRectAt(from);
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
        select(selectionAnchor(), motionTarget(motion, selectionFocus()));
    } else if (range.length > 0 && (motion == Motion::Left || motion == Motion::Right)) {
        // A selection collapses to its end that way.
        std::size_t end = towardsStart ? range.location : range.end();
        select(end, end);
    } else {
        std::size_t to = motionTarget(motion, towardsStart ? range.location : range.end());
        select(to, to);
    }
    selectionDidMove();
}

void TextInput::selectWordAt(std::size_t index)
{
    std::u16string units = Fnd::Text16::toUtf16(text().utf8());
    index = std::min(index, units.size());
    std::size_t start = index;
    if (start >= units.size() || !textInputIsWordUnit(units[start])) {
        if (start == 0 || !textInputIsWordUnit(units[start - 1])) {
            select(index, index);
            return;
        }
    }
    bool ascii = start < units.size() && textInputIsWordUnit(units[start]) ? units[start] < 0x80 : units[start - 1] < 0x80;
    // A run of one kind: Latin letters and digits, or other characters.
    auto same = [&](char16_t unit) { return textInputIsWordUnit(unit) && (unit < 0x80) == ascii; };
    while (start > 0 && same(units[start - 1]))
        --start;
    std::size_t end = index;
    while (end < units.size() && same(units[end]))
        ++end;
    select(start, end);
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
    if (!copied || !isEditableText() || !replaceTyped(selectedRange(), ""))
        return std::nullopt;
    return copied;
}

}
