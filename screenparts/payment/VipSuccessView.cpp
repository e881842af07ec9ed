/*
 * Dims the area behind it on creation and gets its card and button only from setVipState. Both are
 * wired to the same close action, which hides the view and takes it out of its parent.
 */
#include "screenparts/payment/VipSuccessView.h"

#include "screenparts/views/EditionParts.h"
#include "screenparts/cards/VipCardParts.h"

void VipSuccessView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
}

void VipSuccessView::setVipState(int)
{
    using E = EditionParts;
    // The close action is handed to the view's own content, so a strong pointer in it could keep
    // the view alive after it is removed.
    std::weak_ptr<VipSuccessView> weak = sharedAs<VipSuccessView>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeClick();
    };
    auto card = VipCardParts::card(*this,
        { "vipSystem_bg_buy", "您已成功开通PULS会员", 0x785322, "请尽情享受平台为您安排的\nPULS会员之旅吧！", 0xA18545 }, weak, close);
    const double w = card->frame().width();
    // The bar leaves E::s(40) free on both sides of the card, hence the width less E::s(80).
    VipCardParts::goldBar(*card, { E::s(40), E::s(177), w - E::s(80), E::s(44) }, "立即体验", weak, close);
}

void VipSuccessView::closeClick()
{
    setHidden(true);
    removeFromSuperview();
}
