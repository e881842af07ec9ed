/*
 * Runs a full-screen, vertically paged feed of game videos and the comment panel laid over it.
 * Feed pages fill m_gameAry, which the table reads, and the end of a swipe sets m_page, from which
 * play and pause are broadcast to the cells as notifications. Cell actions such as like, coupon,
 * share and comment come in with a game; like and coupon replies find that game again by id, since
 * the feed may have been reloaded meanwhile, then redraw the page on screen. The comment panel
 * calls back here for everything that needs a login or another screen.
 */
#include "video/ShortVideoVC.h"

#include "api/facades/GameApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "community/CommentDetailVC.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "community/UserHomepageVC.h"
#include "community/WriteCommentVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/detail/DetailPageParts.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/services/Pasteboard.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "video/ShortVideoCell.h"
#include "video/ShortVideoCommentView.h"
#include "welfare/GoodVoucherVC.h"

#include <cmath>

namespace {

// Takes unconverted text; the conversion is applied here, so callers pass server messages and
// literals as they are.
void videoToast(const Fnd::Str& text) { ToolClass::showMessage(DetailTexts::converted(text)); }

}

ShortVideoVC::~ShortVideoVC() = default;

// Height of one video page, which is both the table's height and the row height, so one swipe
// moves exactly one row. A status bar above 20 points takes 83 off the screen, otherwise 49: 812
// with a bar of 44 gives 729, 667 with a bar of 20 gives 618.
double ShortVideoVC::pageHeight()
{
    auto& screen = UI::Screen::main();
    return screen.height() - (screen.statusBarHeight() > 20 ? 83 : 49);
}

// Sets the paging state and builds the table before asking for the first page, because the reply
// handler writes to m_gameAry and m_gameTable. The button is added after the table so that it lies
// above it.
void ShortVideoVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    m_isAutoPlay = false;
    m_isDanma = true;
    m_dataPage = 1;
    m_gameAry.clear();
    view()->setBackgroundColor(Gfx::Color::black());
    m_page = 0;

    auto& center = Fnd::NotificationCenter::defaultCenter();
    std::weak_ptr<ShortVideoVC> weakSelf = sharedAs<ShortVideoVC>();
    // The handlers hold a raw pointer and so may run only while this controller lives; weakSelf is
    // what is registered as the observer.
    center.addObserver(weakSelf, Fnd::Application::didEnterBackgroundNotification, nullptr,
        [raw = this](const Fnd::Notification&) { raw->applicationDidEnterBackgroundNotification(); });
    center.addObserver(weakSelf, Fnd::Application::willEnterForegroundNotification, nullptr,
        [raw = this](const Fnd::Notification&) { raw->applicationWillEnterForegroundNotification(); });

    auto& screen = UI::Screen::main();
    const double W = screen.width();
    m_gameTable = UI::TableView::make(Gfx::Rect { 0, 0, W, pageHeight() });
    m_gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_gameTable->setSeparatorInset({ 0, 0, 0, 0 });
    m_gameTable->setBackgroundColor(Gfx::Color::black());
    m_gameTable->setSectionHeaderHeight(0);
    m_gameTable->setEstimatedSectionHeaderHeight(0);
    // Estimates of 0 make a UIKit-style table work from the real row heights. The page index is
    // worked out from the content offset, so that offset has to be exact.
    m_gameTable->setEstimatedRowHeight(0);
    m_gameTable->setEstimatedSectionFooterHeight(0);
    m_gameTable->setDataSource(sharedAs<ShortVideoVC>());
    m_gameTable->setDelegate(sharedAs<ShortVideoVC>());
    m_gameTable->setPagingEnabled(true);
    view()->addSubview(m_gameTable);

    // Sizes are designed for a 375-point width and scaled from there. At 375 wide with a 20-point
    // status bar the button's corner is at x 335, y 27.
    const double s = W / 375;
    m_danmaBtn = UI::Button::make(Gfx::Rect { W - 40 * s, screen.statusBarHeight() + 22 - 15 * s, 28 * s, 25 * s });
    m_danmaBtn->setImage(UI::Image::named("shortVideoImg_t0"));
    m_danmaBtn->addAction([raw = this] { raw->danmaBtnClick(); }, UI::ControlEventTouchUpInside);
    view()->addSubview(m_danmaBtn);

    getAllVideoData();
    makeCommentView();
}

