#include "gamedetail/tabs/GameWelfareScroll.h"

#include "activities/ActModel.h"
#include "core/models/GameModel.h"
#include "gamedetail/gifts/GiftView.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/tabs/GameWelfareScrollDelegate.h"
#include "gamedetail/tabs/RecoGameView.h"

GameWelfareScroll::GameWelfareScroll() = default;
GameWelfareScroll::~GameWelfareScroll() = default;

void GameWelfareScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_mainScroll = UI::ScrollView::make(bounds());
    addSubview(m_mainScroll);
}

void GameWelfareScroll::setGameModel(const std::shared_ptr<GameModel>& game) { m_gameModel = game; }
void GameWelfareScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }
void GameWelfareScroll::gameInfoView_showMore(double, const char*) { }
void GameWelfareScroll::gameServerView_showMore(double, const char*) { }
void GameWelfareScroll::giftView_showMore(double, const char*) { }
void GameWelfareScroll::gameInfoView_openViedo(const std::shared_ptr<GameModel>&) { }
void GameWelfareScroll::giftView_toLogin() { }
void GameWelfareScroll::giftView_toBindMobile() { }
void GameWelfareScroll::giftView_toMyGift() { }
void GameWelfareScroll::giftView_toGiftDetail(const std::shared_ptr<GiftModel>&) { }
void GameWelfareScroll::recoGameView_to_gameDetial(const std::shared_ptr<GameModel>&) { }
void GameWelfareScroll::buildRows() { }
void GameWelfareScroll::buildSections(double) { }
void GameWelfareScroll::growSection(UI::View&, double) { }
