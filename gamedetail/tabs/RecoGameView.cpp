#include "gamedetail/tabs/RecoGameView.h"

#include "core/models/GameModel.h"
#include "gamedetail/tabs/RecoGameViewDelegate.h"

std::shared_ptr<RecoGameView> RecoGameView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>&)
{
    auto view = UI::alloc<RecoGameView>();
    view->initWithFrame(frame);
    return view;
}

void RecoGameView::cellTap(std::int64_t) { }
void RecoGameView::initSubview() { }