// Builds the panel at full screen size and leaves it hidden; videoComment shows it and gives it a
// game. The panel does not know its host view, so it is attached here.
void ShortVideoVC::makeCommentView()
{
    auto& screen = UI::Screen::main();
    m_commentView = ShortVideoCommentView::make(Gfx::Rect { 0, 0, screen.width(), screen.height() });
    m_commentView->delegate = std::static_pointer_cast<ShortVideoCommentViewDelegate>(sharedAs<ShortVideoVC>());
    if (auto host = overlayHost())
        host->addSubview(m_commentView);
    m_commentView->setHidden(true);
}

// The tab bar controller's view is preferred because an overlay placed there also covers the tab
// bar. Without a tab bar controller the overlay goes into this controller's own view.
std::shared_ptr<UI::View> ShortVideoVC::overlayHost()
{
    if (auto tabs = tabBarController())
        return tabs->view();
    return view();
}

void ShortVideoVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // m_isAutoPlay stays false until the first swipe ends or videoPlay(true) is called, so before
    // that neither appearing nor returning to the foreground starts a video.
    if (m_isAutoPlay)
        postPlayState("compelPlay");
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void ShortVideoVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    if (m_isAutoPlay)
        postPlayState("compelPlay");
}

void ShortVideoVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // Unlike play, pause is sent whatever m_isAutoPlay holds, and the flag is left alone, so
    // coming back resumes only if playing was on before.
    postPlayState("pause");
}

void ShortVideoVC::applicationDidEnterBackgroundNotification() { postPlayState("pause"); }

void ShortVideoVC::applicationWillEnterForegroundNotification()
{
    if (m_isAutoPlay)
        postPlayState("compelPlay");
}

// Broadcasts a state together with the current page index as text, for example "play" with "2".
// The index is read from m_page at this moment, so a caller that changes the page must do so
// before posting.
void ShortVideoVC::postPlayState(const char* state)
{
    Fnd::NotificationCenter::defaultCenter().post(ShortVideoCell::playStateNotification, nullptr,
        Fnd::Json::object({ { "playState", state }, { "playIndex", Fnd::format("%d", m_page) } }));
}

// --- The feed.

void ShortVideoVC::getAllVideoData()
{
    // One page request at a time; the counter moves on only when its page arrives.
    if (m_loading)
        return;
    m_loading = true;
    std::weak_ptr<ShortVideoVC> weakSelf = sharedAs<ShortVideoVC>();
    // The number is copied because the callbacks compare it with m_dataPage later, to see whether
    // the counter still stands at the page they asked for.
    const std::int32_t page = m_dataPage;
    GameApi::getVideoList(
        page,
        [weakSelf, page](Fnd::Json&& reply) {
            if (auto self = weakSelf.lock()) {
                // Cleared before the reply is handled, so a refused or malformed reply cannot
                // leave the feed locked against further requests.
                self->m_loading = false;
                self->videoListArrived(page, reply);
            }
        },
        [weakSelf, page](const HTTPError&) {
            // A failed page is asked for again by the next qualifying swipe.
            if (auto self = weakSelf.lock()) {
                self->m_loading = false;
                if (self->m_dataPage == page && page > 1)
                    self->m_dataPage = page - 1;
            }
        });
}

// Page 1 replaces the feed and reloads the table; later pages are appended and only their rows
// inserted, which leaves the page being watched in place.
void ShortVideoVC::videoListArrived(std::int32_t page, const Fnd::Json& reply)
{
    if (reply["state"].text() != "ok") {
        // The swipe raised the counter before the request went out, so a refusal takes it back:
        // page 3 refused gives 2, and the next request raises it to 3 again. Page 1 is the floor.
        if (m_dataPage == page && page > 1)
            m_dataPage = page - 1;
        return;
    }
    const Fnd::Json& list = reply["data"]["list"];
    // A reply without a list keeps the feed.
    if (!list.isArray())
        return;
    if (page == 1)
        m_gameAry.clear();
    const std::size_t before = m_gameAry.size();
    for (const auto& entry : list.items())
        m_gameAry.push_back(GameModel::modelWithDict(entry));
    if (page == 1) {
        m_gameTable->reloadData();
        return;
    }
    // The array must already hold the new games when the rows are inserted, since the table checks
    // its row count against numberOfRowsInSection. With 10 games before and 10 added, rows 10 to
    // 19 are inserted. An empty page inserts nothing.
    std::vector<UI::IndexPath> rows;
    for (std::size_t row = before; row < m_gameAry.size(); ++row)
        rows.push_back(UI::IndexPath::forRow(static_cast<std::int64_t>(row), 0));
    if (!rows.empty())
        m_gameTable->insertRowsAtIndexPaths(rows, UI::TableViewRowAnimation::Fade);
}

