#include "gamedetail/tabs/BTActScroll.h"

#include "activities/ActModel.h"
#include "core/models/GameModel.h"
#include "gamedetail/tabs/BTActScrollDelegate.h"

BTActScroll::BTActScroll() = default;
BTActScroll::~BTActScroll() = default;

void BTActScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_mainScroll = UI::ScrollView::make(bounds());
    addSubview(m_mainScroll);
}

void BTActScroll::setGameModel(const std::shared_ptr<GameModel>& game) { m_gameModel = game; }

void BTActScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }
