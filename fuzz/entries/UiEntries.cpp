#include "fuzz/entries/FuzzEntries.h"

#include "platform/ui/HtmlMarkup.h"

#include <cstdlib>
#include <string_view>

namespace FuzzEntries {

// Any text has a nesting depth and a plain text: the depth is never negative, and the plain
// text is never longer than the markup, never holds an empty line nor one that starts or ends
// with a space.
int html(const uint8_t* data, size_t size)
{
    std::string_view markup(reinterpret_cast<const char*>(data), size);
    if (UI::HtmlMarkup::nestingDepth(markup) < 0)
        std::abort();
    std::string text = UI::HtmlMarkup::plainText(markup);
    if (text.size() > markup.size())
        std::abort();
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end == start || text[start] == ' ' || text[end - 1] == ' ')
            std::abort();
        start = end + 1;
    }
    return 0;
}

}
