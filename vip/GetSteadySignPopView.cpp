/*
 * Fills the shared card with two purchase offers and opens the page belonging to the tapped one.
 * The first button's tag leads to the edition's pay page, any other tag to the membership page.
 */
#include "vip/GetSteadySignPopView.h"

#include "screenparts/views/EditionParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "vip/SteadySignPayVC.h"
#include "vip/VipSystemVC.h"

void GetSteadySignPopView::initSubview()
{
    using E = EditionParts;
    subtitleLabel()->setText(E::text("无需越狱，不闪退"));
    const char* titles[] = { "购买贵宾版下载权限", "购买会员即可获取贵宾版下载权限" };
    for (int i = 0; i < 2; ++i) {
        button(i)->setTitle(E::text(titles[i]));
        button(i)->titleLabel()->setFont(Gfx::Font::boldSystem(E::s(13)));
    }
}

void GetSteadySignPopView::installClick(UI::Button& sender)
{
    if (sender.tag() == firstButtonTag)
        EditionParts::presentFullScreen(SteadySignPayVC::make());
    else
        EditionParts::presentFullScreen(VipSystemVC::make());
    // Removed directly, because close() would keep the card unless installUrlVipPopCancel is "1".
    removeFromSuperview();
}
