/*
 * Splits a multipart/form-data body at its boundary into named parts. boundaryOf takes the
 * boundary from the content type, partCount gives a cheap upper bound from the delimiters alone,
 * and parse does the real split, copying each part's content out of the body. The parser is
 * strict: the body must start with a delimiter, each part needs a name, and a closing delimiter
 * must follow, or nothing is returned.
 */
#include "sandbox/Multipart.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace Sandbox::Multipart {

namespace {

std::string sandboxLowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view sandboxTrimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The value of `name="value"` (or unquoted) among the parameters of a header value.
std::optional<std::string> sandboxHeaderParameter(std::string_view header, std::string_view name)
{
    // Walks the items between semicolons. In `form-data; name="a"; filename="b.png"` the first
    // item has no "=" and is passed over. `name` must be given in lower case, because only the
    // header's side is lowered.
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(';', start);
        auto item = sandboxTrimmed(header.substr(start, end == std::string_view::npos ? header.size() - start : end - start));
        size_t equals = item.find('=');
        if (equals != std::string_view::npos && sandboxLowered(sandboxTrimmed(item.substr(0, equals))) == name) {
            auto value = sandboxTrimmed(item.substr(equals + 1));
            // The size test keeps a lone quote character from counting as both the opening and the
            // closing one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return std::nullopt;
}

// Finds a delimiter in time linear in the body, whatever the boundary repeats.
class SandboxDelimiterFinder {
public:
    explicit SandboxDelimiterFinder(std::string delimiter)
        : m_delimiter(std::move(delimiter))
        , m_searcher(m_delimiter.begin(), m_delimiter.end())
    {
    }
    SandboxDelimiterFinder(const SandboxDelimiterFinder&) = delete; // the searcher points into the delimiter
    SandboxDelimiterFinder& operator=(const SandboxDelimiterFinder&) = delete;
    size_t find(std::string_view text, size_t from) const
    {
        // An iterator past the end would be invalid; a start exactly at the end is allowed and
        // finds nothing.
        if (from > text.size())
            return std::string_view::npos;
        auto found = m_searcher(text.begin() + static_cast<std::ptrdiff_t>(from), text.end()).first;
        return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
    }
    size_t size() const { return m_delimiter.size(); }

private:
    // Must stay declared before the searcher, which is built from this string's iterators: members
    // are initialised in order of declaration.
    std::string m_delimiter;
    std::boyer_moore_searcher<std::string::const_iterator> m_searcher;
};

}

size_t partCount(std::string_view body, std::string_view boundary)
{
    if (boundary.empty())
        return 0;
    SandboxDelimiterFinder delimiter("--" + std::string(boundary));
    size_t count = 0;
    for (size_t at = delimiter.find(body, 0); at != std::string_view::npos; at = delimiter.find(body, at + delimiter.size()))
        ++count;
    // The closing delimiter is not a part: three delimiters mean two parts. Delimiter text inside
    // a part's content is counted too, which is why the result is only an upper bound.
    return count > 0 ? count - 1 : 0;
}

std::string boundaryOf(std::string_view contentType)
{
    if (sandboxLowered(sandboxTrimmed(contentType.substr(0, contentType.find(';')))) != "multipart/form-data")
        return {};
    return sandboxHeaderParameter(contentType, "boundary").value_or("");
}

std::optional<std::vector<MultipartPart>> parse(std::string_view body, std::string_view boundary)
{
    if (boundary.empty())
        return std::nullopt;
    std::string delimiter = "--" + std::string(boundary);
    if (body.substr(0, delimiter.size()) != delimiter)
        return std::nullopt;
    std::vector<MultipartPart> parts;
    size_t position = delimiter.size();
    // Later delimiters are searched with their leading line break, so that break is not taken for
    // content.
    SandboxDelimiterFinder separator("\r\n" + delimiter);
    while (true) {
        // The position never passes the end of the body, where substr would throw. Exactly at the
        // end both comparisons fail and the body counts as malformed.
        if (body.substr(position, 2) == "--")
            return parts; // closing delimiter
        if (body.substr(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        size_t headersEnd = body.find("\r\n\r\n", position);
        if (headersEnd == std::string_view::npos)
            return std::nullopt;
        MultipartPart part;
        bool named = false;
        // The line break of the last header is left out, so that line ends at the end of this view
        // and the loop stops there.
        auto headers = body.substr(position, headersEnd - position);
        size_t lineStart = 0;
        while (lineStart <= headers.size()) {
            size_t lineEnd = headers.find("\r\n", lineStart);
            auto line = headers.substr(lineStart, lineEnd == std::string_view::npos ? headers.size() - lineStart : lineEnd - lineStart);
            size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                auto header = sandboxLowered(sandboxTrimmed(line.substr(0, colon)));
                auto value = sandboxTrimmed(line.substr(colon + 1));
                if (header == "content-disposition") {
                    if (auto name = sandboxHeaderParameter(value, "name")) {
                        part.name = *name;
                        named = true;
                    }
                    part.fileName = sandboxHeaderParameter(value, "filename");
                } else if (header == "content-type") {
                    part.contentType = std::string(value);
                }
            }
            if (lineEnd == std::string_view::npos)
                break;
            lineStart = lineEnd + 2;
        }
        if (!named)
            return std::nullopt;
        position = headersEnd + 4;
        // The search starts right after the blank line. Content "abc" with a line break of its own
        // keeps it, since the separator brings another; an empty content gives next == position.
        size_t next = separator.find(body, position);
        if (next == std::string_view::npos)
            return std::nullopt;
        part.body = std::string(body.substr(position, next - position));
        parts.push_back(std::move(part));
        position = next + separator.size();
    }
}

}
