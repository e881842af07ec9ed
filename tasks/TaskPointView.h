#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
}

// The header of the older task pages: a background picture, a tag naming the page, a
// description, and a white points card with the balance, a refresh button and the points-shop
// button. It asks no server: the owner fills the balance and sets what the buttons do. Built
// with the novice-task page's look; its owners restyle it through the views below.
class TaskPointView : public UI::View {
public:
    UI_OBJECT(TaskPointView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // Keeps the text and sizes the balance label to it (up to W − 225), moving the refresh
    // button after it; the owner sets the label's text itself.
    void setPoint(const Fnd::Str& point);
    // The points card's shadow colour (offset 0, opacity 0.3, radius 3).
    void setColor(const Gfx::Color& color);
    void refreshPoint();
    void to_shop();

    std::shared_ptr<UI::ImageView> bgImg;
    std::shared_ptr<UI::View> taskBgView;
    std::shared_ptr<UI::ImageView> taskImg;
    std::shared_ptr<UI::Label> taskLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::View> pointView;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::Button> refreshBtn;
    std::shared_ptr<UI::Button> shopBtn;
    std::shared_ptr<UI::ImageView> shopImg;
    Gfx::Color color;
    Fnd::Str point;
    std::function<void()> refreshClick;
    std::function<void()> shopClick;
};
