#pragma once

#include "screenparts/cards/CommendGamePagedGridLayout.h"
#include "screenparts/cards/CommendGameWelfareZoneFlowLayoutDelegate.h"

#include <memory>

// The grid module's paged layout: pages 345 design points apart, page changes reported.
class CommendGameWelfareZoneFlowLayout : public CommendGamePagedGridLayout {
public:
    UI_OBJECT(CommendGameWelfareZoneFlowLayout, CommendGamePagedGridLayout)
    void init() override;

    std::weak_ptr<CommendGameWelfareZoneFlowLayoutDelegate> delegate;

protected:
    void pageChanged(std::int64_t page) override;
};
