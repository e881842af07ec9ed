#pragma once

#include "sandbox/Forward.h"

#include <cstdint>

namespace Sandbox {

// The rows of one page asked for by "page" (from 1) and "pagecount". Whatever the texts, the
// window is in range: a missing, negative or non-numeric page is the first, a page too large for
// a whole offset lies past every row, and a page holds 1 to `maxRows` rows.
struct Paging {
    static constexpr std::int64_t maxRows = 50;

    std::int64_t page { 1 };
    std::int64_t size { 1 };
    std::int64_t offset { 0 }; // (page - 1) * size, at most the largest int64

    // "pagecount" rows a page, `defaultSize` when it is missing or not a number.
    static Paging of(const DecodedRequest&, std::int64_t defaultSize);
    // Pages of `size` rows whatever "pagecount" says.
    static Paging ofFixedSize(const DecodedRequest&, std::int64_t size);

    // The end of this page's rows in a list of `count` rows (from `offset` when it is past them).
    std::int64_t endIn(std::int64_t count) const;
};

}
