#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>
#include <optional>

// The outer scroll view of the detail pages: its pan gesture recognizes together with any
// other, so the scroll views of the tab pages inside it move at the same time.
class BaseScrollView : public UI::ScrollView {
public:
    static const char* staticClassName() { return "BaseScrollView"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::ScrollView::isKindOfClassNamed(name);
    }
    static std::shared_ptr<BaseScrollView> make(const Gfx::Rect& frame = {}) { return makeView<BaseScrollView>(frame); }

    std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(
        UI::GestureRecognizer&, UI::GestureRecognizer&) override;
};
