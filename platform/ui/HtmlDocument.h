#pragma once

#include "platform/foundation/Str.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

// What the web view shows of an HTML page: its title, its visible text in reading order cut
// into blocks (one per paragraph, heading, list item, line break...), and the elements a
// person can tap (links and elements that post a script message). Parsing never fails:
// any text gives a document, as a browser's parser would.
class HtmlDocument {
public:
    struct Block {
        // White space collapsed and trimmed; never empty.
        std::string text;
        // 1 to 6 for headings, 0 otherwise.
        int headingLevel { 0 };
        // Inside a link or a message element.
        bool tappable { false };
    };

    // An <a href> or an element with a "data-message-handler" attribute.
    struct Element {
        std::string tag;
        Fnd::Str id;
        // Its visible text, white space collapsed and trimmed.
        std::string text;
        Fnd::Str href;
        Fnd::Str target;
        // The script message the element posts when tapped: handler name and body text.
        Fnd::Str messageHandler;
        Fnd::Str messageBody;
        // The first block holding its text (blocks().size() when it has none).
        size_t block { 0 };
    };

    // An embedded frame (<iframe src>): its own page, loaded by the web view after the page.
    struct Frame {
        Fnd::Str id;
        // The src as written (resolved by the web view against the page's address).
        std::string src;
    };

    // Past either limit a page is shown as its text without structure (the markup dropped),
    // with one log line: the parse costs memory and time that grow with the nesting depth.
    static constexpr size_t maxBytes = size_t(2) << 20;
    static constexpr int maxDepth = 512;

    HtmlDocument() = default;
    // Any thread.
    static HtmlDocument parse(std::string_view html);
    // A document showing plain text (no markup): one block per non-empty line.
    static HtmlDocument fromPlainText(std::string_view text);
    // The text of markup with its tags dropped, as fromPlainText.
    static HtmlDocument fromMarkupAsText(std::string_view html);
    // The deepest nesting of elements that the markup opens, by a linear scan that counts
    // start and end tags (void elements and those whose end tag may be left out do not
    // count); an upper bound for ordinary pages.
    static int nestingDepth(std::string_view html);

    // The text of <title>, white space collapsed and trimmed; nil when the page has none.
    const Fnd::Str& title() const { return m_title; }
    // The href of the first <base>, nil when none.
    const Fnd::Str& baseHref() const { return m_baseHref; }
    const std::vector<Block>& blocks() const { return m_blocks; }
    const std::vector<Element>& elements() const { return m_elements; }
    const std::vector<Frame>& frames() const { return m_frames; }
    // The blocks' text joined by "\n".
    std::string text() const;

    // The element whose id is `key`, else the first whose text is `key`; null when none.
    const Element* findElement(std::string_view key) const;

private:
    friend class HtmlDocumentBuilder;

    Fnd::Str m_title;
    Fnd::Str m_baseHref;
    std::vector<Block> m_blocks;
    std::vector<Element> m_elements;
    std::vector<Frame> m_frames;
};

}
