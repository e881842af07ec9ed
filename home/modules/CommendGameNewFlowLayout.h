#pragma once

#include "home/modules/CommendGamePageFlowLayout.h"

// Large cards, 251 × 125 design points, 10 points apart, 15 points from the left: one card to
// a page on the design width with the next one showing at the edge. No screen uses it.
class CommendGameNewFlowLayout : public CommendGamePageFlowLayout {
public:
    UI_OBJECT(CommendGameNewFlowLayout, CommendGamePageFlowLayout)
    void init() override;
};
