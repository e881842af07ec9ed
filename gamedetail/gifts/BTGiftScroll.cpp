/*
 * Shows a game's gift list in a scroll view and relays the list's requests to the tab's delegate.
 * initWithFrame builds the scroll view, so it has to run before setGameModel, which puts the list
 * into it and derives both heights from the number of gifts shown. Scroll events go to
 * nestedListDidScroll, which the page's shared scrolling builds on.
 */
#include "gamedetail/gifts/BTGiftScroll.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailViews.h"
#include "gamedetail/gifts/BTGiftScrollDelegate.h"
#include "gamedetail/gifts/GiftView.h"
#include "platform/ui/Screen.h"

BTGiftScroll::BTGiftScroll() = default;
BTGiftScroll::~BTGiftScroll() = default;

void BTGiftScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_mainScroll = DetailViews::tabScroll(*this, sharedAs<BTGiftScroll>());
}

void BTGiftScroll::setGameModel(const std::shared_ptr<GameModel>& game)
{
    m_gameModel = game;
    const double width = UI::Screen::main().width();
    // The list starts at height 0 because its row count can be asked for only once it exists; the
    // real frame follows below.
    m_giftView = GiftView::make({ 16, 5, width - 32, 0 }, game);
    m_giftView->delegate = sharedAs<BTGiftScroll>();
    DetailViews::round(*m_giftView, 10);
    m_mainScroll->addSubview(m_giftView);
    const std::int64_t count = m_giftView->getGiftShowNum();
    // Three gifts give 3 * 80 + 42 = 282; with none, a 375 wide screen gives 275 * 270 / 750 + 80
    // = 179.
    const double height = count > 0 ? static_cast<double>(count) * 80 + 42 : (width - 100) * 270 / 750 + 80;
    m_giftView->setFrame({ 16, 5, width - 32, height });
    // A short list still gets content 5 taller than the scroll view, so there is always some
    // distance to scroll.
    m_mainScroll->setContentSize({ width, height > frame().height() ? height + 15 : m_mainScroll->frame().height() + 5 });
}

void BTGiftScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

void BTGiftScroll::giftView_toLogin()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toLogin();
}

void BTGiftScroll::giftView_toBindMobile()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toBindMobile();
}

void BTGiftScroll::giftView_toMyGift()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toMyGift();
}

void BTGiftScroll::giftView_toGiftDetail(const std::shared_ptr<GiftModel>& gift)
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toGiftDetail(gift);
}
