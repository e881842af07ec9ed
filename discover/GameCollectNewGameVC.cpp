/*
 * Fetches the extended game list, shows it in a table, and turns voucher claims raised by the rows
 * into API calls. gameAry is the shared state: getGame refills it, the table methods read it, and
 * an "ok" claim updates its models in place. viewDidLoad builds the table before the first
 * getGame, because the reply handler uses gameTable without a check. A claim runs from
 * cell_getCoupon through claimAnswered to markClaimed, so the rows change without a second fetch.
 */
#include "discover/GameCollectNewGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/GameDetailOpener.h"
#include "discover/GameCollectNewGameCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Str.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <string>

void GameCollectNewGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    std::weak_ptr<GameCollectNewGameVC> weak = sharedAs<GameCollectNewGameVC>();
    // The handler holds the page weakly, so the registration alone does not keep it alive, and a
    // "login" posted after the page is gone does nothing.
    Fnd::NotificationCenter::defaultCenter().addObserver(weak, "login", nullptr, [weak](const Fnd::Notification&) {
        if (auto self = weak.lock())
            self->login();
    });
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("新游免费玩")));
    gameAry.clear();

    auto& screen = UI::Screen::main();
    const double top = screen.statusBarHeight() + 44;
    // The height gives up what the top offset takes, so the table ends at the screen's bottom
    // edge: with a status bar of 20 on a 667 high screen, it starts at 64 and is 603 high.
    gameTable = UI::TableView::make({ 0, top, screen.width(), screen.height() - top }, UI::TableViewStyle::Plain);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xF3F3F3));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    // A default only: heightForRowAtIndexPath answers per row, with this same height for games
    // that have vouchers.
    gameTable->setRowHeight(UI::Screen::fitted(332));
    gameTable->setDelegate(weak);
    gameTable->setDataSource(weak);
    auto footer = UI::View::make();
    footer->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable->setTableFooterView(footer);
    view()->addSubview(gameTable);
    getGame();
}

void GameCollectNewGameVC::getGame()
{
    std::weak_ptr<GameCollectNewGameVC> weak = sharedAs<GameCollectNewGameVC>();
    GameApi::getExtendGameList(
        Fnd::Str(extendId),
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The type is checked before the text, so a missing or non-text state counts as a
            // failure. Returning here leaves the rows of an earlier load on screen.
            if (!reply["state"].isText() || reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(reply["msg"].str())));
                return;
            }
            // Emptied only once the reply is known to be good. Without this, the refetch after a
            // login would append the games a second time.
            self->gameAry.clear();
            const Fnd::Json& list = reply["data"]["list"];
            if (list.isArray()) {
                for (const auto& item : list.items())
                    self->gameAry.push_back(GameModel::modelWithDict(item));
            }
            self->gameTable->reloadData();
        },
        [](const HTTPError&) { });
}

void GameCollectNewGameVC::login() { getGame(); }

void GameCollectNewGameVC::cell_getCoupon(std::int32_t couponId, const std::shared_ptr<GameModel>& game, bool all)
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // The reply keeps the page and the game alive until it comes.
    auto self = sharedAs<GameCollectNewGameVC>();
    // This runs for any answer handed to the success callback, refusals included; claimAnswered
    // tells them apart by "state".
    auto success = [self, game, couponId, all](const Fnd::Json& reply) { self->claimAnswered(reply, game, couponId, all); };
    auto login = [self](const Fnd::Json&) { self->to_login(); };
    if (!all) {
        GameApi::getGameVoucher(couponId, success, login, [](const HTTPError&) { });
        return;
    }
    // Joins the ids of the vouchers whose status reads "1": ids 7, 8 and 9 with statuses 1, 10 and
    // 1 give "7,9". couponId plays no part on this path.
    std::string ids;
    if (game) {
        for (const auto& voucher : game->coupon_list.items()) {
            if (ToolClass::dataChangeString(voucher["status"]) != "1")
                continue;
            const std::int32_t id = Fnd::Json(ToolClass::dataChangeString(voucher["coupon_id"])).intValue();
            ids += ids.empty() ? Fnd::format("%d", id) : Fnd::format(",%d", id);
        }
    }
    GameApi::getGameAllVoucher(Fnd::Json(ids), success, login, [](const HTTPError&) { });
}

// Handles both single and claim-all answers. On a refusal, "no_idcard" opens a page instead of
// showing a message; other text is shown if valid, and anything else is dropped silently.
void GameCollectNewGameVC::claimAnswered(const Fnd::Json& reply, const std::shared_ptr<GameModel>& game, std::int32_t couponId, bool all)
{
    if (reply["state"].isText() && reply["state"].text() == "ok") {
        // The models must change before the reload, since the reload hands them to the cells
        // again.
        markClaimed(game, couponId, all);
        gameTable->reloadData();
        Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "0" } }));
        return;
    }
    const std::string msg = ToolClass::dataChangeString(reply["msg"]);
    if (msg == "no_idcard")
        JumpToAppointVC::jumpToAppointVC("user_cert", Fnd::Json::missing(), "");
    else if (reply["msg"].isText() && Fnd::isValidText(Fnd::Str(msg)))
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(msg))));
}

// Matches by gameid rather than by pointer: a login during the claim may have refilled gameAry
// with new models, and the captured game would then no longer be one of the rows.
void GameCollectNewGameVC::markClaimed(const std::shared_ptr<GameModel>& game, std::int32_t couponId, bool all)
{
    if (!game)
        return;
    for (const auto& shown : gameAry) {
        if (!shown || shown->gameid != game->gameid)
            continue;
        Fnd::Json vouchers = Fnd::Json::array();
        for (const auto& voucher : shown->coupon_list.items()) {
            Fnd::Json copy = voucher;
            // Claim-all picks vouchers by status, a single claim by id. With all set, statuses 1,
            // 10 and 3 become 10, 10 and 3.
            const bool claimed = all ? ToolClass::dataChangeString(voucher["status"]) == "1"
                                     : Fnd::Json(ToolClass::dataChangeString(voucher["coupon_id"])).intValue() == couponId;
            // An entry that is not an object has no status to set, but is still copied, so the
            // order and number of vouchers stay the same.
            if (claimed && copy.isObject())
                copy.set("status", Fnd::Json("10"));
            vouchers.pushBack(std::move(copy));
        }
        shown->coupon_list = std::move(vouchers);
        return;
    }
}

std::int64_t GameCollectNewGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(gameAry.size());
}

std::shared_ptr<UI::TableViewCell> GameCollectNewGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameCollectNewGameCell>(table.dequeueReusableCellWithIdentifier("GameCollectNewGameCell"));
    if (!cell) {
        cell = GameCollectNewGameCell::initWithReuseIdentifier("GameCollectNewGameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // Set on recycled cells as well as new ones, so claims from either reach this page.
    cell->delegate = weakAs<GameCollectNewGameVC>();
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size())
        cell->setGameModel(gameAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> GameCollectNewGameVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    // The bounds test comes first because the later terms index gameAry. A row out of range, or a
    // coupon_list that is empty or not an array, gets the shorter height.
    const bool vouchers = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size()
        && gameAry[static_cast<std::size_t>(indexPath.row)]->coupon_list.isArray()
        && !gameAry[static_cast<std::size_t>(indexPath.row)]->coupon_list.empty();
    return UI::Screen::fitted(vouchers ? 332 : 266);
}

void GameCollectNewGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    GameDetailOpener::openRow(*this, gameAry, indexPath.row);
}
