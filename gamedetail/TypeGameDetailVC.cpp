/*
 * Builds a game detail page in two stages and keeps its nested scrolling in step. Loading makes
 * the scrolls, the bar and the welfare page and asks for the record; the header, tab row and
 * bottom bar wait for the first good reply, since they are filled from gameModel. The comment and
 * trade lists are made when their tab is first activated and join the outer scroll then.
 * Subclasses supply the main button's title and action and the type of related game that may be
 * opened.
 */
#include "gamedetail/TypeGameDetailVC.h"

#include "account/bind/BindMobVC.h"
#include "activities/InviteVC.h"
#include "screenparts/activities/InviteSharePanel.h"
#include "screenparts/activities/ZRView.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseScrollView.h"
#include "kernel/base/NavView.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/detail/DetailPageParts.h"
#include "gamedetail/GameHeadView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "gamedetail/TradeTableView.h"
#include "video/PlayFullVideoVC.h"

namespace {

constexpr std::uint32_t pageBlue = 0x288DFF;
constexpr std::uint32_t pageGrey = 0x232323;

// All vertical layout derives from the status bar. At 44 points the bar is 88 high and 34 points
// are kept free at the bottom; at 20 points the bar is 64 and nothing is kept free.
double pageStatusBar() { return UI::Screen::main().statusBarHeight(); }
double pageBarHeight() { return pageStatusBar() + 44; }
double pageHomeIndicator() { return pageStatusBar() > 20 ? 34 : 0; }

Fnd::Str pageConverted(const char* text) { return Fnd::Str(DetailTexts::converted(Fnd::Str(text))); }

std::shared_ptr<UI::Label> pageBarLabel(const Gfx::Rect& frame, const Fnd::Str& text)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(11));
    label->setTextColor(ToolClass::colorWithHex(pageBlue));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setText(text);
    return label;
}

}

TypeGameDetailVC::~TypeGameDetailVC() = default;

// Gives 0 until the tab row exists, so callers may ask before the record has arrived. The header
// is the bar height plus 270 tall from y 0, so a tab row starting at its bottom edge gives a pin
// of 270 on every screen.
double TypeGameDetailVC::pin() const { return btnView ? btnView->frame().y() - pageBarHeight() : 0; }

// What is left between the tab row and the bottom bar once the page is docked: bar, 64 for the
// bottom bar, 40 for the tab row and the bottom inset come off. An 812-point screen with a
// 44-point status bar gives 812 - 88 - 64 - 40 - 34 = 586.
double TypeGameDetailVC::pageHeight() const
{
    return UI::Screen::main().height() - pageBarHeight() - 64 - 40 - pageHomeIndicator();
}

bool TypeGameDetailVC::canScroll() const { return mainScroll && mainScroll->canScroll(); }

// --- Loading and building

void TypeGameDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    std::weak_ptr<TypeGameDetailVC> weak = sharedAs<TypeGameDetailVC>();
    makeScrolls(Gfx::Color::clear());

    // Made with an empty frame because its size is set in initSubview, once the record is there.
    // It has to exist by then, as initSubview and changeScrollStatus use it without a null check.
    contentScroll = GameWelfareScroll::make(Gfx::Rect {});
    contentScroll->setDelegate(sharedAs<TypeGameDetailVC>());
    subMainScroll->addSubview(contentScroll);

    initBarManager();
    getInfo();
    mainScroll->setCanScroll(true);
    // The outer scroll hands itself back on "leaveTop" (BaseScrollView); the other lists are
    // held at their top here.
    std::weak_ptr<const void> owner = weak;
    // The block locks a weak pointer, so the registration does not keep the page alive and a late
    // notification finds nothing to do.
    Fnd::NotificationCenter::defaultCenter().addObserver(owner, NestedScrollTab::LeaveTopNotification, nullptr,
        [weak](const Fnd::Notification&) {
            if (auto self = weak.lock())
                self->changeScrollStatus();
        });
}

void TypeGameDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void TypeGameDetailVC::getInfo() { requestInfo(); }

