/*
 * Shows one of two game rankings in a single table, under two pill buttons and a banner. One
 * request fills both lists; shownList picks by m_showType, and every row callback goes through it,
 * so a pill tap needs just a new m_showType and a reload. The views are built before the first
 * request because its reply reloads the table. Requests are numbered by m_generation, and
 * applyRanking runs for the newest one alone. Pulls change m_page, but the request does not carry
 * it; setViewData is what reads it.
 */
#include "catalogue/GameRankVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameRankVCDelegate.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "catalogue/RankBTGameCell.h"
#include "catalogue/RankH5GameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

// A ranking the reply may replace: present, its text form not empty, with a "list" array.
bool rankingUsable(const Fnd::Json& ranking)
{
    if (ranking.isNullOrMissing() || !Fnd::isValidText(Fnd::Str(ranking.description())))
        return false;
    return ranking["list"].isArray();
}

// Keeps the reply's order, so a row index is also the entry's position in "list". An empty array
// gives an empty vector: a ranking with "list": [] passes rankingUsable and clears the rows it
// had.
std::vector<std::shared_ptr<GameModel>> rankModels(const Fnd::Json& list)
{
    std::vector<std::shared_ptr<GameModel>> models;
    for (const auto& entry : list.items())
        models.push_back(GameModel::modelWithDict(entry));
    return models;
}

}

void GameRankVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    gameNewAry.clear();
    gameWelfareAry.clear();
    // Set before initSubview, whose styleButtons call reads it to colour the pills.
    m_showType = 1;
    m_page = 1;
    initSubview();
    getRankingData();
}

void GameRankVC::initSubview()
{
    auto& screen = UI::Screen::main();
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = screen.width();
    // The page owns the views and they own these closures, so the closures hold the page weakly; a
    // strong pointer would form a cycle and keep the page alive.
    std::weak_ptr<GameRankVC> weak = sharedAs<GameRankVC>();

    auto bar = UI::View::make(Gfx::Rect { 0, screen.statusBarHeight() + 44, width, fit(54) });
    bar->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(bar);

    // The builder borrows bar and fit by reference because it runs only inside this method. The
    // click closure outlives the method, so it copies the weak pointer and the member function
    // pointer.
    auto pill = [&](const char* title, double x, double pillWidth, void (GameRankVC::*action)()) {
        auto button = UI::Button::make(Gfx::Rect { x, fit(12), pillWidth, fit(30) });
        button->setTitle(ZMChineseConvert::languageAutoConvert(title));
        button->titleLabel()->setFont(Gfx::Font::system(fit(15)));
        button->layer().setCornerRadius(fit(30) / 2);
        button->setClipsToBounds(true);
        button->layer().setBorderWidth(0.5);
        button->addAction(
            [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            UI::ControlEventTouchUpInside);
        bar->addSubview(button);
        return button;
    };
    m_newBtn = pill("新游榜", fit(16), fit(75), &GameRankVC::to_new);
    // Placed from the first pill's right edge: before scaling, 16 + 75 + 15 puts it at 106. A
    // change of the first pill's width moves this one along.
    m_welfareBtn = pill("超值福利榜", m_newBtn->frame().maxX() + fit(15), fit(95), &GameRankVC::to_welfare);
    styleButtons();

    double top = bar->frame().maxY();
    // The height is what remains between the pill bar and the tab bar, so the last rows are not
    // hidden behind the tab bar.
    gameTable = UI::TableView::make(
        Gfx::Rect { 0, top, view()->frame().width(), screen.height() - HomeCardParts::tabBarHeight() - top }, UI::TableViewStyle::Plain);
    gameTable->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setShowsVerticalScrollIndicator(false);
    gameTable->setShowsHorizontalScrollIndicator(false);
    gameTable->setSectionHeaderHeight(0);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    // The spinner is ended as soon as the request is sent, not when the reply comes. That is why a
    // failed request has no spinner to close.
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->m_page = 1;
            self->getRankingData();
            self->gameTable->refreshHeader()->endRefreshing();
        }
    }));
    // The rankings are not paged: pulling up asks for both again.
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            // The count does not alter what is asked for; it matters to setViewData, which refills
            // the lists only while it is 1.
            ++self->m_page;
            self->getRankingData();
            self->gameTable->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(gameTable);

    headView = UI::View::make(Gfx::Rect { 0, 0, width, fit(150) });
    headView->setBackgroundColor(Gfx::Color::whiteColor());
    m_topBannerImg = UI::ImageView::make(Gfx::Rect { fit(16), fit(10), width - fit(32), fit(140) });
    m_topBannerImg->setImage(UI::Image::named("game_rank_banner_1"));
    headView->addSubview(m_topBannerImg);
    // As the table's header view the banner scrolls away with the rows. It belongs to no row, so
    // row 0 is still the first game.
    gameTable->setTableHeaderView(headView);
}

void GameRankVC::styleButtons()
{
    auto style = [](UI::Button& button, bool selected) {
        button.setTitleColor(ToolClass::colorWithHex(selected ? 0x288DFF : 0x808080));
        button.setBackgroundColor(ToolClass::colorWithHex(selected ? 0xEFF6FF : 0xF3F3F3));
        // The unselected border is white like the bar behind it, so only the selected pill shows
        // an outline.
        button.layer().setBorderColor(selected ? ToolClass::colorWithHex(0x288DFF) : Gfx::Color::whiteColor());
    };
    style(*m_newBtn, m_showType == 1);
    style(*m_welfareBtn, m_showType == 2);
}

