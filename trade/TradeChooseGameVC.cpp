/*
 * Lists the user's games and leads from a chosen game to the choice of one of its sub-accounts.
 * viewDidLoad() builds the table and then requests the list; the reply fills gameAry, from which
 * the table methods read their rows. A tap opens TradeChooseSubAccountVC, whose callback passes
 * game and account together to gameClick and then closes both screens. The callbacks hold this
 * page weakly, so once it is gone they do nothing with it.
 */
#include "trade/TradeChooseGameVC.h"

#include "api/facades/TradeApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameCell.h"
#include "trade/TradeChooseGameTipView.h"
#include "trade/TradeChooseSubAccountVC.h"

UI_REGISTER_CLASS(TradeChooseGameVC)

namespace {

const char* const chooserCellId = "TradeChooseGameCell";

}

void TradeChooseGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("选择游戏")));
    gameAry.clear();
    // The views come before the request, because the reply handler uses gameTable and whiteView
    // without checking them.
    initSubview();
    getUserChargedGameList();
}

void TradeChooseGameVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void TradeChooseGameVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    // The content starts below the status bar and a 44 point navigation bar. With a 20 point
    // status bar on a screen 667 high, the strip covers 64 to 104 and the table the remaining 563
    // points.
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<TradeChooseGameVC> weak = sharedAs<TradeChooseGameVC>();

    auto strip = DetailViews::button(view().get(), { 0, top, width, 40 }, {}, Gfx::Font::system(13), 0x288DFF, [weak] {
        if (auto self = weak.lock())
            self->showTip();
    });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xE8F3FF));
    auto stripText = DetailViews::label(strip.get(), { 15, 0, width - 30, 40 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("部分游戏暂时无法提供角色出售服务，详情查看>")), Gfx::Font::system(13), 0x288DFF);
    stripText->setNumberOfLines(0);

    whiteView = UI::View::make();
    whiteView->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable = UI::TableView::make(Gfx::Rect { 0, top + 40, width, height - top - 40 }, UI::TableViewStyle::Plain);
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 15, 0, 15 });
    gameTable->setRowHeight(60);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    view()->addSubview(gameTable);
}

void TradeChooseGameVC::getUserChargedGameList()
{
    std::weak_ptr<TradeChooseGameVC> weak = sharedAs<TradeChooseGameVC>();
    TradeApi::getUserChargedGameList(
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Fnd::Json& state = reply["state"];
            // A state that is not text is handled like a refusal: the message is shown, and the
            // rows and footer stay as they were.
            if (state.isText() && state.text() == "ok") {
                const Fnd::Json& data = reply["data"];
                // The footer depends on the type of data, not on the number of games: an empty
                // array still gets the white view, and anything but an array gets footView().
                if (data.isArray()) {
                    for (const auto& game : data.items())
                        self->gameAry.push_back(GameModel::modelWithDict(game));
                    self->gameTable->setTableFooterView(self->whiteView);
                } else {
                    self->gameTable->setTableFooterView(self->footView());
                }
            } else {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
            }
            self->gameTable->reloadData();
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// Requests the list again, since a reply that led to to_login() added no rows.
void TradeChooseGameVC::loginSuccess() { getUserChargedGameList(); }

void TradeChooseGameVC::showTip()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Added to the navigation controller's view rather than to this page's, so the notice covers
    // the navigation bar too.
    navigation->view()->addSubview(TradeChooseGameTipView::make(navigation->view()->bounds()));
}

std::int64_t TradeChooseGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::shared_ptr<UI::TableViewCell> TradeChooseGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TradeChooseGameCell>(table.dequeueReusableCellWithIdentifier(chooserCellId));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<TradeChooseGameCell>(chooserCellId);
    // A row outside the list gets a cell without a game instead of reading past the end of
    // gameAry.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(gameAry.size()))
        return cell;
    const auto& game = gameAry[static_cast<std::size_t>(indexPath.row)];
    cell->setGameModel(game);
    // Compared by gameid and not by pointer, so a chosedGame that came from another load of the
    // list still matches.
    const bool chosen = chosedGame && chosedGame->gameid == game->gameid;
    // Both colours are set explicitly, because a reused cell may still carry the grey of a chosen
    // row.
    cell->contentView()->setBackgroundColor(chosen ? ToolClass::colorWithHex(0xF2F2F2) : Gfx::Color::whiteColor());
    return cell;
}

void TradeChooseGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(gameAry.size()))
        return;
    auto game = gameAry[static_cast<std::size_t>(indexPath.row)];
    auto chooser = TradeChooseSubAccountVC::make();
    chooser->gameid = game->gameid;
    chooser->gamename = game->gamename;
    chooser->gameicon = game->gameicon;
    chooser->chosedAccount = chosedAccount;
    auto navigation = navigationController();
    if (navigation)
        navigation->pushViewController(chooser, true);
    // Remembered before the reload, so that the grey background moves to the tapped row.
    chosedGame = game;
    table.reloadData();

    std::weak_ptr<TradeChooseGameVC> weak = sharedAs<TradeChooseGameVC>();
    // Assigned after the push but within the same tap, so it is in place before the user can
    // choose an account. It keeps the tapped game itself, so a later change of chosedGame does not
    // alter what is reported.
    chooser->chooseSubAccountClikc = [weak, game](const std::shared_ptr<AccountModel>& account) {
        auto self = weak.lock();
        if (!self)
            return;
        // Reported before the screens close, while this page is still on the stack.
        if (self->gameClick)
            self->gameClick(game, account);
        // Both choosers close together: back to the screen under this one.
        auto stack = self->navigationController();
        if (!stack)
            return;
        const auto& screens = stack->viewControllers();
        // Starts at 1 because the target is the screen one below. In a stack of home, this page
        // and the sub-account chooser, the match at 1 pops to home at 0; if this page is the root,
        // nothing is popped.
        for (std::size_t i = 1; i < screens.size(); ++i)
            if (screens[i] == self) {
                stack->popToViewController(screens[i - 1], true);
                // Leaves the loop at once, as the pop changes the stack that screens may refer to.
                return;
            }
    };
}
