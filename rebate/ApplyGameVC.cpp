/*
 * Shows two groups of games in one table and loads them page by page. The replies fill
 * m_my_rebateArray and m_rebate_gamelistArray, from which setShowState builds gameAry, the flat
 * row list that the table methods read; heading and arrow rows are models too, told apart by
 * cellType. Each request carries a ticket from m_paging, so that a reply can be matched to its
 * request and a failure reported. Page 1 rebuilds everything, while later pages only add to the
 * second group. A tap on the arrow row folds or unfolds the first group without a new request.
 */
#include "rebate/ApplyGameVC.h"

#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyGameLineCell.h"
#include "rebate/ApplyGameTitleCell.h"
#include "rebate/ApplyModel.h"
#include "rebate/BTApplyGameCell.h"
#include "rebate/RebateListBar.h"

UI_REGISTER_CLASS(ApplyGameVC)

namespace {

double olderListFit(double value) { return UI::Screen::fitted(value); }

// A row without a game, made as a model that carries just a cellType, so that gameAry can hold
// headings and games in one order.
std::shared_ptr<ApplyModel> olderListMarker(const char* cellType)
{
    return ApplyModel::modelWithDict(Fnd::Json::object({ { "cellType", Fnd::Json(cellType) } }));
}

void olderListAppendGames(const Fnd::Json& list, std::vector<std::shared_ptr<ApplyModel>>& into)
{
    // A missing or malformed list adds nothing, and whatever the vector already holds stays.
    if (!list.isArray())
        return;
    for (const auto& game : list.items()) {
        auto model = ApplyModel::modelWithDict(game);
        // Set after the model is built, so a "cellType" key in the server's data can't turn a game
        // into a heading row.
        model->cellType = "game";
        into.push_back(std::move(model));
    }
}

}

void ApplyGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::converted(Fnd::Str("自助申请"))));
    m_my_rebateArray.clear();
    m_rebate_gamelistArray.clear();
    gameAry.clear();
    // The number of games asked for per page, passed with every request.
    m_pageCount = 10;
    m_showMove = false;
    // The table has to exist before getGame, since the reply handler reloads it.
    initSubview();
    startTicker();
    // The observer receives the base class; the downcast holds because the observer is registered
    // by this object, which is an ApplyGameVC.
    observe("applyRebateSuccess", [](RebateGameListVC& self) { static_cast<ApplyGameVC&>(self).applyRebateSuccess(); });
    observe("login", [](RebateGameListVC& self) { static_cast<ApplyGameVC&>(self).login(); });
    getGame();
}

void ApplyGameVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    auto bar = DetailViews::box(view().get(), { 0, top, width, olderListFit(115) }, 0xF2F2F2);
    double x = 0;
    // Three buttons share the width equally, in this order; the tag picks both the text and the
    // picture.
    for (std::int64_t tag : { RebateListBar::helpTag, RebateListBar::questionTag, RebateListBar::recordTag }) {
        auto button = createBtn(Fnd::Str(DetailTexts::home(RebateListBar::labelOfTag(tag))), RebateListBar::pictureOfTag(tag));
        // Replaces the frame from createBtn, which starts at x 0, with the button's own third of
        // the bar.
        button->setFrame(Gfx::Rect { x, 0, width / 3, olderListFit(115) });
        button->setTag(tag);
        bar->addSubview(button);
        x += width / 3;
    }

    makeGameTable(Gfx::Rect { 0, bar->frame().maxY(), width, UI::Screen::main().height() - bar->frame().maxY() });
    // The controller owns the table, which keeps the footer and its callback, so a strong capture
    // would form a cycle.
    std::weak_ptr<ApplyGameVC> weak = sharedAs<ApplyGameVC>();
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            // loadMore returns as soon as the request is started, so the footer stops before the
            // page arrives. Whether another page may be asked for is decided by m_paging, not by
            // the footer.
            self->loadMore();
            self->gameTable->refreshFooter()->endRefreshing();
        }
    }));
}

