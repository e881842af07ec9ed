#pragma once

#include <cstdint>

// Told the page of the game-guide strip where a drag begins and where it settles.
class CommendGameTypeView_6LayoutDelegate {
public:
    virtual ~CommendGameTypeView_6LayoutDelegate() = default;
    virtual void collectionViewPageChange(std::int64_t page) = 0;
};
