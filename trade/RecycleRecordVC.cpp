/*
 * Shows the recycling records as a paged table under two totals and carries out the buy-back or
 * deletion chosen in a cell. List requests go out through send with a ticket from m_paging, and
 * applyPage turns the reply into rows, totals and the state of the refresh footer. Cells call back
 * into getBack and deleteRecord, and a successful reply to either reloads from page 1 by way of
 * afterAction and loginSuccess. The row list of the base class is the shared state: applyPage
 * writes it and the table's data source methods read it.
 */
#include "trade/RecycleRecordVC.h"

#include "screenparts/session/UserHelper.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/RecycleApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "trade/RecycleModel.h"
#include "trade/RecycleRecordCell.h"
#include "trade/RecycleReplyLog.h"

#include <utility>

namespace {

// A totals panel: its picture, the title and the value label, returned.
std::shared_ptr<UI::Label> recordTotalsPanel(UI::View& header, const Gfx::Rect& frame, UI::ImageView::ImagePtr picture, const char* title)
{
    // Both labels are placed relative to the picture and are as wide as it, so centring their text
    // centres it in the panel. The "0" stands until applyPage writes the first total.
    auto panel = UI::ImageView::make(frame);
    panel->setImage(std::move(picture));
    header.addSubview(panel);
    const double a = frame.width();
    auto titleLab = UI::Label::make({ 0, 22, a, 17 });
    titleLab->setFont(Gfx::Font::boldSystem(17));
    titleLab->setTextColor(Gfx::Color::whiteColor());
    titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    titleLab->setText(Fnd::Str(title));
    panel->addSubview(titleLab);
    auto value = UI::Label::make({ 0, 54, a, 17 });
    value->setFont(Gfx::Font::boldSystem(19));
    value->setTextColor(Gfx::Color::whiteColor());
    value->setTextAlignment(Gfx::TextAlignment::Center);
    value->setText(Fnd::Str("0"));
    panel->addSubview(value);
    return value;
}

}

void RecycleRecordVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("回收记录"));
    initSubview();
    // The request comes after initSubview because applyPage writes to accLab, numLab and the
    // refresh footer, which are created there.
    send(m_paging.first());
}

void RecycleRecordVC::initSubview()
{
    const double W = UI::Screen::main().width();
    // The screen holds the table and the table holds the refresh blocks, so a strong pointer in
    // them would keep the screen alive for good.
    std::weak_ptr<RecycleRecordVC> weak = sharedAs<RecycleRecordVC>();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));

    auto& header = *tableHeader();
    header.setBackgroundColor(Gfx::Color::whiteColor());
    header.setFrame({ 0, 0, W, 170 });
    // The 38 is two margins of 15 and a gap of 8. At W = 375 each panel is 168.5 wide; the second
    // starts at 191.5 and ends at 360, again 15 from the edge.
    const double a = (W - 38) / 2;
    accLab = recordTotalsPanel(header, { 15, 30, a, 85 }, UI::Image::named("qj_task_bg1"), "共回收小号");
    numLab = recordTotalsPanel(header, { 15 + a + 8, 30, a, 85 }, UI::Image::named("qj_task_bg2"), "获得利益");
    auto note = UI::Label::make({ 15, 30 + 85 + 16, W - 30, 13 });
    note->setFont(Gfx::Font::system(13));
    note->setTextColor(ToolClass::colorWithHex(0x999999));
    note->setText(Fnd::Str("回收后的小号可原价赎回，超过72小时不可赎回"));
    header.addSubview(note);

    auto& table = tableView();
    table->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    table->setTableHeaderView(tableHeader());
    table->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            // The indicator stops as soon as the request is out, not when the reply comes. That
            // also covers the case where loadNextPage sends nothing and no reply would ever end
            // it.
            self->tableView()->refreshFooter()->endRefreshing();
        }
    }));
    table->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->send(self->m_paging.first());
            self->tableView()->refreshHeader()->endRefreshing();
        }
    }));
}

// afterAction calls this too, so whatever is added here also runs after a buy-back or a deletion.
void RecycleRecordVC::loginSuccess() { send(m_paging.first()); }

void RecycleRecordVC::getRecord() { send(m_paging.again()); }

