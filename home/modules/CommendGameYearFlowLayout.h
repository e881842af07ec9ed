#pragma once

#include "home/modules/CommendGamePageFlowLayout.h"

// The recommend page's icon strip: icons (screen width − 15) / 5 wide and 85 design points
// tall, no spacing, 7.5 points from the left; five to a page on the design width.
class CommendGameYearFlowLayout : public CommendGamePageFlowLayout {
public:
    UI_OBJECT(CommendGameYearFlowLayout, CommendGamePageFlowLayout)
    void init() override;

    // Whole pages: items ÷ capacity (0 without capacity).
    std::int64_t pages() const { return _pages; }

private:
    void countPages(std::int64_t items) override;

    std::int64_t _pages { 0 };
};
