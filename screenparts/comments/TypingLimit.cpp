/*
 * Decides whether an edit fits a cap by comparing the UTF-16 length the text would have with the
 * limit; an edit that is too long is trimmed through prefix and written into the view directly.
 */
#include "screenparts/comments/TypingLimit.h"

#include "platform/foundation/Str.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/TextView.h"

#include <algorithm>

std::string TypingLimit::prefix(std::string_view text, std::size_t units)
{
    std::u16string wide = Fnd::Text16::toUtf16(text);
    std::size_t end = std::min(units, wide.size());
    if (end > 0 && end < wide.size() && wide[end - 1] >= 0xD800 && wide[end - 1] <= 0xDBFF)
        --end;
    return Fnd::Text16::fromUtf16(std::u16string_view(wide).substr(0, end));
}

bool TypingLimit::allowChange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement, std::size_t limit)
{
    const std::string current = view.text().utf8();
    const Fnd::Range replaced = Fnd::Text16::clamp({ range.location, range.length }, Fnd::Text16::length(current));
    const std::size_t added = Fnd::Text16::length(replacement);
    const std::size_t result = Fnd::Text16::length(current) - replaced.length + added;
    if (result <= limit)
        return true;
    const std::size_t over = result - limit;
    // With a limit of 150, 148 units present and 5 typed, over is 3 and the first 2 go in; when
    // added is not above over, the text stays as it was.
    if (added > over) {
        const std::string part = prefix(replacement, added - over);
        if (!part.empty())
            view.setText(Fnd::Str(Fnd::Text16::replace(current, replaced, part)));
    }
    return false;
}
