/*
 * Shows the activities as a paged table. Each load gets a ticket from `paging`, send carries it
 * through the request, and applyPage or the failure callback reports it back, which lets late
 * replies be told apart. Accepted entries go into actAry, the one source for the row count, the
 * cells and the taps. A change to actAry therefore has to be followed by reloadData.
 */
#include "screenparts/activities/ActView.h"

#include "screenparts/activities/ActCell.h"
#include "kernel/models/ActModel.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

void ActView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    actTable = UI::TableView::make(bounds(), UI::TableViewStyle::Plain);
    // The view owns the table, and the table owns the refresh blocks. A strong pointer in those
    // blocks would form a cycle and keep the view alive for good.
    std::weak_ptr<ActView> weak = sharedAs<ActView>();
    actTable->setDataSource(weak);
    actTable->setDelegate(weak);
    actTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    actTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->loadFirstPage();
            self->actTable->refreshHeader()->endRefreshing();
        }
    }));
    actTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->actTable->refreshFooter()->endRefreshing();
        }
    }));
    addSubview(actTable);
    // Comes last because applyPage works on the table and its footer.
    loadFirstPage();
}

void ActView::loadFirstPage() { send(paging.first()); }

void ActView::loadNextPage()
{
    // Without a ticket there is no page to ask for now, and nothing is sent.
    if (auto ticket = paging.next())
        send(*ticket);
}

void ActView::send(const MyListPaging::Ticket& ticket)
{
    std::weak_ptr<ActView> weak = sharedAs<ActView>();
    // Both callbacks hold their own copy of the ticket, and a view that is gone by then is simply
    // skipped.
    GameApi::getActList(
        ticket.page,
        [weak, ticket](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyPage(reply, ticket);
        },
        [weak, ticket](const HTTPError&) {
            if (auto self = weak.lock())
                self->paging.failed(ticket);
        });
}

void ActView::applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket)
{
    // A reply that a later first-page request overtook changes nothing.
    if (!paging.current(ticket))
        return;
    // A reply without the state "ok" is handled like a transport failure: the ticket is reported
    // as failed and the rows on screen stay.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        paging.failed(ticket);
        return;
    }
    paging.finished(ticket);
    // Cleared only once a good first page is here, so the old rows stay visible during a refresh.
    // Later pages append: 10 rows and then 10 more give 20.
    if (ticket.page == 1)
        actAry.clear();
    const Fnd::Json& list = reply["data"];
    if (list.isArray())
        for (const auto& entry : list.items())
            actAry.push_back(ActModel::modelWithDict(entry));
    // An empty page, or data that is no array, hides load-more; a later page with entries shows it
    // again.
    actTable->refreshFooter()->setHidden(!list.isArray() || list.size() == 0);
    actTable->reloadData();
}

std::int64_t ActView::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(actAry.size()); }

std::shared_ptr<UI::TableViewCell> ActView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return ActCell::cellFor(table, actAry, indexPath);
}

std::optional<double> ActView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return ActCell::rowHeight; }

void ActView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // Null when the row is outside the list, in which case the block is not run.
    auto act = ActCell::entryAt(actAry, indexPath);
    if (actClick && act)
        actClick(act);
}