std::shared_ptr<UI::Button> ApplyGameVC::createBtn(const Fnd::Str& title, const char* image)
{
    const double width = UI::Screen::main().width() / 3;
    auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    button->setFrame(Gfx::Rect { 0, 0, width, olderListFit(115) });
    // The picture is 60 wide and starts 30 left of the middle. Before scaling it spans y 15 to 75
    // and the text 80 to 100, within the 115 of the bar.
    auto picture = DetailViews::picture(button.get(), { width / 2 - olderListFit(30), olderListFit(15), olderListFit(60), olderListFit(60) },
        UI::Image::named(image));
    DetailViews::label(button.get(), { 0, picture->frame().maxY() + olderListFit(5), width, olderListFit(20) }, title,
        Gfx::Font::system(olderListFit(14)), 0x222222, Gfx::TextAlignment::Center);
    wireBarButton(button);
    return button;
}

void ApplyGameVC::addNoGameView()
{
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44 + olderListFit(115);
    noGameView = RebateListBar::noGameView(Gfx::Rect { 0, top, width, UI::Screen::main().height() - top },
        { olderListFit(42), olderListFit(57), olderListFit(20), olderListFit(20) });
}

void ApplyGameVC::getGame() { send(m_paging.first()); }

void ApplyGameVC::loadMore()
{
    // When m_paging gives no ticket, nothing is sent.
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void ApplyGameVC::send(const Ticket& ticket)
{
    std::weak_ptr<ApplyGameVC> weak = sharedAs<ApplyGameVC>();
    // The ticket is copied into each callback, because m_paging may have moved on by the time one
    // runs. Both error paths report the ticket as failed; the first callback leaves that to
    // applyPage.
    RebateApi::getRebateGameList(
        ticket.page, m_pageCount,
        [weak, ticket](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyPage(reply, ticket);
        },
        [weak, ticket](Fnd::Json&&) {
            if (auto self = weak.lock()) {
                self->m_paging.failed(ticket);
                self->to_login();
            }
        },
        [weak, ticket](const HTTPError& error) {
            // Logged before the weak pointer is tested, so the error is recorded even if the page
            // has been left.
            Fnd::log("error " + error.message);
            if (auto self = weak.lock())
                self->m_paging.failed(ticket);
        });
}

void ApplyGameVC::applyPage(const Fnd::Json& reply, const Ticket& ticket)
{
    // The type is tested before the text is read, so a missing or non-text state counts as a
    // refusal.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        m_paging.failed(ticket);
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    // A reply whose ticket is no longer current is dropped before it can touch the arrays;
    // otherwise a late page could be added to a list that was started again.
    if (!m_paging.current(ticket))
        return;
    m_paging.finished(ticket);
    const Fnd::Json& data = reply["data"];
    // The first page replaces both groups. They are cleared even when data isn't an object, which
    // leaves only the second heading in the table.
    if (ticket.page == 1) {
        m_my_rebateArray.clear();
        m_rebate_gamelistArray.clear();
        if (data.isObject()) {
            olderListAppendGames(data["my_rebate"], m_my_rebateArray);
            olderListAppendGames(data["rebate_gamelist"], m_rebate_gamelistArray);
        }
        // m_showMove isn't reset here, so a group the user has unfolded stays unfolded after a
        // reload.
        setShowState();
        return;
    }
    if (!data.isObject())
        return;
    std::vector<std::shared_ptr<ApplyModel>> games;
    // Later pages are read for the second group alone; their "my_rebate" is ignored.
    olderListAppendGames(data["rebate_gamelist"], games);
    // The games go into both vectors: m_rebate_gamelistArray is the source for the next
    // setShowState, and gameAry is what the table shows now. Appending to gameAry is enough
    // because this group always comes last there.
    m_rebate_gamelistArray.insert(m_rebate_gamelistArray.end(), games.begin(), games.end());
    gameAry.insert(gameAry.end(), games.begin(), games.end());
    gameTable->reloadData();
}

void ApplyGameVC::setShowState()
{
    // Rebuilt in a fixed order: the first heading, the user's games, the arrow row, the second
    // heading, the other games. With no games of the user's and 10 others, that gives 11 rows,
    // since the first heading and the arrow are left out.
    gameAry.clear();
    if (!m_my_rebateArray.empty())
        gameAry.push_back(olderListMarker("title1"));
    // Folded, the group shows at most foldedGames rows; the min keeps the end iterator below
    // within the vector when there are fewer.
    const std::size_t shown = m_showMove ? m_my_rebateArray.size() : std::min(m_my_rebateArray.size(), foldedGames);
    gameAry.insert(gameAry.end(), m_my_rebateArray.begin(), m_my_rebateArray.begin() + static_cast<std::ptrdiff_t>(shown));
    // Tests the full size, not the number shown, so the arrow stays when the group is unfolded and
    // can fold it again.
    if (m_my_rebateArray.size() > foldedGames)
        gameAry.push_back(olderListMarker("titleArrow"));
    gameAry.push_back(olderListMarker("title2"));
    gameAry.insert(gameAry.end(), m_rebate_gamelistArray.begin(), m_rebate_gamelistArray.end());
    gameTable->reloadData();
}

std::int64_t ApplyGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::optional<double> ApplyGameVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    // A row outside gameAry gets height 0 here and a plain cell in cellForRowAtIndexPath, so
    // neither method reads past the end. The sign is tested before the cast, which would turn -1
    // into a huge index.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size())
        return 0.0;
    const Fnd::Str& kind = gameAry[static_cast<std::size_t>(indexPath.row)]->cellType;
    if (kind == "title1" || kind == "title2")
        return olderListFit(50);
    if (kind == "titleArrow")
        return olderListFit(35);
    return olderListFit(70);
}

