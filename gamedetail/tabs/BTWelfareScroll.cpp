/*
 * Builds a column of cards in one scroll view: an optional trial banner, the game's information,
 * welfare and rebate for BT games, servers and recommendations. setGameModel creates them, most at
 * y 0, and grow then gives them their places and sets the content height. When a card unfolds, its
 * callback passes the change in height to grow, which moves the cards below. initWithFrame must
 * run first, since it creates the scroll view.
 */
#include "gamedetail/tabs/BTWelfareScroll.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/BTGameCards.h"
#include "gamedetail/tabs/BTWelfareScrollDelegate.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/tabs/RecoGameView.h"
#include "gamedetail/tabs/WelfareView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "gamedetail/RebateView.h"

#include <vector>

BTWelfareScroll::BTWelfareScroll() = default;
BTWelfareScroll::~BTWelfareScroll() = default;

void BTWelfareScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_mainScroll = DetailViews::tabScroll(*this, sharedAs<BTWelfareScroll>());
}

void BTWelfareScroll::setGameModel(const std::shared_ptr<GameModel>& game)
{
    m_gameModel = game ? game : std::make_shared<GameModel>();
    // The game can be set again, so the previous cards are taken out first; they would otherwise
    // remain among the new ones. Pointers are null on the first call, and for the cards a game did
    // not have.
    for (UI::View* view : std::initializer_list<UI::View*> { m_trialView.get(), m_infoView.get(), m_welfareView.get(), m_rebateView.get(),
             m_serverView.get(), m_recoView.get() })
        if (view)
            view->removeFromSuperview();
    const double width = DetailViews::screenWidth();
    auto self = sharedAs<BTWelfareScroll>();
    m_trialView = nullptr;
    if (!m_gameModel->trial_info.isNullOrMissing())
        buildTrial();
    // The banner is 58 high, so the information card starts at 63 with it and at 5 without.
    const double top = m_trialView ? m_trialView->frame().maxY() : 0;

    m_infoView = GameInfoView::make({ 16, top + 5, width - 32, GameInfoView::foldedCardHeight(*m_gameModel) }, m_gameModel);
    m_infoView->delegate = self;
    DetailViews::round(*m_infoView, 10);
    m_mainScroll->addSubview(m_infoView);

    auto cards = BTGameCards::make(*m_mainScroll, m_gameModel, self, self);
    // For a game that is not a BT game these become null, which makes grow leave both cards out of
    // the column.
    m_welfareView = cards.welfare;
    m_rebateView = cards.rebate;

    const std::size_t servers = m_gameModel->serverlist.isArray() ? m_gameModel->serverlist.size() : 0;
    // Three servers give 40 * 3 + 50 = 170; none gives 99 + 80 = 179 on a 375 point screen.
    const double serverHeight = servers ? 40 * static_cast<double>(servers) + 50 : (width - 100) * 270 / 750 + 80;
    m_serverView = GameServerView::make({ 16, 0, width - 32, serverHeight }, m_gameModel);
    DetailViews::round(*m_serverView, 10);
    m_mainScroll->addSubview(m_serverView);

    m_recoView = RecoGameView::make({ 16, 0, width - 32, 280 }, m_gameModel);
    m_recoView->delegate = self;
    DetailViews::round(*m_recoView, 10);
    m_mainScroll->addSubview(m_recoView);
    // A growth of 0 leaves the heights alone but does the first stacking. It must come after the
    // server and recommendation cards are made, as grow dereferences both.
    grow(*m_infoView, 0);
}

void BTWelfareScroll::buildTrial()
{
    const double width = DetailViews::screenWidth();
    m_trialView = DetailViews::box(m_mainScroll.get(), { 0, 0, width, 58 }, 0xFFFFFF);
    std::weak_ptr<BTWelfareScroll> weakSelf = sharedAs<BTWelfareScroll>();
    auto button = DetailViews::button(m_trialView.get(), { 20, 15, width - 40, 43 }, Fnd::Str(), Gfx::Font::system(13), 0, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->trialTap();
    });
    button->setBackgroundColor(Gfx::Color::rgb(0xF5F5F5));
    DetailViews::round(*button, 4);
    auto badge = DetailViews::label(button.get(), { 10, 11.5, 65, 20 }, "试玩赚钱", Gfx::Font::system(12), 0xFFFFFF, Gfx::TextAlignment::Center);
    badge->setBackgroundColor(Gfx::Color::rgb(0x9487FB));
    DetailViews::round(*badge, 10);
    // This banner shows its texts as written.
    const std::string total = ToolClass::dataChangeString(m_gameModel->trial_info["total"]);
    auto line = DetailViews::label(button.get(), { 82, 0, width - 140, 43 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    // The 8 is the number of characters before the amount, so it must follow any change to that
    // wording. A total of 500 has length 3 and colours positions 8 to 10.
    line->setAttributedText(
        ToolClass::labelColor(Fnd::Str(Fnd::format("玩游戏，最高奖励%@积分/每人", total)), Gfx::Color::rgb(0xFF4949), Fnd::Text16::length(total), 8));
    DetailViews::picture(button.get(), { width - 40 - 20, 15, 13, 13 }, UI::Image::named("bt_right"));
}

// Adds delta to one card and restacks the column. If a card at y 5 grows from 100 to 160, it ends
// at 165 and the next one starts at 170.
void BTWelfareScroll::grow(UI::View& card, double delta)
{
    auto frame = card.frame();
    frame.size.height += delta;
    card.setFrame(frame);
    std::vector<UI::View*> stack { m_infoView.get() };
    // The two cards are made together, so one test covers both. A hidden one stays in the column
    // with height 0 and still adds its gap of 5.
    if (m_welfareView) {
        stack.push_back(m_welfareView.get());
        stack.push_back(m_rebateView.get());
    }
    stack.push_back(m_serverView.get());
    stack.push_back(m_recoView.get());
    // The first card keeps its y from setGameModel. Each later one is placed from the frame just
    // updated above it, so the order has to run from top to bottom.
    for (std::size_t i = 1; i < stack.size(); ++i) {
        auto placed = stack[i]->frame();
        placed.origin.y = stack[i - 1]->frame().maxY() + 5;
        stack[i]->setFrame(placed);
    }
    m_mainScroll->setContentSize({ DetailViews::screenWidth(), m_recoView->frame().maxY() });
}

void BTWelfareScroll::trialTap()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toTrialDetail(m_gameModel->trial_info);
}

void BTWelfareScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

// The value received is the change in height, not the new height, here and in the two callbacks
// that follow.
void BTWelfareScroll::gameInfoView_showMore(double delta, const char*)
{
    if (m_infoView)
        grow(*m_infoView, delta);
}

void BTWelfareScroll::showMoreWelfare(double delta, const char*)
{
    if (m_welfareView)
        grow(*m_welfareView, delta);
}

void BTWelfareScroll::showMoreRebate(double delta, const char*)
{
    if (m_rebateView)
        grow(*m_rebateView, delta);
}

// The cards have this tab as their delegate and not its host, so requests that leave the tab are
// passed on from here.
void BTWelfareScroll::rebateView_toApply()
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toApplyRebate();
}

void BTWelfareScroll::recoGameView_to_gameDetial(const std::shared_ptr<GameModel>& game)
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toGameDetail(game);
}
