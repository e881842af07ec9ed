/*
 * Lays out a fixed 170 high tip card whose bottom row is split into a closing button and one that
 * goes on to binding a mobile number. The second closes the tip first and then runs the callback
 * its creator set.
 */
#include "gamedetail/gifts/GetGiftTipView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void GetGiftTipView::initWithFrame(const Gfx::Rect& frame)
{
    GiftPopView::initWithFrame(frame);
    const double screenWidth = UI::Screen::main().width();
    const double width = screenWidth - 40;
    makeCard({ 20, (UI::Screen::main().height() - 170) / 2, width, 170 });
    auto* card = this->card().get();
    DetailViews::box(card, { 0, 0, width, 40 }, 0x288DFF);
    DetailViews::picture(card, { (width - 90) / 2, 10, 20, 20 }, UI::Image::named("qoa_home_tip"));
    m_titleLabel = DetailViews::label(card, { (width - 90) / 2 + 25, 0, 70, 40 }, "领取提示", Gfx::Font::system(16), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    m_tipLab = DetailViews::label(card, { 0, 60, width, 50 }, "绑定手机后\n即可领取海量礼包福利！", Gfx::Font::system(15), 0x333333,
        Gfx::TextAlignment::Center);
    // Zero lifts the line limit, which the two-line text needs.
    m_tipLab->setNumberOfLines(0);
    m_tipLab->setAdjustsFontSizeToFitWidth(true);
    DetailViews::box(card, { 0, 130, width, 0.5 }, 0xEEEEEE);
    DetailViews::box(card, { width / 2, 130, 0.5, 40 }, 0xEEEEEE);
    std::weak_ptr<GetGiftTipView> weakSelf = sharedAs<GetGiftTipView>();
    DetailViews::button(card, { 0, 130.5, width / 2, 39.5 }, DetailTexts::search(9), Gfx::Font::system(15), 0x999999, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    });
    // Starts half a point right of the middle so that the divider stays uncovered: on a 335 wide
    // card the divider is at 167.5 and this button runs from 168 to 335.
    DetailViews::button(card, { width / 2 + 0.5, 130.5, width / 2 - 0.5, 39.5 }, "前往绑定", Gfx::Font::system(15), 0x288DFF,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->to_bondMob();
        });
}

void GetGiftTipView::to_bondMob()
{
    // bindClick is a member and is read after close, which may drop the last other owner of the
    // tip; without this reference it could be gone by then. An unset callback just leaves the tip
    // closed.
    auto keep = sharedAs<GetGiftTipView>();
    close();
    if (bindClick)
        bindClick();
}
