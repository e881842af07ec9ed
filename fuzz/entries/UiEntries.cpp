#include "fuzz/entries/FuzzEntries.h"

#include "platform/ui/HtmlDocument.h"

#include <cstdlib>
#include <string_view>

namespace FuzzEntries {

// Any text is a page: its blocks are never empty and every element points at a block or
// just past the last one.
int html(const uint8_t* data, size_t size)
{
    auto document = UI::HtmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& block : document.blocks()) {
        if (block.text.empty())
            std::abort();
    }
    for (const auto& element : document.elements()) {
        if (element.block > document.blocks().size())
            std::abort();
    }
    (void)document.findElement("x");
    return 0;
}

}
