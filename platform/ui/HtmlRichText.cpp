/*
 * Turns HTML into attributed text for display and measures its height at a given width. Markup
 * within the limits is parsed by Gumbo into a tree, and a builder walks that tree once, handing
 * each element's font and colour down to its children and gathering styled pieces of text. Block
 * elements, line breaks and list markers become pieces too, and the pieces are joined at the end.
 * Whenever the parse is refused or fails, one log line is written and the same input is shown as
 * plain text in the base style, so a caller gets a text either way.
 */
#include "platform/ui/HtmlRichText.h"

#include "platform/foundation/Log.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/GumboLibrary.h"
#include "platform/ui/HtmlMarkup.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace UI {

namespace {

bool richIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string richLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns a view into the caller's text, so it is valid just as long as that text is.
std::string_view richTrim(std::string_view text)
{
    while (!text.empty() && richIsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && richIsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Elements dropped with everything inside them: nothing of theirs is shown or loaded.
bool richIsDropped(GumboTag tag)
{
    // The walk tests this before it opens a child, so a dropped element adds no line break and its
    // children are never visited.
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
        return true;
    default:
        return false;
    }
}

// Elements that start and end on a line of their own.
bool richIsBlock(GumboTag tag)
{
    // Table cells are not listed, so the cells of a row share one line. HR is listed but draws
    // nothing: it just ends the line.
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_CENTER:
        return true;
    default:
        return false;
    }
}

// Returns -1 for a character that is not a hex digit, which callers must test before using the
// value.
int richHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads the whole number at the start and ignores what follows it, so "50%" gives 50. Gives
// nothing when there is no number or it does not fit an int. from_chars takes a minus sign, but
// neither a plus sign nor leading space, so callers strip those.
std::optional<int> richNumber(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

// "#RGB", "#RRGGBB", "rgb(r, g, b)" or a basic colour name.
std::optional<Gfx::Color> richColor(std::string_view text)
{
    std::string value = richLower(richTrim(text));
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = std::string_view(value).substr(1);
        // The short form doubles each digit: "#f80" becomes "#ff8800".
        if (hex.size() == 3)
            value = std::string { '#', hex[0], hex[0], hex[1], hex[1], hex[2], hex[2] };
        // The view is taken again because the assignment above may have replaced the storage it
        // pointed into.
        hex = std::string_view(value).substr(1);
        if (hex.size() != 6)
            return std::nullopt;
        uint32_t rgb = 0;
        for (char c : hex) {
            int digit = richHexDigit(c);
            if (digit < 0)
                return std::nullopt;
            rgb = rgb * 16 + static_cast<uint32_t>(digit);
        }
        return Gfx::Color::rgb(rgb);
    }
    if (value.starts_with("rgb(") && value.ends_with(")")) {
        // Leaves out the four characters of "rgb(" and the closing bracket, five in all.
        std::string_view inner = std::string_view(value).substr(4, value.size() - 5);
        uint32_t rgb = 0;
        int parts = 0;
        while (parts < 3) {
            size_t comma = inner.find(',');
            auto number = richNumber(richTrim(inner.substr(0, comma)));
            if (!number)
                return std::nullopt;
            // Each part shifts the earlier ones up by a byte, and out-of-range parts are clamped
            // so they cannot spill into a neighbour. "rgb(255, 0, 300)" goes 255, 65280, 16711935,
            // which is 0xFF00FF.
            rgb = rgb * 256 + static_cast<uint32_t>(std::clamp(*number, 0, 255));
            ++parts;
            if (comma == std::string_view::npos)
                break;
            inner.remove_prefix(comma + 1);
        }
        // Too few parts, as in "rgb(1, 2)", give no colour rather than a partly filled one.
        if (parts != 3)
            return std::nullopt;
        return Gfx::Color::rgb(rgb);
    }
    static const std::pair<const char*, uint32_t> names[] = {
        { "black", 0x000000 }, { "white", 0xFFFFFF }, { "red", 0xFF0000 }, { "green", 0x008000 },
        { "blue", 0x0000FF }, { "yellow", 0xFFFF00 }, { "orange", 0xFFA500 }, { "gray", 0x808080 },
        { "grey", 0x808080 }, { "purple", 0x800080 },
    };
    for (auto& [name, rgb] : names) {
        if (value == name)
            return Gfx::Color::rgb(rgb);
    }
    return std::nullopt;
}

// <font size="1".."7">, or "+n" / "-n" from 3, as browsers scale it (in points).
std::optional<double> richFontTagSize(std::string_view text)
{
    std::string_view value = richTrim(text);
    int base = 0;
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        base = 3;
        // The plus sign goes because from_chars refuses it, while a minus sign is left to be read
        // as part of the number. "+2" gives 3 + 2 = 5, so 24 points; "-1" gives 2, so 13 points.
        if (value[0] == '+')
            value.remove_prefix(1);
    }
    auto number = richNumber(value);
    if (!number)
        return std::nullopt;
    static const double sizes[] = { 10, 13, 16, 18, 24, 32, 48 };
    int index = std::clamp(base + *number, 1, 7);
    return sizes[index - 1];
}