// Settles which page is current once a swipe comes to rest, and from then on turns automatic play
// on. m_page has to be updated before the post, which sends it as the index to play.
void ShortVideoVC::scrollViewDidEndDecelerating(UI::ScrollView& scrollView)
{
    const int old = m_page;
    const double height = scrollView.frame().height();
    // With paging on, the offset rests on a multiple of the height: offset 1236 at height 618 is
    // page 2. A height of zero gives page 0 instead of a division by zero.
    m_page = height > 0 ? static_cast<int>(scrollView.contentOffset().y / height) : 0;
    m_isAutoPlay = true;
    postPlayState("play");
    const auto n = static_cast<int>(m_gameAry.size());
    if ((n < 10 || (m_page > old && m_page <= n - 3)) && !m_loading) {
        // The counter is raised only when no request is running. getAllVideoData returns early
        // during one, and a raise without a request would skip a page.
        ++m_dataPage;
        getAllVideoData();
    }
}

void ShortVideoVC::danmaBtnClick()
{
    // The flag is flipped first because the image is picked from the new value. The notification
    // itself carries no value.
    m_isDanma = !m_isDanma;
    m_danmaBtn->setImage(UI::Image::named(m_isDanma ? "shortVideoImg_t0" : "shortVideoImg_1"));
    Fnd::NotificationCenter::defaultCenter().post(danmakuShowStateNotification);
}

void ShortVideoVC::videoPlay(bool play) { m_isAutoPlay = play; }

std::int64_t ShortVideoVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_gameAry.size());
}

std::shared_ptr<UI::TableViewCell> ShortVideoVC::cellForRowAtIndexPath(
    UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ShortVideoCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = ShortVideoCell::make(cellIdentifier, sharedAs<ShortVideoVC>());
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The last argument is the index that should be playing, or -1 when automatic play is off,
    // which matches no row. A row outside the feed leaves the cell's content untouched.
    if (indexPath.row >= 0 && row < m_gameAry.size())
        cell->setGameModel(m_gameAry[row], static_cast<int>(indexPath.row), m_isAutoPlay ? m_page : -1);
    cell->delegate = std::static_pointer_cast<ShortVideoCellDelegate>(sharedAs<ShortVideoVC>());
    return cell;
}

std::optional<double> ShortVideoVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return pageHeight();
}

void ShortVideoVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}

// --- The pages' actions.

std::shared_ptr<GameModel> ShortVideoVC::gameWithId(const Fnd::Str& gameid) const
{
    // Returns the first game with this id, so if the feed holds the same game twice only the
    // earlier entry is found. Callers must handle null, as a reload can drop the game while a
    // request is on its way.
    for (const auto& game : m_gameAry) {
        if (game->gameid == gameid)
            return game;
    }
    return nullptr;
}

// Redraws the page on screen now, which need not be the game a reply was about; that other game's
// changed model is read when its cell is next filled.
void ShortVideoVC::refreshCurrentPage()
{
    if (m_page < 0 || static_cast<std::size_t>(m_page) >= m_gameAry.size())
        return;
    auto cell = std::dynamic_pointer_cast<ShortVideoCell>(m_gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(m_page, 0)));
    if (cell)
        cell->updateDate(m_gameAry[static_cast<std::size_t>(m_page)]);
}

