/*
 * Fills the foldable HTML card with a game's welfare text and passes its height changes to the
 * delegate; a null game gives an empty body.
 */
#include "gamedetail/tabs/WelfareView.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "gamedetail/tabs/WelfareViewDelegate.h"

std::shared_ptr<WelfareView> WelfareView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<WelfareView>();
    view->m_gameModel = game;
    view->initWithFrame(frame);
    view->build(DetailTexts::gameDetail(24), game ? game->benefit_content.utf8() : std::string(), DetailTexts::gameDetail(25));
    return view;
}

// The name passed along tells the listener which card changed.
void WelfareView::reportShowMore(double delta)
{
    if (auto listener = delegate.lock())
        listener->showMoreWelfare(delta, "welfare");
}