void RecycleRecordVC::loadNextPage()
{
    // next() may give no ticket, and then no request is sent.
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void RecycleRecordVC::send(const MyListPaging::Ticket& ticket)
{
    // The paging helper gets the screen, its counter and the reply handler, and calls the lambda
    // with the page to ask for. The lambda only ties that to this endpoint and its page size.
    MyListPaging::send(sharedAs<RecycleRecordVC>(), &RecycleRecordVC::m_paging, &RecycleRecordVC::applyPage, ticket,
        [](std::int32_t page, auto success, auto login, auto failure) {
            RecycleApi::getRecycledRecord(page, pageCount, std::move(success), std::move(login), std::move(failure));
        });
}

void RecycleRecordVC::applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket)
{
    // Logged before the ticket check, so overtaken replies appear in the log as well.
    RecycleReplyLog::write(reply);
    // A reply that a later first-page request overtook changes nothing.
    if (!m_paging.current(ticket))
        return;
    // Page 1 replaces the rows, while later pages are appended to them.
    if (ticket.page == 1)
        dataAry().clear();
    auto& table = tableView();
    if (RegistrationTexts::isOk(reply)) {
        m_paging.finished(ticket);
        const Fnd::Json& data = reply["data"];
        accLab->setText(Fnd::Str(ToolClass::dataChangeString(data["xh_total"])));
        numLab->setText(Fnd::Str(ToolClass::dataChangeString(data["gold_total"])));
        const Fnd::Json& list = data["xh_list"];
        if (list.isArray()) {
            for (const auto& record : list.items())
                dataAry().push_back(ListRow(std::shared_ptr<BaseModel>(RecycleModel::modelWithDict(record))));
            // Fewer than 12 records mean the last page: 5 hide the footer, 12 leave it for one
            // more request. If that one brings no records, the footer goes then.
            table->refreshFooter()->setHidden(list.size() < static_cast<std::size_t>(pageCount));
            table->setTableFooterView(nullptr);
        } else {
            // Without an array there are no further records. On page 1 the empty-state view is
            // shown; on a later page the rows already loaded stay.
            table->refreshFooter()->setHidden(true);
            if (ticket.page == 1)
                table->setTableFooterView(footView());
        }
    } else {
        m_paging.failed(ticket);
        RegistrationTexts::showMsg(reply);
    }
    // Needed after a failed reply too, since page 1 has already cleared the rows the table was
    // showing.
    table->reloadData();
}

void RecycleRecordVC::afterAction(const Fnd::Json& reply, bool refreshUser)
{
    if (!RegistrationTexts::isOk(reply)) {
        RegistrationTexts::showMsg(reply);
        return;
    }
    // Removing a record can move later ones up a place: the 13th becomes the 12th and passes from
    // page 2 to page 1. Starting again from page 1 keeps rows and page numbers in step.
    loginSuccess();
    if (refreshUser)
        UserHelper::getUserInfo();
}

void RecycleRecordVC::getBack(const std::shared_ptr<RecycleModel>& model)
{
    // applyPage or a cell may hand over no model, and the request below reads its fields.
    if (!model)
        return;
    std::weak_ptr<RecycleRecordVC> weak = sharedAs<RecycleRecordVC>();
    RecycleApi::getBackRecycledSubAccount(
        model->xh_username,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->afterAction(reply, true);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void RecycleRecordVC::deleteRecord(const std::shared_ptr<RecycleModel>& model)
{
    if (!model)
        return;
    std::weak_ptr<RecycleRecordVC> weak = sharedAs<RecycleRecordVC>();
    // The record is named by its rid here, whereas the buy-back names the sub-account by
    // xh_username.
    RecycleApi::deleteRecycledRecord(
        model->rid,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->afterAction(reply, false);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

std::int64_t RecycleRecordVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(dataAry().size()); }

std::optional<double> RecycleRecordVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return RecycleRecordCell::rowHeight; }

std::shared_ptr<UI::TableViewCell> RecycleRecordVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
    // another type; a new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<RecycleRecordCell>(table.dequeueReusableCellWithIdentifier("RecycleRecordCell"));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<RecycleRecordCell>("RecycleRecordCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < dataAry().size())
        cell->setRecycleModel(dataAry()[static_cast<std::size_t>(indexPath.row)].model<RecycleModel>());
    cell->setIndexPath(indexPath);
    std::weak_ptr<RecycleRecordVC> weak = sharedAs<RecycleRecordVC>();
    // The index path is ignored on purpose: a reload may put another record in that row while the
    // confirmation is open, but the model stays the one it was opened for.
    cell->getBackClick = [weak](const std::shared_ptr<RecycleModel>& model, const UI::IndexPath&) {
        if (auto self = weak.lock())
            self->getBack(model);
    };
    cell->deleteClick = [weak](const std::shared_ptr<RecycleModel>& model, const UI::IndexPath&) {
        if (auto self = weak.lock())
            self->deleteRecord(model);
    };
    return cell;
}

void RecycleRecordVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
