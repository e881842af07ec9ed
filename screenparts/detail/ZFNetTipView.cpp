/*
 * Covers the video with a dark warning about mobile data use and two buttons, cancel and keep
 * playing. Either button removes the view first and then passes the answer to the weakly held
 * delegate, which does the actual pausing or playing. Without a living delegate the warning just
 * goes away.
 */
#include "screenparts/detail/ZFNetTipView.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

std::shared_ptr<UI::Button> zfNetTipButton(const char* title, std::uint32_t background)
{
    auto button = UI::Button::make();
    button->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(title)));
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(Gfx::Font::system(13));
    button->setBackgroundColor(Gfx::Color::rgb(background));
    // Half the 28-point height given in layoutSubviews, which makes the ends fully round.
    button->layer().setCornerRadius(14);
    button->layer().setMasksToBounds(true);
    return button;
}

}

void ZFNetTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::black().withAlpha(0.8));
    tipLab = UI::Label::make();
    tipLab->setTextColor(Gfx::Color::whiteColor());
    tipLab->setFont(Gfx::Font::boldSystem(14));
    tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    // The five characters "非WiFi" from position 3 stand out in blue.
    tipLab->setAttributedText(ToolClass::labelColor(
        Fnd::Str(ZMChineseConvert::languageAutoConvert("当前为非WiFi环境，请注意流量消耗")), Gfx::Color::rgb(0x288DFF), 5, 3));
    addSubview(tipLab);

    std::weak_ptr<ZFNetTipView> weak = sharedAs<ZFNetTipView>();
    cancelBtn = zfNetTipButton("取消", 0x999999);
    cancelBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->cancel();
    }, UI::ControlEventTouchUpInside);
    addSubview(cancelBtn);
    okBtn = zfNetTipButton("继续播放", 0x288DFF);
    okBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->ok();
    }, UI::ControlEventTouchUpInside);
    addSubview(okBtn);
}

void ZFNetTipView::layoutSubviews()
{
    UI::View::layoutSubviews();
    Gfx::Size size = bounds().size;
    // Text, gap and buttons take 20 + 30 + 28 = 78 points, centred as a block of 80: at height 200
    // the text is at 60 and the buttons are at 110.
    tipLab->setFrame({ 0, (size.height - 80) / 2, size.width, 20 });
    double top = tipLab->frame().maxY() + 30;
    cancelBtn->setFrame({ (size.width - 180) / 2, top, 80, 28 });
    okBtn->setFrame({ cancelBtn->frame().maxX() + 30, top, 80, 28 });
}

void ZFNetTipView::cancel()
{
    // Keeps the view alive to the end of the method, since leaving the superview may release a
    // reference to it.
    auto self = sharedAs<ZFNetTipView>();
    removeFromSuperview();
    if (auto target = delegate.lock())
        target->netCancelPlay();
}

// Same order as cancel: off the screen first, then the answer.
void ZFNetTipView::ok()
{
    auto self = sharedAs<ZFNetTipView>();
    removeFromSuperview();
    if (auto target = delegate.lock())
        target->netKeepPlay();
}
