#pragma once

#include "screenparts/cards/CommendGamePagedGridLayout.h"

// The game-genre strip's paged layout: pages the screen width − 24 points apart.
class CommendGameDiscountFlowLayout : public CommendGamePagedGridLayout {
public:
    UI_OBJECT(CommendGameDiscountFlowLayout, CommendGamePagedGridLayout)
};