// A CSS length in px or pt (taken as points), as "font-size" gives it.
std::optional<double> richCssSize(std::string_view text)
{
    std::string value = richLower(richTrim(text));
    if (value.ends_with("px") || value.ends_with("pt"))
        value.resize(value.size() - 2);
    double size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a number once the unit is gone, so "1.5em" and "50%" are refused.
    // "!(size > 0)" also catches NaN, which any plain comparison would let through, and isfinite
    // catches "inf".
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0) || !std::isfinite(size))
        return std::nullopt;
    // Very large sizes are cut rather than refused: "300px" gives 200.
    return std::min(size, 200.0);
}

// Null when the element lacks the attribute. The string belongs to the parse tree and must not be
// used after the tree is destroyed.
const char* richAttribute(const GumboElement& element, const char* name)
{
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : nullptr;
}

// Walks one parsed tree and collects its text as styled pieces. A builder serves for one build,
// since the pieces stay in it afterwards, and it keeps a reference to the style, which must
// outlive it.
class RichTextBuilder {
public:
    explicit RichTextBuilder(const HtmlRichText::Style& style)
        : m_style(style)
    {
    }

    Gfx::AttributedText build(const GumboNode* root)
    {
        Gfx::TextAttributes base;
        base.font = m_style.font;
        base.color = m_style.color;
        if (m_style.lineSpacing > 0) {
            Gfx::ParagraphStyle paragraph;
            paragraph.lineSpacing = m_style.lineSpacing;
            base.paragraph = paragraph;
        }
        // A stack of its own, so that deep markup costs no native stack.
        struct Frame {
            const GumboNode* node;
            size_t child;
            Gfx::TextAttributes attributes;
        };
        std::vector<Frame> stack;
        stack.push_back({ root, 0, base });
        // The loop opens children as it meets them, so the root has to be opened here to match its
        // close when its frame is popped.
        open(*root);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            // Nodes of other types have no child list and must not be read as elements; they are
            // closed and popped at once.
            const GumboVector* children = frame.node->type == GUMBO_NODE_ELEMENT || frame.node->type == GUMBO_NODE_TEMPLATE
                ? &frame.node->v.element.children
                : nullptr;
            if (!children || frame.child >= children->length) {
                close(*frame.node);
                stack.pop_back();
                continue;
            }
            // The index moves on before the child is pushed, so that the parent resumes with the
            // next sibling when the child is done.
            auto* child = static_cast<const GumboNode*>(children->data[frame.child++]);
            switch (child->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                addText(child->v.text.text, frame.attributes);
                break;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                if (richIsDropped(child->v.element.tag))
                    break;
                // Works on a copy of the parent's attributes, so a change made for this child does
                // not reach its siblings.
                Gfx::TextAttributes attributes = styled(child->v.element, frame.attributes);
                open(*child);
                // The push may move the stack's storage, after which "frame" no longer refers to
                // anything valid; it is taken afresh on the next turn.
                stack.push_back({ child, 0, std::move(attributes) });
                break;
            }
            default:
                break;
            }
        }
        // No line breaks at the end.
        while (!m_pieces.empty() && m_pieces.back().text == "\n")
            m_pieces.pop_back();
        Gfx::AttributedText text;
        for (auto& piece : m_pieces)
            text.append(piece.text, piece.attributes);
        return text;
    }

