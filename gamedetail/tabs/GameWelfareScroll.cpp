/*
 * Stacks the parts of a game's welfare tab in one scroll view: offer rows, introduction, servers,
 * gift packs and recommended games. setGameModel() drops the old views and builds the rows first,
 * since their total height decides where the sections start. Afterwards a section that folds or
 * unfolds reports its change in height, and growSection() stacks everything again and corrects the
 * content size. Taps in rows and sections are passed on to the delegate, which is held weakly, so
 * without one they do nothing.
 */
#include "gamedetail/tabs/GameWelfareScroll.h"

#include "kernel/models/ActModel.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/gifts/GiftView.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/tabs/GameWelfareScrollDelegate.h"
#include "gamedetail/tabs/OfferRows.h"
#include "gamedetail/tabs/RecoGameView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace {

// The rows span the screen; an activity's title stops 20 points earlier than the other texts.
constexpr OfferRows::Frames welfareRowFrames { 20, 80, 110, 30 };
constexpr OfferRows::Frames activityFrames { 20, 80, 130, 30 };

// Anything but an array counts as empty, so a missing list needs no check of its own.
std::size_t count(const Fnd::Json& list) { return list.isArray() ? list.size() : 0; }

}

GameWelfareScroll::GameWelfareScroll() = default;
GameWelfareScroll::~GameWelfareScroll() = default;

void GameWelfareScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // Has to run before setGameModel(), which puts its views into this scroll view and sets its
    // content size.
    m_mainScroll = DetailViews::tabScroll(*this, sharedAs<GameWelfareScroll>());
}

void GameWelfareScroll::setGameModel(const std::shared_ptr<GameModel>& game)
{
    m_gameModel = game ? game : std::make_shared<GameModel>();
    // The scroll view holds its subviews too, so replacing the members alone would leave the old
    // sections on screen under the new ones. Before the first build all five are null.
    for (UI::View* view : sections())
        if (view)
            view->removeFromSuperview();
    buildRows();
    buildSections(m_couponView->frame().maxY());
}

void GameWelfareScroll::buildRows()
{
    const double width = DetailViews::screenWidth();
    const GameModel& game = *m_gameModel;
    // Starts with no height; the real one is set at the end, when the number of rows is known.
    m_couponView = DetailViews::box(m_mainScroll.get(), { 0, 0, width, 0 }, 0xFFFFFF);
    std::weak_ptr<GameWelfareScroll> weakSelf = sharedAs<GameWelfareScroll>();
    // Wraps a message to the host as a tap action. The tab is captured weakly because it owns the
    // rows, and the delegate is looked up at the tap, so one set after the build still gets the
    // message.
    auto send = [weakSelf](auto message) {
        return [weakSelf, message] {
            auto self = weakSelf.lock();
            if (auto host = self ? self->delegate.lock() : nullptr)
                message(*self, *host);
        };
    };
    auto toDiscount = send([](GameWelfareScroll&, GameWelfareScrollDelegate& host) { host.gameWelfareScroll_toIntroduceDiscount(); });
    double y = 0;
    if (game.hide_discount_label == 0) {
        if (game.is_flash == 1)
            OfferRows::add(*m_couponView, welfareRowFrames, y, "限时折扣", std::nullopt, OfferRows::flashDiscountText(game), true, true, toDiscount);
        else
            OfferRows::add(*m_couponView, welfareRowFrames, y, "自动折扣", 0x288DFF, OfferRows::autoDiscountText(game), true, true, toDiscount);
        y += 40;
    }
    if (!game.trial_info.isNullOrMissing()) {
        OfferRows::add(*m_couponView, welfareRowFrames, y, "试玩赚钱", 0x9487FB, OfferRows::trialText(game), true, true,
            send([](GameWelfareScroll& self, GameWelfareScrollDelegate& host) { host.gameWelfareScroll_toTrialDetail(self.m_gameModel->trial_info); }));
        y += 40;
    }
    // The amount is compared as a number; zero hides the row.
    if (Fnd::Json(game.coupon_amount).doubleValue() > 0) {
        OfferRows::add(*m_couponView, welfareRowFrames, y, DetailTexts::gameDetail(26), 0x11A8FF,
            Gfx::AttributedText(DetailTexts::converted("该游戏有代金券可领，免费领取！")), true, true,
            send([](GameWelfareScroll& self, GameWelfareScrollDelegate& host) { host.gameWelfareScroll_toGameVochers(self.m_gameModel); }));
        y += 40;
    }
    // Emptied on each build because the rows find their activity by position: the third row has
    // tag 1002 and opens entry 2. An entry is added after its row is made, which is fine as the
    // action reads the list only when tapped.
    m_actAry.clear();
    const std::size_t activities = count(game.activity);
    for (std::size_t i = 0; i < activities; ++i) {
        auto act = ActModel::modelWithDict(game.activity[i]);
        const auto tag = static_cast<std::int64_t>(1000 + i);
        const std::string title = DetailTexts::converted(act->title);
        auto row = OfferRows::add(*m_couponView, activityFrames, y, act->title2.utf8(), 0xFF6D6D, Gfx::AttributedText(title), true,
            i + 1 < activities, send([tag](GameWelfareScroll& self, GameWelfareScrollDelegate& host) {
                const auto index = tag - 1000;
                if (index >= 0 && index < static_cast<std::int64_t>(self.m_actAry.size()))
                    host.gameWelfareScroll_toActDetail(self.m_actAry[static_cast<std::size_t>(index)]);
            }));
        row->setTag(tag);
        if (act->is_newest == "1") {
            // Puts the badge just behind the title, using the same converted text the row shows: a
            // title 90 points wide puts it at 160.
            const double t = ToolClass::getSpaceLabelHeight(Fnd::Json(title), Gfx::Font::system(13), width - 120, 0.5, 0).width;
            DetailViews::picture(row.get(), { t + 70, 5, 25, 15 }, UI::Image::named("qoa_home_new"));
        }
        m_actAry.push_back(act);
        y += 40;
    }
    // Each row adds 40, so a discount, a voucher row and two activities make 160. The sections
    // start at this bottom edge.
    m_couponView->setFrame({ 0, 0, width, y });
}

