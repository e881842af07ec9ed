#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace UI {
class Button;
class ImageView;
class Label;
}

// A single server picture over the darkened screen, one entry of a list at a time: the owner
// chains the entries by making the next pop-up for the index it is told. Counts itself as an
// open pop-up. Tapping the picture closes it and, with a page type, opens the jump presented.
class CommonPopupView : public UI::View {
public:
    UI_OBJECT(CommonPopupView, UI::View)

    // +1 on the pop-up count; black at opacity 0.6.
    void initWithFrame(const Gfx::Rect& frame) override;
    // Shows entry n of the list.
    void setData(const Fnd::Json& list, int n);
    // -1 on the pop-up count, tells popCloseClick m_popCount, removes the view.
    void close();
    // The picture tap.
    void btnClick();

    Fnd::Str m_jump_page_type;
    Fnd::Json m_jumpParam { Fnd::Json::missing() };
    int m_popCount { 0 };
    std::function<void(int next)> popCloseClick;
    Fnd::Json m_dataArray { Fnd::Json::missing() };
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_label3;

    std::shared_ptr<UI::ImageView> pictureView;
    std::shared_ptr<UI::Button> closeButton;

private:
    // Takes the view away; the count is released at most once.
    void leave();

    bool m_counted { false };
};
