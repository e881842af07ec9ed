#include "gamedetail/gifts/GiftView.h"

#include "core/models/GameModel.h"

std::shared_ptr<GiftView> GiftView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<GiftView>();
    view->m_gameModel = game;
    view->initWithFrame(frame);
    return view;
}
