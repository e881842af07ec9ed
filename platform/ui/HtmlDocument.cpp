#include "platform/ui/HtmlDocument.h"

#include <gumbo.h>

#include <cctype>

namespace UI {

namespace {

bool htmlDocIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Collapses runs of white space into one space and trims both ends.
std::string htmlDocCollapse(std::string_view text)
{
    std::string out;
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
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data ? piece.data : "", piece.length);
    for (auto& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The text of a subtree, as is (for <title>).
void htmlDocRawText(const GumboNode& node, std::string& out)
{
    if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
        out += node.v.text.text;
        return;
    }
    if (node.type != GUMBO_NODE_ELEMENT)
        return;
    const GumboVector& children = node.v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        htmlDocRawText(*static_cast<const GumboNode*>(children.data[i]), out);
}

}

// Walks the parsed tree once, in document order.
class HtmlDocumentBuilder {
public:
    explicit HtmlDocumentBuilder(HtmlDocument& document)
        : m_document(document)
    {
    }

    void visit(const GumboNode& node)
    {
        switch (node.type) {
        case GUMBO_NODE_DOCUMENT: {
            const GumboVector& children = node.v.document.children;
            for (unsigned i = 0; i < children.length; ++i)
                visit(*static_cast<const GumboNode*>(children.data[i]));
            break;
        }
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            appendText(node.v.text.text);
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            visitElement(node);
            break;
        case GUMBO_NODE_COMMENT:
            break;
        }
    }

    void finish() { flushBlock(); }

private:
    void visitElement(const GumboNode& node)
    {
        const GumboElement& element = node.v.element;
        if (element.tag == GUMBO_TAG_TITLE) {
            if (m_document.m_title.isNil()) {
                std::string raw;
                htmlDocRawText(node, raw);
                m_document.m_title = Fnd::Str(htmlDocCollapse(raw));
            }
            return;
        }
        if (element.tag == GUMBO_TAG_BASE && m_document.m_baseHref.isNil())
            m_document.m_baseHref = htmlDocAttribute(element, "href");
        if (element.tag == GUMBO_TAG_HEAD) {
            // <title> and <base> live here; nothing else in it is shown.
            visitChildren(element, true);
            return;
        }
        if (htmlDocIsHiddenTag(element.tag))
            return;

        bool block = htmlDocIsBlockTag(element.tag);
        if (block)
            flushBlock();
        int savedHeading = m_heading;
        if (int level = htmlDocHeadingLevel(element.tag))
            m_heading = level;

        Fnd::Str href = element.tag == GUMBO_TAG_A ? htmlDocAttribute(element, "href") : Fnd::Str();
        Fnd::Str handler = htmlDocAttribute(element, "data-message-handler");
        bool tappable = !href.isNil() || !handler.isNil();
        if (tappable) {
            HtmlDocument::Element item;
            item.tag = htmlDocTagName(node);
            item.id = htmlDocAttribute(element, "id");
            item.href = href;
            item.target = htmlDocAttribute(element, "target");
            item.messageHandler = handler;
            item.messageBody = htmlDocAttribute(element, "data-message-body");
            item.block = static_cast<size_t>(-1);
            m_open.push_back(m_document.m_elements.size());
            m_document.m_elements.push_back(std::move(item));
        }

        if (element.tag == GUMBO_TAG_IMG) {
            Fnd::Str alt = htmlDocAttribute(element, "alt");
            if (!alt.isEmpty())
                appendText(" " + alt.utf8() + " ");
        }
        visitChildren(element, false);

        if (tappable)
            m_open.pop_back();
        m_heading = savedHeading;
        if (block)
            flushBlock();
    }

    void visitChildren(const GumboElement& element, bool headOnly)
    {
        for (unsigned i = 0; i < element.children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
            if (headOnly && child.type != GUMBO_NODE_ELEMENT)
                continue;
            visit(child);
        }
    }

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
            if (visible && item.block == static_cast<size_t>(-1))
                item.block = m_document.m_blocks.size();
        }
        if (visible)
            m_pendingTappable = true;
    }

    void flushBlock()
    {
        std::string text = htmlDocCollapse(m_pending);
        m_pending.clear();
        if (!text.empty())
            m_document.m_blocks.push_back({ std::move(text), m_heading, m_pendingTappable });
        m_pendingTappable = false;
    }

    HtmlDocument& m_document;
    std::string m_pending;
    bool m_pendingTappable { false };
    int m_heading { 0 };
    std::vector<size_t> m_open;
};

HtmlDocument HtmlDocument::parse(std::string_view html)
{
    HtmlDocument document;
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (!output)
        return document;
    HtmlDocumentBuilder builder(document);
    builder.visit(*output->document);
    builder.finish();
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    for (auto& element : document.m_elements) {
        element.text = htmlDocCollapse(element.text);
        if (element.block == static_cast<size_t>(-1))
            element.block = document.m_blocks.size();
    }
    return document;
}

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
        start = end + 1;
    }
    return document;
}

std::string HtmlDocument::text() const
{
    std::string out;
    for (const auto& block : m_blocks) {
        if (!out.empty())
            out += '\n';
        out += block.text;
    }
    return out;
}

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