private:
    // A run of text with one look, a list marker, or a lone "\n". Line breaks stay pieces of their
    // own so that those at the end can be popped.
    struct Piece {
        std::string text;
        Gfx::TextAttributes attributes;
    };
    // One open list. "next" is the number its next item gets, and it is read for ordered lists
    // alone.
    struct List {
        bool ordered;
        int next;
    };

    // Nothing written yet counts as the start of a line. Line breaks within text never reach a
    // piece, as addText treats them as white space.
    bool atLineStart() const { return m_pieces.empty() || m_pieces.back().text.ends_with('\n'); }

    void lineBreak(const Gfx::TextAttributes& attributes) { m_pieces.push_back({ "\n", attributes }); }

    // Ends the current line, if any text stands on it.
    void endLine(const Gfx::TextAttributes& attributes)
    {
        // Adjacent block edges, as in "</p><p>", therefore give one line break and no empty line
        // between them.
        if (!atLineStart())
            lineBreak(attributes);
        // White space before a block edge must not turn up in front of the next line's text.
        m_pendingSpace = false;
    }

    // Collapses white space across text nodes as well as within one, because the pending flag
    // outlives the call. "a <b> b</b>" gives "a" and then " b": one space, carried by the later
    // piece. Space at the start of a line is dropped, and a node of white space alone adds no
    // piece. The same applies inside PRE.
    void addText(std::string_view text, const Gfx::TextAttributes& attributes)
    {
        std::string out;
        for (char c : text) {
            if (richIsSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            if (m_pendingSpace && !(out.empty() && atLineStart()))
                out += ' ';
            m_pendingSpace = false;
            out += c;
        }
        if (!out.empty())
            m_pieces.push_back({ std::move(out), attributes });
    }

    // Takes the parent's attributes by value and returns them changed for this element. Tags not
    // handled here, headings among them, pass on the parent's look.
    Gfx::TextAttributes styled(const GumboElement& element, Gfx::TextAttributes attributes) const
    {
        Gfx::Font font = attributes.font.value_or(m_style.font);
        switch (element.tag) {
        case GUMBO_TAG_B:
        case GUMBO_TAG_STRONG:
            // A named face keeps its own weight: bold is the system font's.
            font.name.clear();
            font.weight = Gfx::Font::Weight::Bold;
            break;
        case GUMBO_TAG_I:
        case GUMBO_TAG_EM:
            font.italic = true;
            break;
        case GUMBO_TAG_U:
            attributes.underline = true;
            break;
        case GUMBO_TAG_FONT:
            if (const char* color = richAttribute(element, "color"); color)
                if (auto value = richColor(color))
                    attributes.color = *value;
            if (const char* size = richAttribute(element, "size"); size)
                if (auto value = richFontTagSize(size))
                    font.size = *value;
            break;
        default:
            break;
        }
        // Read after the FONT attributes, so an inline style wins over them: color="red" with
        // style="color: blue" gives blue.
        if (element.tag == GUMBO_TAG_SPAN || element.tag == GUMBO_TAG_FONT) {
            if (const char* style = richAttribute(element, "style"); style)
                applyInlineStyle(style, attributes, font);
        }
        // The switch and the inline style change a local copy of the font, which takes effect
        // here.
        attributes.font = font;
        return attributes;
    }

    // Of an inline style only "color" and "font-size" are read.
    static void applyInlineStyle(std::string_view style, Gfx::TextAttributes& attributes, Gfx::Font& font)
    {
        // Later declarations win over earlier ones, and one whose value cannot be read leaves the
        // look as it was: "color: red; color: x" stays red.
        while (!style.empty()) {
            size_t semicolon = style.find(';');
            std::string_view declaration = style.substr(0, semicolon);
            style = semicolon == std::string_view::npos ? std::string_view() : style.substr(semicolon + 1);
            size_t colon = declaration.find(':');
            if (colon == std::string_view::npos)
                continue;
            std::string name = richLower(richTrim(declaration.substr(0, colon)));
            std::string_view value = declaration.substr(colon + 1);
            if (name == "color") {
                if (auto color = richColor(value))
                    attributes.color = *color;
            } else if (name == "font-size") {
                if (auto size = richCssSize(value))
                    font.size = *size;
            }
        }
    }

    void open(const GumboNode& node)
    {
        if (node.type != GUMBO_NODE_ELEMENT)
            return;
        GumboTag tag = node.v.element.tag;
        if (tag == GUMBO_TAG_BR) {
            // Breaks the line even when nothing stands on it, unlike endLine, so "a<br><br>b"
            // keeps an empty line between the two.
            lineBreak(m_pieces.empty() ? Gfx::TextAttributes {} : m_pieces.back().attributes);
            m_pendingSpace = false;
            return;
        }
        if (!richIsBlock(tag))
            return;
        // Comes before the list marker is added, so that the marker starts a line of its own. The
        // break takes the look of the text it ends.
        endLine(m_pieces.empty() ? Gfx::TextAttributes {} : m_pieces.back().attributes);
        // Nested lists each get their own counter, and the outer one goes on where it stopped once
        // the inner list is closed.
        if (tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL)
            m_lists.push_back({ tag == GUMBO_TAG_OL, 1 });
        if (tag == GUMBO_TAG_LI) {
            std::string marker = "• ";
            // Numbers come from the innermost open list. An item outside any list gets the bullet.
            if (!m_lists.empty() && m_lists.back().ordered)
                marker = std::to_string(m_lists.back().next++) + ". ";
            // The marker takes the base font and colour, so bold or coloured markup around the
            // list does not change it.
            Gfx::TextAttributes attributes;
            attributes.font = m_style.font;
            attributes.color = m_style.color;
            m_pieces.push_back({ std::move(marker), attributes });
        }
    }

    // Mirrors open: a list leaves the stack here, and the line ends so that text after the block
    // does not run on from it.
    void close(const GumboNode& node)
    {
        if (node.type != GUMBO_NODE_ELEMENT)
            return;
        GumboTag tag = node.v.element.tag;
        if (!richIsBlock(tag))
            return;
        if ((tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL) && !m_lists.empty())
            m_lists.pop_back();
        endLine(m_pieces.empty() ? Gfx::TextAttributes {} : m_pieces.back().attributes);
    }

    const HtmlRichText::Style& m_style;
    std::vector<Piece> m_pieces;
    std::vector<List> m_lists;
    // White space was met but not yet written; the next visible character decides whether it
    // becomes a space.
    bool m_pendingSpace { false };
};

