#pragma once

#include <cstdint>

// Told the card of the home video strip that is now current: where a drag begins and where
// it settles.
class HomeVideoListViewLayoutDelegate {
public:
    virtual ~HomeVideoListViewLayoutDelegate() = default;
    virtual void collectionViewPageChange(std::int64_t index) = 0;
};
