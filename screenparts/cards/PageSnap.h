#pragma once

#include <cstdint>

// The snap rule of the paged strips: the page at or left of the proposed offset x (whole
// points) for pages `step` whole points long; one page on when more than 10 points into the
// next page and the velocity (points per millisecond) is above 0.3; one page back when it is
// below −0.3 and the page is above 0; then at most one page from `dragPage`, where the drag
// began. A step of 0 counts every division as 0.
class PageSnap {
public:
    PageSnap() = delete;
    static std::int64_t page(std::int64_t x, std::int64_t step, double velocity, std::int64_t dragPage);
};
