#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>
#include <optional>

// The outer scroll view of the detail pages: its pan gesture recognizes together with any
// other, so the scroll views of the tab pages inside it move at the same time.
class BaseScrollView : public UI::ScrollView {
public:
    UI_OBJECT(BaseScrollView, UI::ScrollView)

    std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(
        UI::GestureRecognizer&, UI::GestureRecognizer&) override;
};