void TypeGameDetailVC::infoArrived(const Fnd::Json& reply)
{
    // The flag is taken and cleared before the reply is checked. A failed reload therefore cannot
    // leave it set and turn the next ordinary reply into a reload.
    const bool reload = m_reloading;
    m_reloading = false;
    const Fnd::Json& data = reply["data"];
    // A bad reply only shows its message; gameModel and whatever has been built stay as they were.
    if (!DetailPageParts::replyOk(reply) || !data.isObject()) {
        DetailPageParts::toast(DetailPageParts::replyMsg(reply));
        return;
    }
    gameModel = GameModel::modelWithDict(data);
    // A reload swaps the record and redraws the collect button alone. Header, badges and main
    // button title keep what they were built with.
    if (reload) {
        DetailPageParts::showCollected(collectImg.get(), collectLab.get(), gameModel->is_favorite != 0);
        return;
    }
    // The views are built once. Without this guard a second getInfo would stack another header,
    // tab row and bottom bar on the first; as it is, a later reply just replaces gameModel.
    if (m_built)
        return;
    m_built = true;
    initSubview();
}

void TypeGameDetailVC::initBarManager()
{
    makeNavView();
    navView->limitHeight = 230;
    navView->shareBtn()->setHidden(true);
}

// Needs gameModel and the scrolls from viewDidLoad. The order matters: the tab row is placed from
// the header's bottom edge, and the pager's frame and the dock offset are then read from the tab
// row.
void TypeGameDetailVC::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double X = pageHomeIndicator();
    std::weak_ptr<TypeGameDetailVC> weak = sharedAs<TypeGameDetailVC>();
    const GameModel& game = *gameModel;
    navView->setTitle(Fnd::Str(DetailTexts::converted(game.gamename)));

    headView = GameHeadView::make(Gfx::Rect { 0, 0, W, pageBarHeight() + 270 }, gameModel);
    headView->askClick = [weak](const std::shared_ptr<GameModel>&) {
        if (auto self = weak.lock())
            self->to_ask();
    };
    mainScroll->addSubview(headView);

    addDownView();

    // Three equal tabs share the width less 40 points: on a 375-point screen each is about 111.7
    // wide.
    const double w = (W - 40) / 3;
    auto tabs = makeTabRow(headView->frame().maxY(), 40, 0,
        { DetailPageParts::gameDetailText(0, "福利"), DetailPageParts::gameDetailText(1, "点评"), pageConverted("转移") }, { 20, 38, w, 2 });
    gameWelfareBtn = tabs[0];
    commentBtn = tabs[1];
    tradeBtn = tabs[2];
    for (const auto& tab : tabs) {
        tab->setTitleColor(ToolClass::colorWithHex(tab == gameWelfareBtn ? pageBlue : pageGrey));
        tab->titleLabel()->setFont(Gfx::Font::boldSystem(16));
    }

    // The content is taller than the frame by the whole header, so the outer scroll can travel
    // past the pin. With 812 and 44 points: the frame is 714, the header 358, the content 1072,
    // the furthest offset 358, and the pin at 270 is within reach.
    const double outer = H - 64 - X;
    mainScroll->setFrame({ 0, 0, W, outer });
    mainScroll->setContentSize({ W, outer + headView->frame().height() });
    const double P = pageHeight();
    subMainScroll->setFrame({ 0, btnView->frame().maxY(), W, P });
    contentScroll->setFrame({ 0, 0, W, P });
    contentScroll->mainScroll()->setFrame({ 0, 0, W, P });
    contentScroll->setGameModel(gameModel);

    // A count of zero makes no badge, so commentNumLab and tradeNumLab may stay null.
    if (game.comment_count != 0)
        addBadge(*commentBtn, game.comment_count, 25, true);
    if (game.goods_count != 0)
        addBadge(*tradeBtn, game.goods_count, 30, false);

    // Nested scrolling: docked at the pin, the shown tab's list scrolls; "leaveTop" hands back.
    mainScroll->setDockOffset(pin());
    mainScroll->addNestedTab(contentScroll);
    mainScroll->setHandBackTab(contentScroll);
}

