#pragma once

#include "platform/ui/View.h"

#include <functional>

// The rebate FAQ card over a dimmed veil; its owner adds it to the navigation controller's view
// and opens the help page at the tapped question from `questionClick`. The card itself is still
// to be built.
class RebateQuestionView : public UI::View {
public:
    UI_OBJECT(RebateQuestionView, UI::View)

    std::function<void(int index)> questionClick;
};
