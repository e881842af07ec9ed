/*
 * Cuts the incoming pieces into lines and lets a line through the first time its key is seen,
 * counting the later ones. write() gathers bytes in m_partial and hands finished lines to take(),
 * which looks them up in m_seen by key(). A count leaves through end(), reached when the table is
 * full, from expire() or from finish(). Nothing here locks or reads a clock: the caller passes the
 * time, and the output runs inside these calls.
 */
#include "platform/foundation/LineFolder.h"

#include "platform/foundation/LogText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Fnd {

namespace {

bool lineFolderDigit(char c) { return c >= '0' && c <= '9'; }

bool lineFolderBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; });
}

}

LineFolder::LineFolder(Output output, double quiet)
    : m_output(std::move(output))
    , m_quiet(quiet)
{
}

std::string LineFolder::key(std::string_view line)
{
    std::string key;
    key.reserve(line.size());
    std::size_t at = 0;
    while (at < line.size()) {
        if (!lineFolderDigit(line[at])) {
            key += line[at++];
            continue;
        }
        // A number with its ":" and "." parts: "12:01:27.527", "00012.345678", "123".
        std::size_t end = at;
        int colons = 0, dots = 0;
        while (end < line.size() && lineFolderDigit(line[end]))
            ++end;
        // A ':' or '.' joins the number only when a digit follows it, so the full stop in "took
        // 5." stays outside.
        while (end + 1 < line.size() && (line[end] == ':' || line[end] == '.') && lineFolderDigit(line[end + 1])) {
            (line[end] == ':' ? colons : dots) += 1;
            for (++end; end < line.size() && lineFolderDigit(line[end]);)
                ++end;
        }
        char before = at > 0 ? line[at - 1] : '\0';
        char after = end < line.size() ? line[end] : '\0';
        bool time = colons >= 2;
        bool stamp = before == '[' && after == ']' && dots == 1 && colons == 0;
        bool processId = before == ':' && after == ')' && dots == 0 && colons == 0;
        // "12:01:27.527" has two colons and becomes "#", "[00012.345678]" becomes "[#]" and
        // "(name:123)" becomes "(name:#)"; "took 123 ms" keeps its number, so lines with different
        // values stay apart.
        if (time || stamp || processId)
            key += '#';
        else
            key.append(line.substr(at, end - at));
        at = end;
    }
    return key;
}

void LineFolder::write(std::string_view text, double now)
{
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        if (!m_cut) {
            // One byte past the bound is enough to tell a line that is too long from one of
            // exactly maxLine bytes, and m_partial cannot grow with a line that never ends.
            m_partial.append(text.substr(0, std::min(newline, LogText::maxLine + 1 - m_partial.size())));
            if (m_partial.size() > LogText::maxLine) {
                m_partial.resize(LogText::maxLine);
                take(m_partial.append(LogText::cutMark), now);
                m_partial.clear();
                m_cut = true;
            }
        }
        if (newline == std::string_view::npos)
            return;
        // A cut line went to take() when it passed the bound, so its newline only clears the flag.
        if (!std::exchange(m_cut, false))
            take(m_partial, now);
        m_partial.clear();
        text.remove_prefix(newline + 1);
    }
}

void LineFolder::take(std::string_view line, double now)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (lineFolderBlank(line))
        return;
    std::string seenKey = key(line);
    if (auto found = m_seen.find(seenKey); found != m_seen.end()) {
        found->second.repeats += 1;
        found->second.last = now;
        return;
    }
    if (m_seen.size() >= maxRemembered) {
        auto oldest = std::min_element(m_seen.begin(), m_seen.end(),
            [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
        // The count must go out before the entry is erased, since it is kept nowhere else; the
        // same line coming later counts as new.
        end(oldest->second);
        m_seen.erase(oldest);
    }
    m_seen.emplace(std::move(seenKey), Seen { std::string(line), m_next++, now, 0 });
    m_output(line);
}

void LineFolder::end(const Seen& seen)
{
    if (seen.repeats == 1)
        m_output("repeated once more: " + seen.line);
    else if (seen.repeats > 1)
        m_output("repeated " + std::to_string(seen.repeats) + " more times: " + seen.line);
}

// Ends the lines unseen for the quiet time by `now` (all of them without it), in the order they
// first came.
void LineFolder::endAll(std::optional<double> now)
{
    std::vector<std::pair<std::uint64_t, std::string>> ending;
    for (const auto& [seenKey, seen] : m_seen) {
        if (!now || seen.last + m_quiet <= *now)
            ending.emplace_back(seen.order, seenKey);
    }
    // The map is unordered, so the unique order numbers restore the order of first arrival. Keys
    // are collected first because erasing inside the loop above would invalidate its iterator.
    std::sort(ending.begin(), ending.end());
    for (const auto& [order, seenKey] : ending) {
        auto found = m_seen.find(seenKey);
        end(found->second);
        m_seen.erase(found);
    }
}

std::optional<double> LineFolder::expire(double now)
{
    endAll(now);
    std::optional<double> next;
    for (const auto& [seenKey, seen] : m_seen)
        next = std::min(next.value_or(seen.last + m_quiet), seen.last + m_quiet);
    return next;
}

void LineFolder::finish()
{
    m_cut = false;
    if (!m_partial.empty()) {
        std::string last = std::exchange(m_partial, {});
        take(last, 0);
    }
    endAll(std::nullopt);
}

}
