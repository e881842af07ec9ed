/*
 * Turns an article body into a flat list of picture and text items by plain substring search,
 * without parsing the markup. convert cuts the body at newlines and hands each line to
 * convertLine, which cuts it again at quotes or at ">" and reports whether it gave an item. The
 * order of the items follows the order of the lines.
 */
#include "discover/GameStrategyContent.h"

#include "platform/foundation/Str.h"

#include <array>

namespace {

bool contentHas(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Every piece between the separators, empty ones included.
template <typename Each>
void contentPieces(std::string_view text, char separator, Each each)
{
    // The callback returns false to stop early. "a||b" cut at '|' gives "a", "" and "b", and an
    // empty text gives one empty piece.
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (!each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return;
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

void contentRemoveAll(std::string& text, std::string_view part)
{
    std::size_t at = 0;
    // The search goes on from the place of the cut, so the loop ends once no match starts there or
    // later.
    while ((at = text.find(part, at)) != std::string::npos)
        text.erase(at, part.size());
}

}

bool GameStrategyContent::convertLine(std::string_view line, Item& item)
{
    if (contentHas(line, "img src=")) {
        bool found = false;
        contentPieces(line, '"', [&](std::string_view piece) {
            if (!contentHas(piece, "https://"))
                return true;
            item = { "img", std::string(piece) };
            found = true;
            return false;
        });
        return found;
    }
    if (!contentHas(line, "span style=") || !contentHas(line, "font-family"))
        return false;
    std::string text;
    contentPieces(line, '>', [&](std::string_view piece) {
        // For <span style="font-family:x">Hi&nbsp;you</span> the kept piece is Hi&nbsp;you</span,
        // and the deletions below leave "Hiyou".
        if (contentHas(piece, "</span"))
            text += piece;
        return true;
    });
    static constexpr std::array<std::string_view, 6> removed { "</span", "&nbsp;", "&mdash;", "&ldquo;", "&rdquo;", "&middot;" };
    for (std::string_view part : removed)
        contentRemoveAll(text, part);
    if (!Fnd::isValidText(Fnd::Str(text)))
        return false;
    item = { "text", std::move(text) };
    return true;
}

std::vector<GameStrategyContent::Item> GameStrategyContent::convert(std::string_view body)
{
    std::vector<Item> items;
    contentPieces(body, '\n', [&](std::string_view line) {
        Item item;
        if (convertLine(line, item))
            items.push_back(std::move(item));
        return true;
    });
    return items;
}
