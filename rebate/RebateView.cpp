/*
 * Puts a game's two rebate texts into one folding card with an apply button, and passes taps and
 * height changes on to a delegate. make does the whole set-up and must be used to get the button.
 */
#include "rebate/RebateView.h"

#include "core/models/GameModel.h"
#include "core/shell/DetailTexts.h"
#include "core/shell/DetailViews.h"
#include "platform/ui/Button.h"
#include "rebate/RebateViewDelegate.h"

std::shared_ptr<RebateView> RebateView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<RebateView>();
    view->initWithFrame(frame);
    std::string html;
    if (game) {
        html = game->rebate_flash_content.utf8();
        // The break goes in only between two non-empty texts: "A" and "B" give "A<br>B", "A" alone
        // stays "A". Without a game the card is built from empty text.
        if (!html.empty() && !game->rebate_content.isEmpty())
            html += "<br>";
        html += game->rebate_content.utf8();
    }
    view->build("充值返利", html, "查看全部返利");
    std::weak_ptr<RebateView> weakSelf = view;
    view->m_applyBtn = DetailViews::button(view->innerView().get(), { frame.width() - 85, 15, 75, 25 },
        DetailTexts::converted("申请返利"), Gfx::Font::system(13), 0xFFFFFF, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->toApply();
        });
    view->m_applyBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*view->m_applyBtn, 12.5);
    return view;
}

// The delegate is looked up at the tap, so it can be set after make; with none alive the tap does
// nothing.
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
