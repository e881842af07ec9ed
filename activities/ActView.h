#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

// The activity list view. Its list is still to be built; a row tap hands over the activity's
// "url".
class ActView : public UI::View {
public:
    UI_OBJECT_IDENTITY(ActView, UI::View)
    static std::shared_ptr<ActView> make(const Gfx::Rect& frame) { return makeView<ActView>(frame); }

    std::function<void(const Fnd::Str& url)> onOpenActivity;
};