std::shared_ptr<UI::TableViewCell> ApplyGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size())
        return UI::TableViewCell::make();
    const auto& model = gameAry[static_cast<std::size_t>(indexPath.row)];
    if (model->cellType == "title1" || model->cellType == "title2") {
        // Each kind of row has its own reuse identifier, so a cell comes back as the class
        // expected. The pointer is null when there is nothing to reuse, and then a new cell is
        // made.
        auto cell = std::dynamic_pointer_cast<ApplyGameTitleCell>(table.dequeueReusableCellWithIdentifier("gameTitleCell"));
        if (!cell) {
            cell = ApplyGameTitleCell::initWithReuseIdentifier("gameTitleCell");
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        cell->setCellTitle(Fnd::Str(DetailTexts::converted(Fnd::Str(model->cellType == "title1" ? "我可申请回馈的游戏" : "热门申请回馈游戏"))));
        return cell;
    }
    if (model->cellType == "titleArrow") {
        auto cell = std::dynamic_pointer_cast<ApplyGameLineCell>(table.dequeueReusableCellWithIdentifier("gameLineCell"));
        if (!cell) {
            cell = ApplyGameLineCell::initWithReuseIdentifier("gameLineCell");
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        // Set on every use, since a reused cell still has the look from before the last tap.
        cell->setCellState(m_showMove);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<BTApplyGameCell>(table.dequeueReusableCellWithIdentifier("gameCell"));
    if (!cell) {
        cell = BTApplyGameCell::initWithReuseIdentifier("gameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setApplyModel(model);
    return cell;
}

void ApplyGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the bounds test and before any reload, so the path still names the row that was
    // tapped.
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size())
        return;
    const auto& model = gameAry[static_cast<std::size_t>(indexPath.row)];
    if (model->cellType == "game") {
        openForm(model);
    } else if (model->cellType == "titleArrow") {
        // setShowState clears gameAry, into which model refers, so model must not be read after
        // that call. Taps on the two headings match neither branch and do nothing.
        m_showMove = !m_showMove;
        setShowState();
    }
}
