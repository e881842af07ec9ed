#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

// The answers of the mobile-network warning; both optional.
class ZFNetTipViewDelegate {
public:
    virtual ~ZFNetTipViewDelegate() = default;
    virtual void netKeepPlay() { }
    virtual void netCancelPlay() { }
};

// The warning laid over a video while the device is not on Wi-Fi: a text and the buttons
// "取消" and "继续播放", each of which takes the warning off the screen and tells the delegate.
class ZFNetTipView : public UI::View {
public:
    UI_OBJECT(ZFNetTipView, UI::View)
    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;

    std::weak_ptr<ZFNetTipViewDelegate> delegate;
    std::shared_ptr<UI::Label> tipLab;
    std::shared_ptr<UI::Button> cancelBtn;
    std::shared_ptr<UI::Button> okBtn;

    void cancel();
    void ok();
};
