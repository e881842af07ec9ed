#pragma once

#include "screenparts/cards/CommendGamePagedGridLayout.h"
#include "home/modules/CommendGameTypeView_6LayoutDelegate.h"

#include <memory>

// The game-guide strip's paged layout: pages 305 design points apart, page changes reported.
class CommendGameTypeView_6Layout : public CommendGamePagedGridLayout {
public:
    UI_OBJECT(CommendGameTypeView_6Layout, CommendGamePagedGridLayout)
    void init() override;

    std::weak_ptr<CommendGameTypeView_6LayoutDelegate> delegate;

protected:
    void pageChanged(std::int64_t page) override;
};
