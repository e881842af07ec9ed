#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace UI {

// The limits and the plain-text fallback of server HTML shown as rich text (HtmlRichText).
class HtmlMarkup {
public:
    // Past either limit markup is shown as its plain text (the markup dropped): a parse costs
    // memory and time that grow with the nesting depth.
    static constexpr size_t maxBytes = size_t(2) << 20;
    static constexpr int maxDepth = 512;

    // The deepest nesting of elements that the markup opens, by a linear scan that counts
    // start and end tags (void elements and those whose end tag may be left out do not
    // count); an upper bound for ordinary pages.
    static int nestingDepth(std::string_view html);
    // The text of markup with its tags dropped: each line's white space collapsed and trimmed,
    // empty lines left out, lines joined by "\n".
    static std::string plainText(std::string_view html);
};

}
