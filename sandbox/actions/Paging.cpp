/*
 * Turns the page texts of a request into a window of rows that is safe to bind as LIMIT and
 * OFFSET. Both factories end in pagingWindow, which bounds the size before it computes the offset.
 */
#include "sandbox/actions/Paging.h"

#include "sandbox/DecodedRequest.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace Sandbox {

namespace {

constexpr std::int64_t pagingLargest = std::numeric_limits<std::int64_t>::max();

// A whole number in decimal; digits beyond the int64 range give its largest value.
std::optional<std::int64_t> pagingNumber(const std::string& text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" is no number. On overflow from_chars still moves
    // past all the digits, so such a text gets through to the next test.
    if (end != text.data() + text.size() || text.empty())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return text[0] == '-' ? std::nullopt : std::optional<std::int64_t>(pagingLargest);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

Paging pagingWindow(const DecodedRequest& request, std::int64_t size)
{
    Paging paging;
    paging.size = std::clamp<std::int64_t>(size, 1, Paging::maxRows);
    paging.page = std::max<std::int64_t>(1, pagingNumber(request.value("page")).value_or(1));
    // Page 3 of 10 rows starts at 20; a product beyond int64 becomes the largest value, which lies
    // past any list.
    if (__builtin_mul_overflow(paging.page - 1, paging.size, &paging.offset))
        paging.offset = pagingLargest;
    return paging;
}

}

Paging Paging::of(const DecodedRequest& request, std::int64_t defaultSize)
{
    return pagingWindow(request, pagingNumber(request.value("pagecount")).value_or(defaultSize));
}

Paging Paging::ofFixedSize(const DecodedRequest& request, std::int64_t size) { return pagingWindow(request, size); }

std::int64_t Paging::endIn(std::int64_t count) const
{
    if (offset >= count)
        return offset;
    // Taking the minimum before adding avoids overflow: offset 20, size 10 and 25 rows end at 25.
    return offset + std::min(size, count - offset);
}

}
