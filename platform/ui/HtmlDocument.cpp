/*
 * Turns HTML into blocks of plain text plus lists of tappable elements and frames. parse checks
 * size and nesting first, and falls back to stripping the tags when either limit is passed;
 * otherwise gumbo builds a tree and HtmlDocumentBuilder walks it once. The walk gathers text in a
 * pending string, which becomes a block whenever a block tag is entered or left. Tappable elements
 * collect their own text at the same time and remember the block where it starts, so blocks and
 * elements must be filled in the same pass.
 */
#include "platform/ui/HtmlDocument.h"

#include "platform/foundation/Log.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>

namespace UI {

namespace {

bool htmlDocIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Collapses runs of white space into one space and trims both ends.
std::string htmlDocCollapse(std::string_view text)
{
    std::string out;
    // A space is only noted here and written before the next visible character. Leading space is
    // dropped because out is still empty, trailing space because nothing follows it: "  a   b "
    // gives "a b".
    bool pendingSpace = false;
    for (char c : text) {
        if (htmlDocIsSpace(c)) {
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

// Tags that end the running block of text both when entered and when left. BR is among them, so
// "a<br>b" gives two blocks.
bool htmlDocIsBlockTag(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

// Elements whose content is never shown as text.
bool htmlDocIsHiddenTag(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
        return true;
    default:
        return false;
    }
}

int htmlDocHeadingLevel(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_H1:
        return 1;
    case GUMBO_TAG_H2:
        return 2;
    case GUMBO_TAG_H3:
        return 3;
    case GUMBO_TAG_H4:
        return 4;
    case GUMBO_TAG_H5:
        return 5;
    case GUMBO_TAG_H6:
        return 6;
    default:
        return 0;
    }
}

// A missing attribute gives a default Str, which the callers test for with isNil().
Fnd::Str htmlDocAttribute(const GumboElement& element, const char* name)
{
    if (const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name))
        return Fnd::Str(std::string(attribute->value));
    return {};
}

std::string htmlDocTagName(const GumboNode& node)
{
    const GumboElement& element = node.v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    // gumbo has no normalized name for a tag it does not know, so the name is cut out of the
    // source text and put in lower case: <My-Tag a="1"> gives "my-tag".
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data ? piece.data : "", piece.length);
    for (auto& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

const GumboVector* htmlDocChildren(const GumboNode& node)
{
    // The node's data is a union, so the type must be checked before a member of it is read. Text
    // and comment nodes have no children and give null.
    if (node.type == GUMBO_NODE_DOCUMENT)
        return &node.v.document.children;
    if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE)
        return &node.v.element.children;
    return nullptr;
}

// The text of a subtree, as is (for <title>); without recursion.
std::string htmlDocRawText(const GumboNode& root)
{
    std::string out;
    std::vector<const GumboNode*> stack { &root };
    while (!stack.empty()) {
        const GumboNode& node = *stack.back();
        stack.pop_back();
        if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
            out += node.v.text.text;
            continue;
        }
        if (node.type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboVector& children = node.v.element.children;
        // Children are pushed last to first, so the first one is popped first and the text comes
        // out in document order.
        for (unsigned i = children.length; i-- > 0;)
            stack.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    return out;
}

}

// Walks the parsed tree once, in document order, with a stack of its own: a page's depth
// never reaches the thread's stack.
class HtmlDocumentBuilder {
public:
    explicit HtmlDocumentBuilder(HtmlDocument& document)
        : m_document(document)
    {
    }

    void walk(const GumboNode& root)
    {
        m_stack.push_back({ &root });
        while (!m_stack.empty()) {
            // This reference points into m_stack, and enter may push and reallocate it. The child
            // index is therefore advanced before enter is called, and frame is not touched
            // afterwards.
            Frame& frame = m_stack.back();
            const GumboVector* children = frame.visitChildren ? htmlDocChildren(*frame.node) : nullptr;
            if (children && frame.next < children->length) {
                const auto& child = *static_cast<const GumboNode*>(children->data[frame.next++]);
                if (frame.headOnly && child.type != GUMBO_NODE_ELEMENT)
                    continue;
                enter(child);
                continue;
            }
            // Copied because pop_back destroys the frame that leave still needs.
            Frame done = frame;
            m_stack.pop_back();
            leave(done);
        }
        // Text after the last block tag is still pending here and would otherwise be lost.
        flushBlock();
    }

private:
    // An element whose children are being walked; next is the index of the child to visit next.
    struct Frame {
        const GumboNode* node { nullptr };
        unsigned next { 0 };
        bool visitChildren { true };
        // In <head>: only its elements (<title>, <base>) matter.
        bool headOnly { false };
        bool block { false };
        // Set when the element was pushed on m_open, so that leave knows to pop it.
        bool tappable { false };
        int savedHeading { 0 };
    };

    // Visits a node; an element with children to walk goes on the stack.
    void enter(const GumboNode& node)
    {
        switch (node.type) {
        case GUMBO_NODE_DOCUMENT:
            m_stack.push_back({ &node });
            return;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            appendText(node.v.text.text);
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            enterElement(node);
            return;
        case GUMBO_NODE_COMMENT:
            return;
        }
    }

    void enterElement(const GumboNode& node)
    {
        const GumboElement& element = node.v.element;
        // Title and head are handled before the hidden tag test, which lists both and would drop
        // them. The first title found is kept.
        if (element.tag == GUMBO_TAG_TITLE) {
            if (m_document.m_title.isNil())
                m_document.m_title = Fnd::Str(htmlDocCollapse(htmlDocRawText(node)));
            return;
        }
        // A base without href leaves the field nil, so a later one can still fill it.
        if (element.tag == GUMBO_TAG_BASE && m_document.m_baseHref.isNil())
            m_document.m_baseHref = htmlDocAttribute(element, "href");
        if (element.tag == GUMBO_TAG_HEAD) {
            Frame frame { &node };
            frame.headOnly = true;
            frame.savedHeading = m_heading;
            m_stack.push_back(frame);
            return;
        }
        // A frame is recorded by its address only, and its content is not walked. Without a src
        // nothing is recorded.
        if (element.tag == GUMBO_TAG_IFRAME) {
            Fnd::Str src = htmlDocAttribute(element, "src");
            if (!src.isEmpty())
                m_document.m_frames.push_back({ htmlDocAttribute(element, "id"), src.utf8() });
            return;
        }
        if (htmlDocIsHiddenTag(element.tag))
            return;

        Frame frame { &node };
        frame.block = htmlDocIsBlockTag(element.tag);
        // The text gathered so far stands before this element, so it is closed off as a block of
        // its own first.
        if (frame.block)
            flushBlock();
        frame.savedHeading = m_heading;
        if (int level = htmlDocHeadingLevel(element.tag))
            m_heading = level;

        Fnd::Str href = element.tag == GUMBO_TAG_A ? htmlDocAttribute(element, "href") : Fnd::Str();
        Fnd::Str handler = htmlDocAttribute(element, "data-message-handler");
        // A link needs an href to be tappable, while an element of another tag becomes tappable
        // through its data-message-handler attribute.
        frame.tappable = !href.isNil() || !handler.isNil();
        if (frame.tappable) {
            HtmlDocument::Element item;
            item.tag = htmlDocTagName(node);
            item.id = htmlDocAttribute(element, "id");
            item.href = href;
            item.target = htmlDocAttribute(element, "target");
            item.messageHandler = handler;
            item.messageBody = htmlDocAttribute(element, "data-message-body");
            // The largest size_t means that no visible text has been seen yet; appendText replaces
            // it with a block index.
            item.block = static_cast<size_t>(-1);
            // Holds an index instead of a pointer, since m_elements may reallocate when a nested
            // tappable element is added.
            m_open.push_back(m_document.m_elements.size());
            m_document.m_elements.push_back(std::move(item));
        }

        // The alternative text stands in for the image, so a link around a lone image still gets a
        // text. The spaces keep it from running into its neighbors, and collapsing removes the
        // surplus.
        if (element.tag == GUMBO_TAG_IMG) {
            Fnd::Str alt = htmlDocAttribute(element, "alt");
            if (!alt.isEmpty())
                appendText(" " + alt.utf8() + " ");
        }
        m_stack.push_back(frame);
    }

    void leave(const Frame& frame)
    {
        // Elements are left in the reverse order of entering, so the last index is the one of this
        // element.
        if (frame.tappable)
            m_open.pop_back();
        m_heading = frame.savedHeading;
        if (frame.block)
            flushBlock();
    }

    // Adds text to the pending block and to every open tappable element, so nested ones each get
    // it. White space is kept as it is, because only the joined text shows which spaces are
    // surplus.
    void appendText(std::string_view text)
    {
        m_pending += text;
        if (m_open.empty())
            return;
        bool visible = false;
        for (char c : text)
            visible = visible || !htmlDocIsSpace(c);
        for (size_t index : m_open) {
            auto& item = m_document.m_elements[index];
            item.text += text;
            // The pending text becomes the next block pushed, so its index is the present number
            // of blocks. With two blocks done, an element whose first visible text arrives now
            // gets 2. White space alone does not count, since it may be flushed without making a
            // block.
            if (visible && item.block == static_cast<size_t>(-1))
                item.block = m_document.m_blocks.size();
        }
        if (visible)
            m_pendingTappable = true;
    }

    // Ends the running block. Pending text of white space only adds nothing, so nested or empty
    // block tags leave no empty blocks, but the text and the tappable flag are cleared either way.
    void flushBlock()
    {
        std::string text = htmlDocCollapse(m_pending);
        m_pending.clear();
        if (!text.empty())
            m_document.m_blocks.push_back({ std::move(text), m_heading, m_pendingTappable });
        m_pendingTappable = false;
    }

    HtmlDocument& m_document;
    std::vector<Frame> m_stack;
    std::string m_pending;
    bool m_pendingTappable { false };
    int m_heading { 0 };
    // Indices into m_elements of the tappable elements entered and not yet left, outermost first.
    std::vector<size_t> m_open;
};

HtmlDocument HtmlDocument::parse(std::string_view html)
{
    if (html.size() > maxBytes) {
        Fnd::log("HtmlDocument: a page of " + std::to_string(html.size()) + " bytes is past the limit of "
            + std::to_string(maxBytes) + "; shown as text");
        return fromMarkupAsText(html);
    }
    // Measured on the source text before the tree is built, so a page past the limit is not given
    // to gumbo.
    if (int depth = nestingDepth(html); depth > maxDepth) {
        Fnd::log("HtmlDocument: a page nested " + std::to_string(depth) + " levels deep is past the limit of "
            + std::to_string(maxDepth) + "; shown as text");
        return fromMarkupAsText(html);
    }
    HtmlDocument document;
    GumboOptions options = kGumboDefaultOptions;
    // The parser's error list is never read: it would only grow with a broken page.
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    if (!output)
        return document;
    HtmlDocumentBuilder builder(document);
    // The walk must finish before the output is destroyed, because the nodes and their text belong
    // to it. The document keeps its own copies.
    builder.walk(*output->document);
    gumbo_destroy_output(&options, output);
    for (auto& element : document.m_elements) {
        // Collapsed only now that all pieces are joined: "a " and "b" from two nodes must give "a
        // b".
        element.text = htmlDocCollapse(element.text);
        // An element without visible text gets the number of blocks, one past the last index, so
        // check the range before using it to look up a block.
        if (element.block == static_cast<size_t>(-1))
            element.block = document.m_blocks.size();
    }
    return document;
}

namespace {

bool htmlDocIsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':'
        || c == '_';
}

// Elements that never hold others (void) or whose end tag may be left out: they do not
// deepen the tree in the scan.
bool htmlDocScanSkips(std::string_view name)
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
bool htmlDocScanIsRawText(std::string_view name)
{
    return name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp"
        || name == "iframe" || name == "noembed" || name == "noframes" || name == "plaintext";
}

// Only the text is put in lower case, so the needle must already be lower case. A needle longer
// than the remaining text gives npos.
size_t htmlDocFindNoCase(std::string_view text, std::string_view needle, size_t from)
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

// Estimates the depth of the tree from the tags alone. "<div><b>x</b><p></div>" counts div as 1
// and b as 2, skips p, and returns 2.
int HtmlDocument::nestingDepth(std::string_view html)
{
    int depth = 0;
    int deepest = 0;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        std::string_view rest = html.substr(at);
        // Tags inside a comment do not count. A comment that is never closed ends the scan.
        if (rest.starts_with("<!--")) {
            size_t end = html.find("-->", at + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        bool closing = rest.starts_with("</");
        size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        std::string name;
        while (nameEnd < html.size() && htmlDocIsNameChar(html[nameEnd]))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[nameEnd++])));
        // A '<' without a letter after it, as in "a < b" or a doctype, opens no element, so the
        // scan resumes at the next character.
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) {
            at += 1;
            continue;
        }
        size_t close = html.find('>', nameEnd);
        if (close == std::string_view::npos)
            break;
        at = close + 1;
        // Comes before the closing test, so that neither the start nor the end tag of such an
        // element moves the count.
        if (htmlDocScanSkips(name))
            continue;
        if (closing) {
            // Stray end tags stop at zero, so they cannot offset elements opened later.
            depth = std::max(0, depth - 1);
            continue;
        }
        if (html[close - 1] == '/')
            continue;
        deepest = std::max(deepest, ++depth);
        // A '<' in a script or style is plain text, so the scan jumps to the end tag, which the
        // next round counts as closing. Without an end tag the rest of the page is skipped.
        if (htmlDocScanIsRawText(name)) {
            size_t end = htmlDocFindNoCase(html, "</" + name, at);
            at = end == std::string_view::npos ? html.size() : end;
        }
    }
    return deepest;
}