void ShortVideoVC::game_tosGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(game->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// Claims the coupon in position 0 or 1 of the game's own list, falling back to the shared mall
// list when the game has none. On success the claimed coupon's status is changed in the model so
// that the redraw shows it.
void ShortVideoVC::getCoupon(std::int32_t slot, const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    const Fnd::Json* list = nullptr;
    if (game->coupon_list.isArray() && !game->coupon_list.empty())
        list = &game->coupon_list;
    else if (const auto& mall = AppDelegate::shared().couponMallData; mall.isArray() && !mall.empty())
        list = &mall;
    // The id stays 0 when there is no list, when slot is neither 0 nor 1, or when slot 1 is asked
    // of a list with one entry. The request is sent even then, and the server's answer decides
    // what is shown.
    std::int32_t couponId = 0;
    if (list && (slot == 0 || (slot == 1 && list->size() >= 2)))
        couponId = std::atoi(ToolClass::dataChangeString((*list)[slot == 0 ? 0 : 1]["coupon_id"]).c_str());
    std::weak_ptr<ShortVideoVC> weakSelf = sharedAs<ShortVideoVC>();
    const Fnd::Str gameid = game->gameid;
    GameApi::getGameVoucher(
        couponId,
        [weakSelf, gameid, couponId](Fnd::Json&& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (reply["state"].text() == "ok") {
                if (auto claimed = self->gameWithId(gameid)) {
                    // The list is rebuilt from copies, with only the matching coupon altered, and
                    // then put in place of the old one. For a game that had no list of its own,
                    // the result is an empty array.
                    Fnd::Json coupons = Fnd::Json::array();
                    if (claimed->coupon_list.isArray()) {
                        for (const auto& coupon : claimed->coupon_list.items()) {
                            Fnd::Json copy = coupon;
                            if (std::atoi(ToolClass::dataChangeString(coupon["coupon_id"]).c_str()) == couponId)
                                copy.set("status", Fnd::Json("10"));
                            coupons.push_back(std::move(copy));
                        }
                    }
                    claimed->coupon_list = std::move(coupons);
                }
                self->refreshCurrentPage();
                Fnd::NotificationCenter::defaultCenter().post(
                    "ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "0" } }));
                return;
            }
            const std::string msg = ToolClass::dataChangeString(reply["msg"]);
            // A missing identity check leads to the certification page instead of a toast. The
            // literal text "(null)" counts as no message.
            if (msg == "no_idcard")
                JumpToAppointVC::jumpToAppointVC("user_cert", Fnd::Json(), "");
            else if (!msg.empty() && msg != "(null)")
                videoToast(msg);
        },
        [weakSelf](Fnd::Json&&) {
            if (auto self = weakSelf.lock())
                self->to_login();
        },
        [](const HTTPError&) {});
}

// A game with its own coupons opens its detail page, with no login asked for here. Otherwise a
// non-empty mall list opens the voucher page, for which the user must be logged in; with neither,
// the tap does nothing.
void ShortVideoVC::toCouponArrow(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    if (game->coupon_list.isArray() && !game->coupon_list.empty()) {
        game_tosGameDetailVC(game);
        return;
    }
    const auto& mall = AppDelegate::shared().couponMallData;
    if (!mall.isArray() || mall.empty())
        return;
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto vouchers = GoodVoucherVC::make();
    vouchers->setShowType(1);
    if (auto navigation = navigationController())
        navigation->pushViewController(vouchers, true);
}

// Type 0 takes the like back; any other value adds one and is passed on to the server. The model
// changes only after an "ok", so a refused or failed request leaves the count as shown.
void ShortVideoVC::videoLike(const std::shared_ptr<GameModel>& game, std::int32_t type)
{
    if (!game)
        return;
    std::weak_ptr<ShortVideoVC> weakSelf = sharedAs<ShortVideoVC>();
    const Fnd::Str gameid = game->gameid;
    auto done = [weakSelf, gameid, type](Fnd::Json&& reply) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (reply["state"].text() != "ok") {
            videoToast(ToolClass::dataChangeString(reply["msg"]));
            return;
        }
        videoToast(type != 0 ? "点赞成功！" : "取消点赞！");
        if (auto liked = self->gameWithId(gameid)) {
            liked->is_favorite = type != 0 ? 1 : 0;
            // The count moves by one locally instead of being fetched again: 7 becomes 8 on a like
            // and 6 on a cancel. It is held at 0 if a cancel meets a count that is already 0.
            liked->favorite_count = type != 0 ? liked->favorite_count + 1 : std::max(0, liked->favorite_count - 1);
        }
        self->refreshCurrentPage();
    };
    auto login = [weakSelf](Fnd::Json&&) {
        if (auto self = weakSelf.lock())
            self->to_login();
    };
    if (type != 0)
        GameApi::userCollectGame(gameid, type, done, login, [](const HTTPError&) {});
    else
        GameApi::userCancelCollectGame(gameid, done, login, [](const HTTPError&) {});
}

// Opens the panel for a game. If the panel already belongs to that game its list is kept and
// loaded only when empty; for another game the list is fetched afresh.
void ShortVideoVC::videoComment(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    if (!m_commentView) {
        makeCommentView();
        m_commentView->gameid = game->gameid;
        m_commentView->gamename = game->gamename;
        m_commentView->getData();
    }
    m_commentView->setHidden(false);
    // Done on every opening, so the panel sits in whichever view overlayHost returns now, even if
    // that differs from the one it was built in.
    if (auto host = overlayHost())
        host->addSubview(m_commentView);
    if (m_commentView->gameid == game->gameid) {
        m_commentView->getData();
        return;
    }
    // The id must be set before the refresh, because the panel requests pages for the gameid it
    // holds at that time.
    m_commentView->gameid = game->gameid;
    m_commentView->gamename = game->gamename;
    m_commentView->tableRefresh();
}

void ShortVideoVC::videoShare(const std::shared_ptr<GameModel>& game, const std::shared_ptr<const Gfx::Image>&)
{
    if (!game)
        return;
    Svc::ShareItems items;
    items.text = DetailTexts::converted(Fnd::Str(Fnd::format("我在Zentho游戏发现好玩的游戏《%@》", game->gamename)));
    items.image = UI::Image::named("shareIcon.png");
    const std::string host = Fnd::Config::shared().text("web.host", "www.zentho.com");
    // The channel value is percent-encoded.
    items.url = Fnd::Str(ApiFunc::urlManage(
        "https://" + host + "/?" + Fnd::Url::buildQuery({ { "tgid", Fnd::Str(ApiFunc::gettgid()) } })));
    // Text and link are copied for the callback, which runs after this method has returned.
    const Fnd::Str text = items.text;
    const Fnd::Str link = items.url;
    Svc::ShareSheet::shared().present(
        items, Svc::ShareSheet::appExcludedActivityTypes(), [text, link](const Svc::ShareSheetResult& result) {
            if (result.completed) {
                videoToast("分享成功！");
                return;
            }
            // Every result other than completed ends here, so the text followed directly by the
            // link is left on the pasteboard for the user to paste elsewhere.
            Svc::Pasteboard::general().setString(Fnd::Str(Fnd::format("%@%@", text, link)));
            videoToast("分享失败，内容已复制，可用其他方式分享给好友");
        });
}

// --- The comment panel's.

void ShortVideoVC::shortVideoCommentView_toLogin() { to_login(); }

void ShortVideoVC::shortVideoCommentView_toCommentIncome(
    const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    if (!comment)
        return;
    auto homepage = UserHomepageVC::make();
    // Every type other than 1 opens the user the comment is addressed to.
    homepage->setUser_id(type == 1 ? comment->uid : comment->touid);
    homepage->backFlag = "1";
    // Shown modally in its own navigation controller: the panel lies in the tab bar controller's
    // view, above the navigation stack, so a pushed page would appear beneath it.
    auto navigation = BaseNavVC::make(homepage);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    presentViewController(navigation, true);
}

void ShortVideoVC::shortVideoCommentView_toCommentDetail(
    const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    if (!comment)
        return;
    auto detail = CommentDetailVC::make();
    detail->setCid(comment->cid);
    detail->setIs_move(move);
    detail->backFlag = "1";
    auto navigation = BaseNavVC::make(detail);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    presentViewController(navigation, true);
}

void ShortVideoVC::shortVideoCommentView_addComment(
    const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath)
{
    addReplyView(comment, indexPath);
}

// Opens the reply bar over the panel and, once a reply has gone through, swaps the updated comment
// into the panel's list at the same row.
void ShortVideoVC::addReplyView(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath)
{
    auto host = overlayHost();
    if (!host)
        return;
    std::weak_ptr<ShortVideoVC> weakSelf = sharedAs<ShortVideoVC>();
    const std::int64_t row = indexPath.row;
    DetailPageParts::showReplyBar(
        *host, m_sendReplyView, comment, [weakSelf, row](const std::shared_ptr<CommentModel>& answered) {
            auto self = weakSelf.lock();
            if (!self || !self->m_commentView)
                return;
            // The height is computed before the swap and stored in the comment, since the reply
            // can change how tall its row is.
            answered->cellHeight = static_cast<float>(self->m_commentView->getCellHeight(answered));
            auto& comments = self->m_commentView->commentAry;
            // The list may have become shorter while the bar was open, so the remembered row is
            // checked again before it is used as an index.
            if (row < 0 || static_cast<std::size_t>(row) >= comments.size())
                return;
            // The array is updated first because reloading the row makes the table read the
            // comment from it again.
            comments[static_cast<std::size_t>(row)] = answered;
            if (auto& table = self->m_commentView->tableView())
                table->reloadRowsAtIndexPaths({ UI::IndexPath::forRow(row, 0) }, UI::TableViewRowAnimation::None);
        });
}

// Writing needs a logged-in user, so without user data the login opens and the tap ends there; the
// user has to tap again afterwards. This controller is set as the editor's delegate before the
// editor is presented.
void ShortVideoVC::to_writeComment(const Fnd::Str& gameid, const Fnd::Str& gameName)
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto write = WriteCommentVC::make();
    write->setGamename(gameName);
    write->setGameid(gameid);
    write->setDelegate(std::static_pointer_cast<WriteCommentVCDelegate>(sharedAs<ShortVideoVC>()));
    auto navigation = BaseNavVC::make(write);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    presentViewController(navigation, true);
}
