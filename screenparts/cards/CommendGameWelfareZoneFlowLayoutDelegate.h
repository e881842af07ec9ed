#pragma once

#include <cstdint>

// Told the page of the grid module's strip where a drag begins and where it settles.
class CommendGameWelfareZoneFlowLayoutDelegate {
public:
    virtual ~CommendGameWelfareZoneFlowLayoutDelegate() = default;
    virtual void collectionViewPageChange(std::int64_t page) = 0;
};
