/*
 * Measures how deep markup nests and reduces markup to plain text, both by scanning characters
 * without building a tree. HtmlRichText asks for the depth before it parses and takes the plain
 * text when it cannot or should not parse. The depth scan hops from one "<" to the next and skips
 * comments and raw text, so that tags written there are not counted. Neither method keeps state
 * between calls, and both accept unfinished or empty markup.
 */
#include "platform/ui/HtmlMarkup.h"

#include <algorithm>
#include <cctype>

namespace UI {

namespace {

bool htmlMarkupIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Collapses runs of white space into one space and trims both ends.
std::string htmlMarkupCollapse(std::string_view text)
{
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (htmlMarkupIsSpace(c)) {
            // Leading space is lost because nothing is written yet, and trailing space stays
            // pending and is never written: "  a \n b " gives "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

bool htmlMarkupIsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':'
        || c == '_';
}

// Elements that never hold others (void) or whose end tag may be left out: they do not
// deepen the tree in the scan.
bool htmlMarkupScanSkips(std::string_view name)
{
    static constexpr std::string_view names[] = { "area", "base", "br", "col", "embed", "hr", "img", "input",
        "link", "meta", "param", "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th", "option",
        "optgroup", "thead", "tbody", "tfoot", "colgroup", "caption", "rb", "rt", "rp", "rtc", "html", "head",
        "body", "keygen", "frame", "basefont", "bgsound", "image", "menuitem" };
    for (auto skip : names) {
        if (name == skip)
            return true;
    }
    return false;
}

// Elements whose content is text up to their end tag.
bool htmlMarkupScanIsRawText(std::string_view name)
{
    return name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp"
        || name == "iframe" || name == "noembed" || name == "noframes" || name == "plaintext";
}

// The needle must already be in lower case, since just the text's side is folded. Returns npos
// when there is no match.
size_t htmlMarkupFindNoCase(std::string_view text, std::string_view needle, size_t from)
{
    for (size_t i = from; i + needle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == needle[k])
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string_view::npos;
}

}

int HtmlMarkup::nestingDepth(std::string_view html)
{
    int depth = 0;
    int deepest = 0;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        std::string_view rest = html.substr(at);
        if (rest.starts_with("<!--")) {
            size_t end = html.find("-->", at + 4);
            // A comment that never ends swallows the rest, which ends the scan.
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        bool closing = rest.starts_with("</");
        size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        std::string name;
        while (nameEnd < html.size() && htmlMarkupIsNameChar(html[nameEnd]))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[nameEnd++])));
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) {
            // A "<" not followed by a letter opens no element, as in "a < b" or a doctype, so the
            // scan steps over that one character.
            at += 1;
            continue;
        }
        size_t close = html.find('>', nameEnd);
        if (close == std::string_view::npos)
            break;
        at = close + 1;
        if (htmlMarkupScanSkips(name))
            continue;
        if (closing) {
            // A stray end tag at depth 0 must not go negative, or it would hide a later level:
            // "</div><div>" still gives 1.
            depth = std::max(0, depth - 1);
            continue;
        }
        if (html[close - 1] == '/')
            continue;
        // "<div><b>x</b></div><ul></ul>" goes through 1, 2, 1, 0, 1, 0 and gives 2.
        deepest = std::max(deepest, ++depth);
        if (htmlMarkupScanIsRawText(name)) {
            // Stops at the end tag rather than after it, so that the next turn counts it and takes
            // back the level just added.
            size_t end = htmlMarkupFindNoCase(html, "</" + name, at);
            at = end == std::string_view::npos ? html.size() : end;
        }
    }
    return deepest;
}

std::string HtmlMarkup::plainText(std::string_view html)
{
    std::string text;
    text.reserve(html.size());
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            text += c;
    }
    std::string out;
    size_t start = 0;
    // The bound includes the size itself, so a last line without "\n" and an empty text both end
    // the loop cleanly; start then passes the size.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = htmlMarkupCollapse(std::string_view(text).substr(start, end - start));
        if (!line.empty()) {
            if (!out.empty())
                out += '\n';
            out += line;
        }
        start = end + 1;
    }
    return out;
}

}