void GameWelfareScroll::buildSections(double top)
{
    const double width = DetailViews::screenWidth();
    const GameModel& game = *m_gameModel;
    auto self = sharedAs<GameWelfareScroll>();
    // The height of a server or gift section with nothing to list: 135 + 60 = 195 on a screen 375
    // wide.
    const double emptyList = width * 270 / 750 + 60;

    const double infoHeight = GameInfoView::foldedCardHeight(game);
    m_infoView = GameInfoView::make({ 0, top, width, infoHeight }, m_gameModel);
    m_infoView->delegate = self;
    m_mainScroll->addSubview(m_infoView);

    const std::size_t servers = count(game.serverlist);
    const double serverHeight = servers ? static_cast<double>(servers) * 40 + 50 : emptyList;
    m_serverView = GameServerView::make({ 0, m_infoView->frame().maxY(), width, serverHeight }, m_gameModel);
    m_mainScroll->addSubview(m_serverView);

    const std::size_t gifts = count(game.cardlist);
    // Two packs take 210 and three take 290; from four on the height stays at 340.
    const double giftHeight = gifts > 3 ? 340 : gifts ? static_cast<double>(gifts) * 80 + 50 : emptyList;
    m_giftView = GiftView::make({ 0, m_serverView->frame().maxY(), width, giftHeight }, m_gameModel);
    m_giftView->delegate = self;
    m_mainScroll->addSubview(m_giftView);

    m_recoView = RecoGameView::make({ 0, m_giftView->frame().maxY(), width, 280 }, m_gameModel);
    m_recoView->delegate = self;
    m_mainScroll->addSubview(m_recoView);

    // The last 280 is the height given to m_recoView above; change them together, or the end of
    // the scroll view no longer matches the last section.
    m_mainScrollH = m_couponView->frame().height() + infoHeight + serverHeight + giftHeight + 280;
    if (UI::Screen::main().statusBarHeight() > 20)
        m_mainScrollH += 34;
    m_mainScroll->setContentSize({ width, m_mainScrollH });
}

std::array<UI::View*, 5> GameWelfareScroll::sections() const
{
    // growSection() relies on this order, top to bottom. The pointers do not own the views, so
    // don't keep them across a setGameModel().
    return { m_couponView.get(), m_infoView.get(), m_serverView.get(), m_giftView.get(), m_recoView.get() };
}

// Needs all five sections built, since each is dereferenced. The change may be negative, when a
// text folds. If the introduction at 160 grows from 400 to 481, the servers move from 560 to 641
// and the rest follow in turn.
void GameWelfareScroll::growSection(UI::View& section, double delta)
{
    auto frame = section.frame();
    frame.size.height += delta;
    section.setFrame(frame);
    const auto stack = sections();
    for (std::size_t i = 1; i < stack.size(); ++i) {
        auto placed = stack[i]->frame();
        placed.origin.y = stack[i - 1]->frame().maxY();
        stack[i]->setFrame(placed);
    }
    // Adds the change instead of summing the frames again, which would lose the 34 points added
    // for a tall status bar.
    m_mainScrollH += delta;
    m_mainScroll->setContentSize({ DetailViews::screenWidth(), m_mainScrollH });
}

void GameWelfareScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

void GameWelfareScroll::gameInfoView_showMore(double delta, const char*)
{
    // Nothing to grow before a game has been set.
    if (m_infoView)
        growSection(*m_infoView, delta);
}

void GameWelfareScroll::gameServerView_showMore(double delta, const char*)
{
    if (m_serverView)
        growSection(*m_serverView, delta);
}

void GameWelfareScroll::giftView_showMore(double delta, const char*)
{
    if (m_giftView)
        growSection(*m_giftView, delta);
}

void GameWelfareScroll::gameInfoView_openViedo(const std::shared_ptr<GameModel>& game)
{
    if (auto host = delegate.lock())
        host->gameWelfareScroll_openVideo(game);
}

void GameWelfareScroll::giftView_toLogin()
{
    if (auto host = delegate.lock())
        host->gameWelfareScroll_toLogin();
}

void GameWelfareScroll::giftView_toBindMobile()
{
    if (auto host = delegate.lock())
        host->gameWelfareScroll_toBindMobile();
}

void GameWelfareScroll::giftView_toMyGift()
{
    // The section names no game, so the tab adds its own.
    if (auto host = delegate.lock())
        host->gameWelfareScroll_toMyGift(m_gameModel);
}

void GameWelfareScroll::giftView_toGiftDetail(const std::shared_ptr<GiftModel>& gift)
{
    if (auto host = delegate.lock())
        host->gameWelfareScroll_toGiftDetail(gift);
}

void GameWelfareScroll::recoGameView_to_gameDetial(const std::shared_ptr<GameModel>& game)
{
    // Passes on the game the section sends, not the one this tab shows.
    if (auto host = delegate.lock())
        host->gameWelfareScroll_toGameDetail(game);
}
