#pragma once

#include "screenparts/cards/CommendGamePagedGridLayout.h"

// A paged layout with pages the screen width − 24 points apart (no screen uses it).
class CommendGameEditorFlowLayout : public CommendGamePagedGridLayout {
public:
    UI_OBJECT(CommendGameEditorFlowLayout, CommendGamePagedGridLayout)
};
