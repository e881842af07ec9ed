/*
 * Shows a list of games in a table and passes the user's actions on to a delegate. reload is the
 * way in for data: it stores the rows and the type, then makes the table ask for cells, whose
 * class depends on that type. Going out, the footer, a row tap and scrolling each end in a
 * delegate call, and a tap first writes to the search history. The view loads no rows itself; more
 * of them arrive through another reload.
 */
#include "catalogue/search/SearchView.h"

#include "api/store/DBHelper.h"
#include "catalogue/search/SearchViewDelegate.h"
#include "catalogue/search/Search_Cell1.h"
#include "catalogue/search/Search_Cell2.h"
#include "catalogue/search/Search_Cell3.h"
#include "catalogue/search/Search_Cell4.h"
#include "kernel/models/GameModel.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

namespace {

// Reuses a waiting cell or makes one. The cast gives null both when none is waiting and when the
// class differs, so the caller always gets a Cell. The selection style is set once, at creation.
template<class Cell>
std::shared_ptr<Cell> searchRow(UI::TableView& table, const char* identifier)
{
    auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = Cell::initWithReuseIdentifier(identifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    return cell;
}

}

void SearchView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    std::weak_ptr<SearchView> weak = sharedAs<SearchView>();
    searchTable = UI::TableView::make(bounds(), UI::TableViewStyle::Plain);
    searchTable->setBackgroundColor(Gfx::Color::whiteColor());
    searchTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    searchTable->setEstimatedRowHeight(50);
    searchTable->setRowHeight(rowHeight);
    searchTable->setDataSource(weak);
    searchTable->setDelegate(weak);
    // Its no-more-data state would read "已展示全部结果"; the list hides the control instead.
    searchTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock())
            self->searchGame();
    }));
    addSubview(searchTable);
}

void SearchView::searchGame()
{
    // The footer stops at once instead of waiting for the new rows, so the delegate need not end
    // it, even when its load fails.
    searchTable->refreshFooter()->endRefreshing();
    if (auto listener = delegate())
        listener->searchView_loadMore();
}

void SearchView::reload(
    const std::vector<std::shared_ptr<GameModel>>& list, const Fnd::Str& key, const Fnd::Str& type, int top, int footer)
{
    // The rows and the type have to be stored before reloadData, since the cell callbacks read
    // them. In an empty list there is no row 0 to select.
    searchAry = list;
    kw = key;
    showType = type;
    searchTable->reloadData();
    if (top == 1 && !searchAry.empty())
        searchTable->selectRowAtIndexPath(UI::IndexPath::forRow(0, 0), false, UI::TableViewScrollPosition::Middle);
    searchTable->refreshFooter()->setHidden(footer == 1);
}

std::int64_t SearchView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(searchAry.size());
}

std::shared_ptr<UI::TableViewCell> SearchView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // A row outside the list gives a null game instead of reading past the end. A nil type becomes
    // empty text and so ends at Search_Cell4.
    auto game = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < searchAry.size() ? searchAry[indexPath.row] : nullptr;
    std::string type = showType.isNil() ? std::string() : showType.utf8();
    if (type == "game") {
        auto cell = searchRow<Search_Cell1>(table, "Search_Cell1");
        cell->setGameModel(game);
        cell->setDelegate(sharedAs<SearchView>());
        return cell;
    }
    if (type == "card") {
        auto cell = searchRow<Search_Cell2>(table, "Search_Cell2");
        cell->setGameModel(game);
        cell->setSearchType(showType);
        return cell;
    }
    if (type == "activity") {
        auto cell = searchRow<Search_Cell3>(table, "Search_Cell3");
        cell->setGameModel(game);
        return cell;
    }
    auto cell = searchRow<Search_Cell4>(table, "Search_Cell4");
    cell->setGameModel(game);
    cell->setDelegate(sharedAs<SearchView>());
    return cell;
}

void SearchView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= searchAry.size())
        return;
    auto game = searchAry[indexPath.row];
    {
        // The block closes the database before the delegate takes over. A null entry is recorded
        // as empty text and still handed on.
        DBHelper db;
        db.insertSearchRecord(game ? game->gamename : Fnd::Str(""));
        db.close();
    }
    if (auto listener = delegate())
        listener->searchView_toDetail(game);
}

void SearchView::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    // Reported on every scroll step below the top, not once per drag, so the delegate has to cope
    // with repeats. At the top, or pulled past it, nothing is sent.
    if (scrollView.contentOffset().y > 0)
        if (auto listener = delegate())
            listener->searchView_moveUp();
}
