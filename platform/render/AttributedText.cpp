/*
 * Keeps UTF-8 text beside a list of attribute runs measured in UTF-16 units. The runs are in
 * order, touch without overlapping and cover the whole text, and neighbours differ in their
 * attributes. Changes to a range keep this by clamping it, splitting the runs at its two ends,
 * changing the runs inside and merging equal neighbours again. Byte offsets are computed from the
 * text on request, not stored.
 */
#include "platform/render/AttributedText.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text16.h"
#include <algorithm>
#include <string_view>

namespace Gfx {

AttributedText::AttributedText(std::string text, TextAttributes attributes)
    : m_text(std::move(text))
    , m_length(Fnd::Text16::length(m_text))
{
    // Empty text gets no run, so its attributes are dropped and the run list stays empty.
    if (m_length)
        m_runs.push_back({ { 0, m_length }, std::move(attributes) });
}

AttributedText AttributedText::attachment(TextAttachment attachment)
{
    TextAttributes attributes;
    attributes.attachment = std::move(attachment);
    return AttributedText("\xEF\xBF\xBC", std::move(attributes));
}

size_t AttributedText::byteOffset(size_t index16) const
{
    if (index16 >= m_length)
        return m_text.size();
    return Fnd::Text16::utf8Offset(m_text, index16);
}

std::vector<std::pair<size_t, size_t>> AttributedText::runByteRanges() const
{
    std::vector<std::pair<size_t, size_t>> ranges;
    ranges.reserve(m_runs.size());
    // The last index whose character is known to start at `placeByte`: the runs come in order, so
    // each offset is counted on from there instead of from the start of the text.
    size_t placeIndex = 0;
    size_t placeByte = 0;
    auto offset = [&](size_t index16) {
        if (index16 >= m_length)
            return m_text.size();
        // For "a", a four-byte character and "b", the units start at 0, 1 and 3 and the bytes at
        // 0, 1 and 5. Index 3 counted from the start gives byte 5, and (3, 5) becomes the new
        // place to count from.
        size_t byte = placeByte + Fnd::Text16::utf8Offset(std::string_view(m_text).substr(placeByte), index16 - placeIndex);
        // A character of four bytes is two units, and the index may be its second: no place then.
        if (static_cast<unsigned char>(m_text[byte]) < 0xF0) {
            placeIndex = index16;
            placeByte = byte;
        }
        return byte;
    };
    for (const auto& run : m_runs) {
        size_t begin = offset(run.range.location);
        ranges.emplace_back(begin, offset(run.range.end()));
    }
    return ranges;
}

TextRange AttributedText::clamped(TextRange range) const
{
    // The location is tested first so that the subtraction cannot wrap, and no sum is formed that
    // could overflow.
    if (range.location <= m_length && range.length <= m_length - range.location)
        return range;
    Fnd::log("text: range {" + std::to_string(range.location) + ", " + std::to_string(range.length)
        + "} outside a text of length " + std::to_string(m_length) + ", clamped");
    // In a text of length 5, {3, 10} becomes {3, 2} and {9, 2} becomes {5, 0}.
    size_t location = std::min(range.location, m_length);
    return { location, std::min(range.length, m_length - location) };
}

void AttributedText::splitAt(size_t index16)
{
    for (size_t i = 0; i < m_runs.size(); ++i) {
        Run& run = m_runs[i];
        // Strict on both sides: an index already on a boundary splits nothing, so no empty run is
        // made.
        if (index16 > run.range.location && index16 < run.range.end()) {
            // The tail is built first because it needs the old end. A run {0, 10} split at 4
            // becomes {0, 4} and {4, 6}. The insertion may move the runs and leave `run` dangling,
            // hence the return right after it.
            Run tail { { index16, run.range.end() - index16 }, run.attributes };
            run.range.length = index16 - run.range.location;
            m_runs.insert(m_runs.begin() + i + 1, std::move(tail));
            return;
        }
    }
}

void AttributedText::coalesce()
{
    std::vector<Run> merged;
    for (auto& run : m_runs) {
        if (run.range.length == 0)
            continue;
        // Extending the length alone is enough because the runs touch: {0, 4} and {4, 6} with
        // equal attributes become {0, 10}.
        if (!merged.empty() && merged.back().attributes == run.attributes)
            merged.back().range.length += run.range.length;
        else
            merged.push_back(std::move(run));
    }
    m_runs = std::move(merged);
}

void AttributedText::addAttributes(TextRange range, const TextAttributes& attributes)
{
    range = clamped(range);
    if (!range.length)
        return;
    splitAt(range.location);
    // After both splits each run lies wholly inside or wholly outside the range, so the loop can
    // test whole runs.
    splitAt(range.end());
    for (auto& run : m_runs) {
        if (run.range.location >= range.location && run.range.end() <= range.end())
            run.attributes.merge(attributes);
    }
    coalesce();
}

void AttributedText::setAttributes(TextRange range, const TextAttributes& attributes)
{
    range = clamped(range);
    if (!range.length)
        return;
    splitAt(range.location);
    splitAt(range.end());
    for (auto& run : m_runs) {
        if (run.range.location >= range.location && run.range.end() <= range.end())
            run.attributes = attributes;
    }
    coalesce();
}

void AttributedText::append(const AttributedText& other)
{
    // The old length, taken before it grows, shifts the added runs: after 5 units, a run {0, 3}
    // becomes {5, 3}.
    size_t offset = m_length;
    m_text += other.m_text;
    m_length += other.m_length;
    for (auto run : other.m_runs) {
        run.range.location += offset;
        m_runs.push_back(std::move(run));
    }
    coalesce();
}

void AttributedText::append(std::string_view text, const TextAttributes& attributes)
{
    append(AttributedText(std::string(text), attributes));
}

TextAttributes AttributedText::attributesAt(size_t index) const
{
    for (auto& run : m_runs) {
        if (index >= run.range.location && index < run.range.end())
            return run.attributes;
    }
    return {};
}

}
