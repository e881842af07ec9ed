/*
 * Builds the rebate card on HtmlFoldCard and passes its two events, the apply tap and the change
 * of height, to a weakly held delegate; with no delegate both are dropped. Without a game or any
 * rebate text, make returns a bare white view whose inner view and buttons are null.
 */
#include "gamedetail/RebateView.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "gamedetail/RebateViewDelegate.h"

std::shared_ptr<RebateView> RebateView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<RebateView>();
    view->m_gameModel = game;
    view->initWithFrame(frame);
    view->setBackgroundColor(Gfx::Color::whiteColor());
    if (!game || (game->rebate_flash_content.isEmpty() && game->rebate_content.isEmpty()))
        return view;
    // The two fragments are converted each and joined directly.
    const std::string html = DetailTexts::converted(game->rebate_flash_content) + DetailTexts::converted(game->rebate_content);
    view->build(DetailTexts::gameDetail(29), html, DetailTexts::gameDetail(31), 50, 10);
    std::weak_ptr<RebateView> weakSelf = view;
    // Must follow build, which creates the inner view the button goes into. The button ends 10
    // from the right edge (85 - 75): in a card 375 wide it starts at 290.
    view->m_applyBtn = DetailViews::button(view->innerView().get(), { frame.width() - 85, 15, 75, 25 },
        DetailTexts::converted(DetailTexts::gameDetail(30)), Gfx::Font::boldSystem(14), 0xFFFFFF, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->toApply();
        });
    view->m_applyBtn->setBackgroundImage(UI::Image::named("qoa_home_btnbg"));
    return view;
}

void RebateView::toApply()
{
    if (auto listener = delegate.lock())
        listener->rebateView_toApply();
}

void RebateView::reportShowMore(double delta)
{
    if (auto listener = delegate.lock())
        listener->showMoreRebate(delta, "rebate");
}