Gfx::AttributedText richPlain(std::string_view html, const HtmlRichText::Style& style)
{
    Gfx::TextAttributes attributes;
    attributes.font = style.font;
    attributes.color = style.color;
    return Gfx::AttributedText(HtmlMarkup::plainText(html), attributes);
}

}

Gfx::AttributedText HtmlRichText::make(std::string_view html, const Style& style)
{
    // The size is tested first because it costs nothing, while the depth test has to scan the
    // markup. Markup exactly at either limit is still parsed.
    if (html.size() > HtmlMarkup::maxBytes) {
        Fnd::log("html text: " + std::to_string(html.size()) + " bytes, more than " + std::to_string(HtmlMarkup::maxBytes)
            + "; shown as plain text");
        return richPlain(html, style);
    }
    if (int depth = HtmlMarkup::nestingDepth(html); depth > HtmlMarkup::maxDepth) {
        Fnd::log("html text: nesting " + std::to_string(depth) + " deeper than " + std::to_string(HtmlMarkup::maxDepth)
            + "; shown as plain text");
        return richPlain(html, style);
    }
    // Has to succeed before the default options are asked for or the parser is called.
    if (std::string error; !GumboLibrary::load(&error)) {
        Fnd::log("html text: " + error + "; shown as plain text");
        return richPlain(html, style);
    }
    GumboOptions options = GumboLibrary::defaultOptions();
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    if (!output) {
        Fnd::log("html text: the markup did not parse; shown as plain text");
        return richPlain(html, style);
    }
    // The builder reads text and attribute values straight from the tree, so the build must finish
    // before the output is destroyed.
    Gfx::AttributedText text = RichTextBuilder(style).build(output->root);
    // Takes the same options as the parse, since Gumbo frees the tree through the deallocator they
    // hold.
    gumbo_destroy_output(&options, output);
    return text;
}

// An empty text takes no height and is never laid out; any other is measured by TextLayout at the
// given width.
double HtmlRichText::heightForWidth(const Gfx::AttributedText& text, double width)
{
    if (text.isEmpty())
        return 0;
    return Gfx::TextLayout::measure(text, { width, 0 }).height;
}

}
