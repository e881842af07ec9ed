/*
 * Runs a paged table of games and leaves the choice of server call to the subclass. A load,
 * refresh or load-more takes a ticket from m_paging and passes it to send(), which calls the
 * virtual request() and has applyPage() handle the reply. applyPage() merges the page into
 * gameAry, the array that the table's callbacks read. A subclass must call makeGameTable() before
 * it asks for a page, because applyPage() uses the table without a check.
 */
#include "usercenter/MyGameListVC.h"

#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "usercenter/MyGameCell.h"

void MyGameListVC::makeGameTable(const Gfx::Rect& frame)
{
    // The controller holds the table and the table holds the refresh closures; a strong pointer in
    // them would close a cycle and keep both alive.
    std::weak_ptr<MyGameListVC> weak = sharedAs<MyGameListVC>();
    m_gameTable = UI::TableView::make(frame, UI::TableViewStyle::Plain);
    m_gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::SingleLine);
    m_gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    m_gameTable->setSeparatorInset(Gfx::EdgeInsets { 0, 10, 0, 10 });
    m_gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_gameTable->setScrollsToTop(true);
    m_gameTable->setRowHeight(MyGameCell::rowHeight);
    m_gameTable->setDataSource(weak);
    m_gameTable->setDelegate(weak);
    m_gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            // The indicator ends once the request has been handed over and does not wait for the
            // reply.
            self->m_gameTable->refreshHeader()->endRefreshing();
        }
    }));
    m_gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->m_gameTable->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(m_gameTable);
}

void MyGameListVC::getMyGameList() { send(m_paging.again()); }

void MyGameListVC::refreshFirstPage() { send(m_paging.first()); }

// Without a ticket from the paging there is no page to ask for, and the pull does nothing.
void MyGameListVC::loadNextPage()
{
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void MyGameListVC::send(const Ticket& ticket)
{
    MyListPaging::send(sharedAs<MyGameListVC>(), &MyGameListVC::m_paging, &MyGameListVC::applyPage, ticket,
        [this](std::int32_t page, Reply success, Reply login, Failure failure) {
            request(page, std::move(success), std::move(login), std::move(failure));
        });
}

// Merges one reply. A refusal settles the ticket as failed, shows the server's message and leaves
// the rows alone; an "ok" reply whose ticket is no longer current is dropped, so that a late page
// cannot mix with newer rows.
void MyGameListVC::applyPage(const Fnd::Json& reply, const Ticket& ticket)
{
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        m_paging.failed(ticket);
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        return;
    }
    if (!m_paging.current(ticket))
        return;
    m_paging.finished(ticket);
    // Old rows go only once the new first page has arrived, so a failed refresh keeps the list on
    // screen.
    if (ticket.page == 1)
        gameAry.clear();
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        for (const auto& game : data.items())
            gameAry.push_back(GameModel::modelWithDict(game));
        m_gameTable->refreshFooter()->setHidden(false);
        m_gameTable->setTableFooterView(nullptr);
    } else {
        // Data that is not an array means there are no further rows. On page 2 the rows of page 1
        // stay and only load-more disappears; on page 1 the empty-list view appears as well.
        m_gameTable->refreshFooter()->setHidden(true);
        if (ticket.page == 1)
            m_gameTable->setTableFooterView(footView());
    }
    // An empty array on page 1 passes through the array branch above, so it is reload() that
    // brings up the empty-list view for it.
    if (emptyViewForEmptyList())
        reload();
    else
        m_gameTable->reloadData();
}

// Only ever adds the empty-list view; taking it away again is left to applyPage(), when an array
// arrives.
void MyGameListVC::reload()
{
    if (gameAry.empty())
        m_gameTable->setTableFooterView(footView());
    m_gameTable->reloadData();
}

std::int64_t MyGameListVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::optional<double> MyGameListVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return MyGameCell::rowHeight; }

std::shared_ptr<UI::TableViewCell> MyGameListVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MyGameCell>(table.dequeueReusableCellWithIdentifier("MyGameCell"));
    if (!cell) {
        cell = MyGameCell::initWithReuseIdentifier("MyGameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside gameAry gets a cell that is not filled, instead of a read past the end.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size())
        cell->setGameModel(gameAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

// Opens the detail page only for a game whose is_online is 1; for others a message takes its
// place.
void MyGameListVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size())
        return;
    const GameModel& game = *gameAry[static_cast<std::size_t>(indexPath.row)];
    if (game.is_online != 1) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(436)));
        return;
    }
    auto detail = BTGameDetailVC::make();
    detail->setGameid(game.gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
