#include "gamedetail/tabs/GameServerView.h"

#include "core/models/GameModel.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<GameServerView> GameServerView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<GameServerView>();
    view->m_gameModel = game;
    view->initWithFrame(frame);
    view->initSubview();
    return view;
}

void GameServerView::initSubview() { }
