/*
 * Shows a paged list of records and a bubble with the note of a tapped row. `getRecord` asks for
 * the current `page`, and the reply fills `orderAry`, from which the table draws its rows. Each
 * request carries the generation and page number it was sent with, and a reply that no longer
 * matches both is dropped. `m_inFlight` counts open requests so that load-more does not start a
 * second one. Code that changes `page` or `m_generation` has to do so before calling `getRecord`,
 * which copies them.
 */
#include "tasks/VitlityValueRecordVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/OrderModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "screenparts/lists/OrderCell.h"
#include "screenparts/lists/RecordListViews.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/lists/TaskReplies.h"

#include <algorithm>
#include <string>

UI_REGISTER_CLASS(VitlityValueRecordVC)

namespace {

const char* const vitalityCellId = "OrderCell";

}

void VitlityValueRecordVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    orderAry.clear();
    page = 1;
    setTitle(Fnd::Str("活力值明细"));
    // The table has to exist before the first request, because the reply handler reloads it.
    initSubview();
    getRecord();
}

void VitlityValueRecordVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<VitlityValueRecordVC> weak = sharedAs<VitlityValueRecordVC>();
    // This local is the root view and hides the member `page`, the page number, for the rest of
    // the method.
    auto* page = view().get();

    RecordListViews::columnBar(*page, top, { DetailTexts::home(49), DetailTexts::userCenter(507), DetailTexts::home(148) });
    // The column bar takes 50 above the table. With a status bar of 20 on a screen 667 high, the
    // table starts at 114 and is 553 high.
    m_orderTable = RecordListViews::table(*page, { 0, top + 50, width, height - top - 50 }, weak);
}

void VitlityValueRecordVC::getRecord()
{
    std::weak_ptr<VitlityValueRecordVC> weak = sharedAs<VitlityValueRecordVC>();
    const std::uint64_t generation = m_generation;
    const std::int32_t asked = page;
    ++m_inFlight;
    TaskApi::getVitalityValueRecord(
        page, pageCount,
        [weak, generation, asked](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->handleReply(reply, generation, asked);
        },
        [weak, generation, asked](const Fnd::Json&) {
            if (auto self = weak.lock()) {
                // The page number is put back before the login screen opens, so the failed request
                // leaves no gap in the paging.
                self->handleFailure(generation, asked);
                self->to_login();
            }
        },
        [weak, generation, asked](const HTTPError&) {
            if (auto self = weak.lock())
                self->handleFailure(generation, asked);
        });
}

void VitlityValueRecordVC::handleFailure(std::uint64_t generation, std::int32_t asked)
{
    // A refresh sets the count to 0 while older replies may still be on their way. Below zero it
    // would block `loadNextPage`, which asks only at exactly 0.
    m_inFlight = std::max(0, m_inFlight - 1);
    // A failed page is asked for again by the next load-more.
    if (generation == m_generation && asked == page && asked > 1)
        page -= 1;
}

void VitlityValueRecordVC::handleReply(const Fnd::Json& reply, std::uint64_t generation, std::int32_t asked)
{
    // After a refresh, or once `page` has moved on, the rows in this reply belong to another state
    // of the list and must not be added.
    if (generation != m_generation || asked != page) {
        m_inFlight = std::max(0, m_inFlight - 1);
        return;
    }
    if (!TaskReplies::isOk(reply)) {
        handleFailure(generation, asked);
        TaskReplies::toastMsg(reply);
        m_orderTable->reloadData();
        return;
    }
    m_inFlight = std::max(0, m_inFlight - 1);
    // The old rows are cleared only when the new first page has arrived, so they stay visible
    // during a refresh.
    if (page == 1)
        orderAry.clear();
    const Fnd::Json& data = reply["data"];
    auto footer = m_orderTable->refreshFooter();
    if (data.isArray()) {
        for (std::size_t i = 0; i < data.size(); ++i)
            orderAry.push_back(OrderModel::modelWithBalanceRecord(data[i]));
        m_orderTable->setTableFooterView(nullptr);
        // A page that is not full counts as the last. With a `pageCount` of 10, ten records keep
        // the load-more footer and nine hide it. If the last page is exactly full, the next one
        // comes back empty and hides it.
        footer->setHidden(data.size() < static_cast<std::size_t>(pageCount));
    } else {
        // Without an array there is nothing to add. Only the first page then shows the footer
        // view, as later pages still have rows above them.
        if (page == 1)
            m_orderTable->setTableFooterView(footView());
        footer->setHidden(true);
    }
    m_orderTable->reloadData();
}

void VitlityValueRecordVC::refreshFirstPage()
{
    // The replies of the requests before this one are dropped.
    ++m_generation;
    m_inFlight = 0;
    page = 1;
    getRecord();
    // The header stops at once and does not wait for the reply.
    m_orderTable->refreshHeader()->endRefreshing();
}

void VitlityValueRecordVC::loadNextPage()
{
    if (m_inFlight == 0) {
        // Raised before the request because `getRecord` reads it. `handleFailure` takes the step
        // back if the page does not arrive.
        page += 1;
        getRecord();
    }
    m_orderTable->refreshFooter()->endRefreshing();
}

void VitlityValueRecordVC::loginSuccess()
{
    // The list starts again from page 1 after a login, and replies to earlier requests no longer
    // count.
    ++m_generation;
    m_inFlight = 0;
    page = 1;
    getRecord();
}

void VitlityValueRecordVC::loginFail()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

std::int64_t VitlityValueRecordVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(orderAry.size());
}

std::shared_ptr<UI::TableViewCell> VitlityValueRecordVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both when no cell is free and when the cell is of another type, and
    // either way a new one is made.
    auto cell = std::dynamic_pointer_cast<OrderCell>(table.dequeueReusableCellWithIdentifier(vitalityCellId));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<OrderCell>(vitalityCellId);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(orderAry.size()))
        cell->setOrderModel(orderAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

// Null means that the row is out of range or has no note. The pointer belongs to `orderAry`, so it
// must not be kept across a change of the list.
const OrderModel* VitlityValueRecordVC::rowWithNote(const UI::IndexPath& indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(orderAry.size()))
        return nullptr;
    const OrderModel* model = orderAry[static_cast<std::size_t>(indexPath.row)].get();
    return model->content.isNil() || model->content.isEmpty() ? nullptr : model;
}

void VitlityValueRecordVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Deselecting comes first so that rows without a note lose their highlight too.
    table.deselectRowAtIndexPath(indexPath, true);
    if (!rowWithNote(indexPath))
        return;
    auto superview = table.superview();
    // The row's rectangle is in the table's scrolling content and has to be converted for the
    // bubble. A row at 180, scrolled by 100 in a table placed at 114, comes out at 194.
    addTipView(indexPath, table.convertRectTo(table.rectForRowAtIndexPath(indexPath), superview ? superview.get() : view().get()));
}

void VitlityValueRecordVC::addTipView(const UI::IndexPath& indexPath, const Gfx::Rect& rect)
{
    const OrderModel* model = rowWithNote(indexPath);
    if (!model)
        return;
    std::weak_ptr<VitlityValueRecordVC> weak = sharedAs<VitlityValueRecordVC>();
    // Only the rectangle's top is used to place the bubble. The page holds the bubble, so the
    // closing block keeps the page weakly.
    m_bubble.show(*view(), rect.y(), ZMChineseConvert::languageAutoConvert(model->content), { 0xFFE6BC, 0xCE8225 }, [weak] {
        if (auto self = weak.lock())
            self->maskClick();
    });
}

void VitlityValueRecordVC::maskClick() { m_bubble.close(); }
