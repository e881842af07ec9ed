/*
 * Makes the welfare and rebate cards, connects them to their hosts and adds them to the parent, or
 * returns two null pointers for a null game or another game_type.
 */
#include "gamedetail/tabs/BTGameCards.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailViews.h"
#include "gamedetail/tabs/WelfareView.h"
#include "gamedetail/RebateView.h"

BTGameCards BTGameCards::make(UI::View& parent, const std::shared_ptr<GameModel>& game, const std::shared_ptr<WelfareViewDelegate>& welfareHost,
    const std::shared_ptr<RebateViewDelegate>& rebateHost)
{
    BTGameCards cards;
    if (!game || game->game_type != 1)
        return cards;
    const double width = DetailViews::screenWidth();
    auto fold = [&](HtmlFoldCard& card, bool hasText) {
        DetailViews::round(card, 10);
        card.setHidden(!hasText);
        // A card without text is still created and added, so both pointers are set or null
        // together and the tab can stack it like any other.
        if (!hasText)
            card.setFrame({ 16, 0, width - 32, 0 });
        parent.addSubview(card.sharedAs<HtmlFoldCard>());
    };
    cards.welfare = WelfareView::make({ 16, 0, width - 32, HtmlFoldCard::foldedHeight }, game);
    cards.welfare->delegate = welfareHost;
    fold(*cards.welfare, !game->benefit_content.isEmpty());
    cards.rebate = RebateView::make({ 16, 0, width - 32, HtmlFoldCard::foldedHeight }, game);
    cards.rebate->delegate = rebateHost;
    // Either of the two rebate texts is enough to show the card.
    fold(*cards.rebate, !game->rebate_flash_content.isEmpty() || !game->rebate_content.isEmpty());
    return cards;
}