void GameRankVC::getRankingData()
{
    // A later request drops the replies of those before it.
    std::uint64_t generation = ++m_generation;
    std::weak_ptr<GameRankVC> weak = sharedAs<GameRankVC>();
    // If a pull starts request 2 while request 1 is still out, the reply of 1 finds m_generation
    // at 2 and is dropped. A failure changes nothing, so the rows already loaded stay on screen.
    GameApi::getRanking(
        [weak, generation](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self || generation != self->m_generation)
                return;
            self->applyRanking(reply);
        },
        [](const HTTPError&) { });
}

void GameRankVC::applyRanking(const Fnd::Json& reply)
{
    Fnd::log(Fnd::format("获取游戏排行榜数据 == %@", reply));
    // The text test comes first so that a missing or non-text state ends here without its text
    // being read.
    if (!reply["state"].isText() || reply["state"].text() != "ok")
        return;
    const Fnd::Json& data = reply["data"];
    // The two rankings are checked apart: a reply with a usable "ranking_new" and no
    // "ranking_benefits" replaces the first list and leaves the second alone.
    if (rankingUsable(data["ranking_new"]))
        gameNewAry = rankModels(data["ranking_new"]["list"]);
    if (rankingUsable(data["ranking_benefits"]))
        gameWelfareAry = rankModels(data["ranking_benefits"]["list"]);
    gameTable->reloadData();
}

// m_showType has to change before the last two calls, since styleButtons and the table's callbacks
// both read it.
void GameRankVC::to_new()
{
    m_topBannerImg->setImage(UI::Image::named("game_rank_banner_1"));
    m_showType = 1;
    styleButtons();
    gameTable->reloadData();
}

void GameRankVC::to_welfare()
{
    m_topBannerImg->setImage(UI::Image::named("game_rank_banner_2"));
    m_showType = 2;
    styleButtons();
    gameTable->reloadData();
}

// Returns the member itself, not a copy, so its contents change with the next applied reply.
// Callers index it at once and do not keep it. A value other than 2 gives the new-game list.
const std::vector<std::shared_ptr<GameModel>>& GameRankVC::shownList() const
{
    return m_showType == 2 ? gameWelfareAry : gameNewAry;
}

std::int64_t GameRankVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(shownList().size());
}

std::shared_ptr<UI::TableViewCell> GameRankVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const auto& list = shownList();
    // A row outside the list gives a null game rather than an out-of-range read. Null then fails
    // the type test below and ends in the H5 cell.
    auto game = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < list.size() ? list[indexPath.row] : nullptr;
    if (game && game->game_type == 1) {
        auto cell = std::dynamic_pointer_cast<RankBTGameCell>(table.dequeueReusableCellWithIdentifier("RankBTGameCell"));
        if (!cell) {
            cell = RankBTGameCell::initWithReuseIdentifier("RankBTGameCell");
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        cell->setGameModel(game, indexPath.row);
        return cell;
    }
    // Serves every game whose type is not 1, and the null game. The identifier differs from the
    // one above so that the two cell classes are queued apart.
    auto cell = std::dynamic_pointer_cast<RankH5GameCell>(table.dequeueReusableCellWithIdentifier("RankH5GameCell"));
    if (!cell) {
        cell = RankH5GameCell::initWithReuseIdentifier("RankH5GameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setGameModel(game, indexPath.row);
    return cell;
}

void GameRankVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& list = shownList();
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < list.size())
        openGame(list[indexPath.row]);
}

// Shared by row taps and rankBtnClick. A null game still opens the page, with an empty id.
void GameRankVC::openGame(const std::shared_ptr<GameModel>& game)
{
    auto detail = BTGameDetailVC::make();
    detail->setGameid(game ? game->gameid : Fnd::Str());
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void GameRankVC::to_game()
{
    auto classify = GameTypeClassifyVC::make();
    classify->setInput(1);
    if (auto navigation = navigationController())
        navigation->pushViewController(classify, true);
}

// Tag 1001 is row 0 and 1003 is row 2; tag 1000 gives -1 and is ignored. The sign is tested before
// the cast, which would turn -1 into a huge index.
void GameRankVC::rankBtnClick(UI::Button& button)
{
    const auto& list = shownList();
    std::int64_t index = button.tag() - 1001;
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        openGame(list[static_cast<std::size_t>(index)]);
}

void GameRankVC::setViewData(const Fnd::Json& dict)
{
    // Both lists are emptied before "hot_list" is looked at, so a page 1 reply without that array
    // leaves them empty. On other pages the lists stay as they are and the table is just reloaded.
    if (m_page == 1) {
        gameTable->refreshFooter()->setHidden(false);
        gameTable->setTableFooterView(nullptr);
        gameNewAry.clear();
        gameWelfareAry.clear();
        if (dict["hot_list"].isArray()) {
            gameNewAry = rankModels(dict["hot_list"]);
            gameWelfareAry = rankModels(dict["hot_list"]);
        }
    }
    Fnd::RunLoop::main().dispatchAfter(1, [] { ProgressHUD::shared().dismiss(); });
    std::weak_ptr<GameRankVC> weak = sharedAs<GameRankVC>();
    // The reload is queued on the main loop and runs after this method has returned, so the page
    // is locked again there and skipped if it is gone.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        if (auto self = weak.lock())
            self->gameTable->reloadData();
    });
}