// Drops what stands between '<' and '>' without building a tree, so it also serves pages that
// parse turns down. A '>' outside a tag is kept: "a <b>c</b> > d" gives "a c > d". Line breaks
// survive and separate the blocks.
HtmlDocument HtmlDocument::fromMarkupAsText(std::string_view html)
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
    return fromPlainText(text);
}

// Makes one block of each line that is not blank, so "a\n\nb" gives two blocks. There are no
// elements in the result.
HtmlDocument HtmlDocument::fromPlainText(std::string_view text)
{
    HtmlDocument document;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line = htmlDocCollapse(text.substr(start, end - start));
        if (!line.empty())
            document.m_blocks.push_back({ std::move(line), 0, false });
        // Steps past the line break; after the last line this exceeds the size and ends the loop.
        start = end + 1;
    }
    return document;
}

std::string HtmlDocument::text() const
{
    std::string out;
    for (const auto& block : m_blocks) {
        // Blocks are never empty, so an empty out means that this is the first one and needs no
        // separator.
        if (!out.empty())
            out += '\n';
        out += block.text;
    }
    return out;
}

// Searches all ids before any text, so an id match wins over an earlier element whose text
// matches. Among equals the first in document order is returned. The pointer refers into
// m_elements, so it must not outlive the document.
const HtmlDocument::Element* HtmlDocument::findElement(std::string_view key) const
{
    for (const auto& element : m_elements) {
        if (element.id == key)
            return &element;
    }
    for (const auto& element : m_elements) {
        if (element.text == key)
            return &element;
    }
    return nullptr;
}

}
