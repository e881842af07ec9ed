#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace UI {
class Button;
class ImageView;
}

// A tall server picture over the darkened screen. Not counted as an open pop-up. With
// "pop_force" 2 it has a close button under the picture; otherwise only the owner's
// imageTipClick can take it away. Closing records the day under "beforeDate".
class ImageTipView : public UI::View {
public:
    UI_OBJECT_IDENTITY(ImageTipView, UI::View)
    // initWithFrame:dict:
    static std::shared_ptr<ImageTipView> make(const Gfx::Rect& frame, const Fnd::Json& dict);

    static constexpr const char* beforeDateKey = "beforeDate";

    // Calls imageTipClick with data; the view stays.
    void tipClick();
    // Stores today ("yyyy-MM-dd") under "beforeDate" and removes the view.
    void close();

    Fnd::Json data { Fnd::Json::missing() };
    std::shared_ptr<UI::ImageView> tipImg;
    std::function<void(const Fnd::Json& data)> imageTipClick;
    std::shared_ptr<UI::Button> closeButton;

private:
    void build();
};