// The shrinks flag does two jobs: it lets the text shrink to fit the badge, and it picks the field
// that keeps the label, commentNumLab for true and tradeNumLab for false. A further badge would
// overwrite one of the two.
void TypeGameDetailVC::addBadge(UI::Button& tab, std::int32_t count, double width, bool shrinks)
{
    auto badge = UI::Label::make({ 80, 5, width, 16 });
    badge->setFont(Gfx::Font::system(10));
    badge->setTextColor(ToolClass::colorWithHex(0x333333));
    badge->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    badge->layer().setCornerRadius(8);
    badge->setClipsToBounds(true);
    badge->setTextAlignment(Gfx::TextAlignment::Center);
    badge->setText(Fnd::Str(ToolClass::numberTurnToString(count)));
    badge->setAdjustsFontSizeToFitWidth(shrinks);
    tab.addSubview(badge);
    (shrinks ? commentNumLab : tradeNumLab) = badge;
}

void TypeGameDetailVC::addDownView()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<TypeGameDetailVC> weak = sharedAs<TypeGameDetailVC>();
    // Turns a member function into a tap handler that holds the page weakly, so the buttons do not
    // keep their own page alive. The call goes through a member pointer and stays virtual, which
    // is how downGame reaches the subclass.
    auto tapTo = [weak](void (TypeGameDetailVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    // The extra 34 points on tall screens fill the bottom inset: on 812 points the bar runs from
    // 714 to 812, while its buttons stay in the upper 64.
    downView = UI::View::make({ 0, H - 64 - pageHomeIndicator(), W, pageStatusBar() > 20 ? 98.0 : 64.0 });
    downView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(downView);

    downBtn = UI::Button::make({ 65, 12, W - 130, 40 });
    downBtn->layer().setCornerRadius(22);
    downBtn->setClipsToBounds(true);
    downBtn->setBackgroundColor(ToolClass::colorWithHex(pageBlue));
    downBtn->setTitleColor(Gfx::Color::whiteColor());
    downBtn->titleLabel()->setFont(Gfx::Font::system(18));
    downBtn->setTitle(downTitle(*gameModel));
    downBtn->addTarget(weak, tapTo(&TypeGameDetailVC::downGame), UI::ControlEventTouchUpInside);
    downView->addSubview(downBtn);

    const bool collected = gameModel->is_favorite != 0;
    collectBtn = UI::Button::make({ 5, 4, 55, 60 });
    collectBtn->addTarget(weak, tapTo(&TypeGameDetailVC::gameCollect), UI::ControlEventTouchUpInside);
    collectImg = UI::ImageView::make({ 15, 10, 25, 25 });
    collectLab = pageBarLabel({ 0, 35, 55, 20 }, Fnd::Str(""));
    DetailPageParts::showCollected(collectImg.get(), collectLab.get(), collected);
    collectBtn->addSubview(collectImg);
    collectBtn->addSubview(collectLab);
    downView->addSubview(collectBtn);

    writebtn = UI::Button::make({ W - 60, 4, 55, 60 });
    writebtn->addTarget(weak, tapTo(&TypeGameDetailVC::to_writeComment), UI::ControlEventTouchUpInside);
    auto writeImg = UI::ImageView::make({ 15, 10, 25, 25 });
    writeImg->setImage(UI::Image::named("qoa_home_write"));
    writebtn->addSubview(writeImg);
    writebtn->addSubview(pageBarLabel({ 0, 35, 55, 20 }, DetailPageParts::gameDetailText(1, "点评")));
    downView->addSubview(writebtn);
}

// --- Tabs

void TypeGameDetailVC::activateTab(int index)
{
    // The pager may report a page before the record has arrived; there are no tab buttons to mark
    // then, and the lists would have nothing to show under.
    if (!btnView)
        return;
    std::weak_ptr<TypeGameDetailVC> weak = sharedAs<TypeGameDetailVC>();
    UI::View::animate(0.15, [weak, index] {
        auto self = weak.lock();
        if (!self)
            return;
        const std::shared_ptr<UI::Button> tabs[] = { self->gameWelfareBtn, self->commentBtn, self->tradeBtn };
        for (int i = 0; i < 3; ++i)
            tabs[i]->setTitleColor(ToolClass::colorWithHex(i == index ? pageBlue : pageGrey));
        const Gfx::Rect tab = tabs[index]->frame();
        // The marker takes the bottom 2 points of the 40-point row, under the chosen tab.
        self->orangeLine->setFrame({ tab.x(), 38, tab.width(), 2 });
    });
    const double W = UI::Screen::main().width();
    // Pages stand side by side in the pager, so the x is the index times the screen width: 375 for
    // comments and 750 for trades on a 375-point screen.
    const Gfx::Rect list { index * W, 0, W, UI::Screen::main().height() - pageBarHeight() - 64 - pageHomeIndicator() };
    if (index == 1) {
        // Made on first use, with the game id set before the refresh that asks for its comments. A
        // list that already has rows keeps them and its position; an empty one is asked for again
        // at each activation, so a failed first load can recover.
        if (!commentTable) {
            commentTable = GameDetailCommentTable::make(list);
            commentTable->setDelegate(sharedAs<TypeGameDetailVC>());
            commentTable->setGameid(gameid);
            subMainScroll->addSubview(commentTable);
            mainScroll->addNestedTab(commentTable);
            commentTable->tableRefresh();
        } else if (commentTable->commentAry().empty()) {
            commentTable->setGameid(gameid);
            commentTable->tableRefresh();
        }
    }
    if (index == 2) {
        // Same scheme as the comments: made on first use, kept while it has goods, asked for again
        // while it is empty.
        if (!tradeTable) {
            tradeTable = TradeTableView::make(list);
            tradeTable->setDelegate(sharedAs<TypeGameDetailVC>());
            tradeTable->setGameid(gameid);
            subMainScroll->addSubview(tradeTable);
            mainScroll->addNestedTab(tradeTable);
            tradeTable->tableRefresh();
        } else if (tradeTable->goodsAry().empty()) {
            tradeTable->setGameid(gameid);
            tradeTable->tableRefresh();
        }
    }
    // While the header still shows, the welfare list goes back to its top, so it is not left
    // part-way down beneath an undocked header.
    if (mainScroll->contentOffset().y < pin())
        contentScroll->mainScroll()->setContentOffset({ 0, 0 });
}

void TypeGameDetailVC::scrollViewDidScroll(UI::ScrollView&)
{
    // The docking itself is the outer scroll's (BaseScrollView).
    if (navView)
        navView->setNavAlpha(mainScroll->contentOffset().y);
}

// Each inner list has to be stopped here along with releasing the outer scroll, or both would move
// under one drag. The comment and trade lists are null until their tabs have been opened.
void TypeGameDetailVC::changeScrollStatus()
{
    mainScroll->setCanScroll(true);
    contentScroll->setVcCanScroll(false);
    if (tradeTable)
        tradeTable->setVcCanScroll(false);
    if (commentTable)
        commentTable->setVcCanScroll(false);
}

// --- The bottom bar

// --- Comments

void TypeGameDetailVC::publishSuccess()
{
    // Without a comment list nothing is lost: its first activation loads the comments anyway, the
    // new one included.
    if (commentTable)
        commentTable->tableRefresh();
}

// Replaces one comment after a reply to it. The height is worked out before the row reloads,
// because the new model has to carry its own cellHeight. The comment must not be null.
void TypeGameDetailVC::replyPosted(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    if (!commentTable)
        return;
    comment->cellHeight = GameDetailCommentTable::getCellHeight(*comment);
    // A reference, so the assignment below changes the table's own list and not a copy.
    auto& list = commentTable->commentAry();
    // The list may have been refreshed since the reply was begun, so a row that is no longer there
    // is dropped quietly.
    if (index.row < 0 || static_cast<std::size_t>(index.row) >= list.size())
        return;
    list[index.row] = comment;
    commentTable->tableView()->reloadRowsAtIndexPaths({ UI::IndexPath::forRow(index.row, 0) }, UI::TableViewRowAnimation::None);
}

// --- Invitation panel, reload after login, write tip

UI::View* TypeGameDetailVC::panelHost()
{
    // Picks the outermost view at hand, so that the panel can cover the tab bar as well: the
    // page's own tab controller, the root tab bar, the navigation controller, then the page
    // itself. The pointer is borrowed and meant for use at once.
    if (auto tabs = tabBarController())
        return tabs->view().get();
    if (auto root = RootTabBar::current())
        return root->view().get();
    auto navigation = navigationController();
    return navigation ? navigation->view().get() : view().get();
}

void TypeGameDetailVC::to_share()
{
    // Login comes first, then the invitation value decides: 0 opens the invite screen, anything
    // else fetches the data for the panel.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    const int invitation = TempData::getInvitationData();
    if (invitation == 0) {
        auto invite = InviteVC::make();
        // Before the record arrives the id the page was opened with stands in for the record's.
        invite->setGameid(gameModel ? gameModel->gameid : gameid);
        pushScreen(invite);
        return;
    }
    auto self = sharedAs<TypeGameDetailVC>();
    // The reply holds the page until it has run.
    GameApi::getShareData(
        invitation,
        [self](const Fnd::Json& reply) {
            if (!DetailPageParts::replyOk(reply)) {
                DetailPageParts::toast(DetailPageParts::replyMsg(reply));
                return;
            }
            self->showPanel(reply["data"]["invite_info"]);
        },
        [self](const Fnd::Json&) { self->to_login(); },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void TypeGameDetailVC::showPanel(const Fnd::Json& inviteInfo)
{
    // Two quick taps can bring two replies; the second must not put up another panel.
    if (sharePanel.isShown())
        return;
    std::weak_ptr<TypeGameDetailVC> weak = sharedAs<TypeGameDetailVC>();
    sharePanel.show(*panelHost(), inviteInfo, [weak] {
        if (auto self = weak.lock())
            self->maskClick();
    });
    // Follows show, which comes first because zrView belongs to the panel being shown.
    sharePanel.zrView->setGameid(gameModel ? gameModel->gameid : gameid);
}

void TypeGameDetailVC::maskClick() { sharePanel.hide(); }

void TypeGameDetailVC::loginSuccess()
{
    // Set before the request so that its reply is treated as a reload.
    m_reloading = true;
    requestInfo();
    if (commentTable)
        commentTable->tableRefresh();
}

void TypeGameDetailVC::removeWriteTip()
{
    // The answer is stored even when there is no tip button to remove.
    Fnd::UserDefaults::standard().setString("showWriteTip", Fnd::Str("yes"));
    if (writeTipBtn)
        writeTipBtn->removeFromSuperview();
}

// --- What the tab pages ask

void TypeGameDetailVC::gameWelfareScroll_toApplyPrize(const Fnd::Json&) { pushScreen(ChooseApplyGameTypeVC::make()); }

void TypeGameDetailVC::gameWelfareScroll_toLogin() { to_login(); }

void TypeGameDetailVC::gameWelfareScroll_toBindMobile()
{
    auto bind = BindMobVC::make();
    bind->flag = Fnd::Str("1");
    pushScreen(bind);
}

void TypeGameDetailVC::gameWelfareScroll_toMyGift(const std::shared_ptr<GameModel>&) { DetailPageParts::toMyGift(*this); }

void TypeGameDetailVC::gameWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) { DetailPageParts::toGiftDetail(*this, gift); }

void TypeGameDetailVC::gameWelfareScroll_toGameDetail(const std::shared_ptr<GameModel>& game)
{
    // A related game of another type is ignored without a message.
    if (!game || game->game_type != relatedGameType())
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(game->gameid);
    pushScreen(detail);
}

void TypeGameDetailVC::gameWelfareScroll_openVideo(const std::shared_ptr<GameModel>& game)
{
    auto video = PlayFullVideoVC::make();
    video->setGameModel(game);
    pushScreen(video, false);
}

void TypeGameDetailVC::tradeTableView_toDetail(const std::shared_ptr<GoodsModel>& goods)
{
    if (!goods)
        return;
    auto detail = TradeGoodsDetailVC::make();
    detail->gid = goods->gid;
    detail->goods_pic = goods->goods_pic;
    // An empty handler: calling it from the goods page does nothing here.
    detail->moreGameGoodsClick = [](Fnd::Str, Fnd::Str) { };
    pushScreen(detail);
}
