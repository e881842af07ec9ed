/*
 * Fills a paged table with the user's reserved games and fetches it again after a change. Requests
 * go through getNewGameList, and the answer comes back to applyPage or pageFailed with the
 * generation and page it was asked for. A row's button runs through attend of the base class and
 * ends in reserveSucceeded, while a detail page reports through its own block. Both meet in
 * changed, which reloads and tells the delegate.
 */
#include "catalogue/ReserveMyGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/ReserveMyGameCell.h"
#include "catalogue/ReserveMyGameVCDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

void ReserveMyGameVC::viewDidLoad()
{
    ReservePageVC::viewDidLoad();
    setTitle(ZMChineseConvert::languageAutoConvert("我的预约"));
    page = 1;
    std::weak_ptr<ReserveMyGameVC> weak = sharedAs<ReserveMyGameVC>();
    const auto& table = tableView();
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setBackgroundColor(ToolClass::colorWithHex(0xEFEFEF));
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    table->setEstimatedRowHeight(0);
    table->setEstimatedSectionHeaderHeight(0);
    table->setEstimatedSectionFooterHeight(0);
    table->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            // The spinner ends as soon as the request is sent; m_loading, not the spinner, tells
            // whether a page is still awaited.
            self->tableView()->refreshHeader()->endRefreshing();
        }
    }));
    table->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->tableView()->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(table);
    getNewGameList();
}

void ReserveMyGameVC::loginSuccess() { refreshFirstPage(); }

void ReserveMyGameVC::refreshFirstPage()
{
    page = 1;
    getNewGameList();
}

void ReserveMyGameVC::loadNextPage()
{
    // Two quick pulls from page 1 would ask for 2 and then 3; the reply for 2 would no longer
    // match page and its rows would be missing.
    if (m_loading)
        return;
    ++page;
    getNewGameList();
}

void ReserveMyGameVC::getNewGameList()
{
    // A refresh does not wait for m_loading, so two requests for page 1 can be in flight together,
    // and the generation is what tells them apart. Load-more keeps the generation, so a refresh
    // makes its late reply stale too.
    if (page <= 1) {
        page = 1;
        ++m_generation;
    }
    m_loading = true;
    const std::uint64_t generation = m_generation;
    const std::int32_t asked = page;
    std::weak_ptr<ReserveMyGameVC> weak = sharedAs<ReserveMyGameVC>();
    GameApi::getNewGameList(
        Fnd::Str("1"), asked,
        [weak, generation, asked](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->applyPage(reply, generation, asked);
        },
        [weak, generation, asked](const HTTPError&) {
            if (auto self = weak.lock())
                self->pageFailed(generation, asked);
        });
}

void ReserveMyGameVC::pageFailed(std::uint64_t generation, std::int32_t asked)
{
    // An outdated failure must neither clear m_loading nor step page back, because the newer
    // request may still be awaited.
    if (generation != m_generation || asked != page)
        return;
    m_loading = false;
    // A failed page is asked for again by the next load-more.
    if (asked > 1)
        --page;
}

void ReserveMyGameVC::applyPage(const Fnd::Json& reply, std::uint64_t generation, std::int32_t asked)
{
    if (generation != m_generation || asked != page)
        return;
    m_loading = false;
    auto& rows = dataAry();
    if (asked == 1)
        rows.clear();
    const auto& table = tableView();
    const bool ok = reply["state"].isText() && reply["state"].text() == "ok";
    const Fnd::Json& data = reply["data"];
    if (ok && data.isArray()) {
        for (const auto& game : data.items())
            rows.emplace_back(game);
        // With 12 rows load-more stays; with 11 the list has ended and it hides.
        table->refreshFooter()->setHidden(data.size() < pageCount);
        // Rows take the empty-list picture away again.
        if (asked == 1 && !data.items().empty())
            table->setTableFooterView(nullptr);
    } else if (ok) {
        // An "ok" whose data is not a list counts as no games: page 1 shows the empty-list
        // picture, a later page leaves the loaded rows alone.
        if (asked == 1)
            table->setTableFooterView(footView());
        table->refreshFooter()->setHidden(true);
    } else if (asked > 1) {
        // With page 3 refused, page goes back to 2, so the next load-more asks for 3 again.
        --page;
    }
    table->reloadData();
}

std::int64_t ReserveMyGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(dataAry().size());
}

std::optional<double> ReserveMyGameVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return ReserveMyGameCell::rowHeight;
}

std::shared_ptr<UI::TableViewCell> ReserveMyGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ReserveMyGameCell>(table.dequeueReusableCellWithIdentifier("ReserveMyGameCell"));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<ReserveMyGameCell>("ReserveMyGameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto& rows = dataAry();
    const Fnd::Json* game = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < rows.size()
        ? rows[static_cast<std::size_t>(indexPath.row)].dictionary()
        : nullptr;
    cell->setGameData(game ? *game : Fnd::Json());
    cell->setIndexPath(indexPath);
    std::weak_ptr<ReserveMyGameVC> weak = sharedAs<ReserveMyGameVC>();
    // The block works on the game the cell holds and ignores the index path, so a reload in
    // between cannot make the tap hit another game.
    cell->setAttendClick([weak](const Fnd::Json& row, const UI::IndexPath&) {
        if (auto self = weak.lock())
            self->attend(row);
    });
    return cell;
}

void ReserveMyGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& rows = dataAry();
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size() || !rows[static_cast<std::size_t>(indexPath.row)].dictionary())
        return;
    const Fnd::Json& row = *rows[static_cast<std::size_t>(indexPath.row)].dictionary();
    // The id is copied out because the rows may be replaced while the detail page is open.
    const Fnd::Str gameid(ToolClass::dataChangeString(row["gameid"]));
    std::weak_ptr<ReserveMyGameVC> weak = sharedAs<ReserveMyGameVC>();
    // The detail page's id aside, the change is this row's game.
    pushDetail(gameid, Fnd::Str(ToolClass::dataChangeString(row["status"])), [weak, gameid](const Fnd::Str&) {
        if (auto self = weak.lock())
            self->changed(gameid);
    });
}

void ReserveMyGameVC::reserveSucceeded(const std::string& gameid, const Fnd::Json&, const Fnd::Json*) { changed(Fnd::Str(gameid)); }

void ReserveMyGameVC::changed(const Fnd::Str& gameid)
{
    // The rows are fetched again rather than edited, since a cancelled game has no place in this
    // list. Without a living delegate the reload is all that happens.
    refreshFirstPage();
    if (auto delegate = m_delegate.lock())
        delegate->cancelReserve(gameid);
}
