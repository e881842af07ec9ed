#pragma once

#include "platform/render/TextStyle.h"
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Gfx {

// Text with attributes over UTF-16 ranges. The text is kept in UTF-8; every index and
// range of the interface counts UTF-16 code units. Ranges outside the text are clamped
// (and logged), never a crash.
class AttributedText {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(std::string text, TextAttributes attributes = {});
    // One U+FFFC character carrying the attachment.
    static AttributedText attachment(TextAttachment attachment);

    const std::string& string() const { return m_text; }
    size_t length() const { return m_length; }
    bool isEmpty() const { return m_text.empty(); }

    // Merges the given attributes into the range.
    void addAttributes(TextRange range, const TextAttributes& attributes);
    // Replaces every attribute of the range.
    void setAttributes(TextRange range, const TextAttributes& attributes);
    void append(const AttributedText& other);
    void append(std::string_view text, const TextAttributes& attributes = {});

    // The attributes at a UTF-16 index (empty past the end).
    TextAttributes attributesAt(size_t index) const;
    // The runs of equal attributes, in order, covering the whole text.
    const std::vector<Run>& runs() const { return m_runs; }

    // UTF-16 index -> UTF-8 byte offset; an index inside a surrogate pair gives the pair's start.
    size_t byteOffset(size_t index16) const;
    // Each run's start and end as byteOffset gives them, in one walk over the text.
    std::vector<std::pair<size_t, size_t>> runByteRanges() const;

    bool operator==(const AttributedText&) const = default;

private:
    TextRange clamped(TextRange range) const;
    void splitAt(size_t index16);
    void coalesce();

    std::string m_text;
    size_t m_length { 0 };
    std::vector<Run> m_runs;
};

}
