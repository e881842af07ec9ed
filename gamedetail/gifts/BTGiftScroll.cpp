#include "gamedetail/gifts/BTGiftScroll.h"

#include "core/models/GameModel.h"
#include "gamedetail/gifts/BTGiftScrollDelegate.h"

BTGiftScroll::BTGiftScroll() = default;
BTGiftScroll::~BTGiftScroll() = default;

void BTGiftScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_mainScroll = UI::ScrollView::make(bounds());
    addSubview(m_mainScroll);
}

void BTGiftScroll::setGameModel(const std::shared_ptr<GameModel>& game) { m_gameModel = game; }

void BTGiftScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }
