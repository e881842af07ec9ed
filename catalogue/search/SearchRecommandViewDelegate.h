#pragma once

#include "platform/foundation/Str.h"

// What the search recommendations report to their screen: a history word was tapped.
class SearchRecommandViewDelegate {
public:
    virtual ~SearchRecommandViewDelegate() = default;
    virtual void searchRecommandView_recordClick(const Fnd::Str&) { }
};
