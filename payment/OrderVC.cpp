/*
 * Shows a paged ledger in a table and keeps late replies from mixing with newer ones. Tab taps,
 * refresh, login and load-more first set the tab and page, then send a request that carries a
 * snapshot of that state. Each answer lowers the in-flight count, and is then compared with the
 * current state before it may change the rows or the page number. Changing the state after sending
 * would therefore make the page drop its own reply.
 */
#include "payment/OrderVC.h"

#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/OrderModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/lists/OrderCell.h"
#include "screenparts/lists/RecordListViews.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

UI_REGISTER_CLASS(OrderVC)

namespace {

const char* const orderCellId = "OrderCell";

double orderTop() { return UI::Screen::main().statusBarHeight() + 44; }

}

void OrderVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    orderAry.clear();
    page = 1;
    inOrOut = 1;
    initSubview();
    setTitle(Fnd::Str(DetailTexts::userCenter(goldOrPoint == 1 ? 133 : 346)));
    if (goldOrPoint == 1)
        getPointRecord();
    else
        getOrder();
}

void OrderVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void OrderVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double top = orderTop();
    std::weak_ptr<OrderVC> weak = sharedAs<OrderVC>();
    // This local is the root view and hides the page-number member for the rest of the method.
    auto* page = view().get();

    // Both tabs share this maker and differ in position, title, colour and the member function to
    // run. The weak reference keeps the buttons, which the page owns, from owning the page in
    // return.
    auto tabButton = [&](double x, const char* title, bool selected, void (OrderVC::*action)()) {
        return DetailViews::button(page, { x, top, width / 2, 50 }, Fnd::Str(ZMChineseConvert::languageAutoConvert(title)),
            Gfx::Font::system(16), selected ? 0x288DFF : 0x333333, [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            });
    };
    m_inBtn = tabButton(0, "收入", true, &OrderVC::to_in);
    m_outBtn = tabButton(width / 2, "支出", false, &OrderVC::to_out);
    // Centred under the left tab: at a width of 375 the tab is 187.5 wide, so the 50-wide line
    // starts at 68.75 and its middle is at 93.75, where selectTab() also puts it.
    m_lineView = DetailViews::box(page, { (width / 2 - 50) / 2, top + 48, 50, 2 }, 0x288DFF);

    const double headerTop = top + 50;
    m_jbView = RecordListViews::columnBar(*page, headerTop,
        { DetailTexts::home(49), DetailTexts::userCenter(goldOrPoint == 1 ? 89 : 433), DetailTexts::home(148) });
    m_orderTable = RecordListViews::table(*page, { 0, headerTop + 50, width, height - top - 100 }, weak);

    // The height keeps a 720 to 260 picture in proportion, about 135 at a width of 375. It takes
    // the table's place when the first page brings no list.
    auto none = DetailViews::picture(page, { 0, headerTop + 50, width, width * 260 / 720 }, UI::Image::named("qj_none2"));
    none->setHidden(true);
    setNoneImg(none);
}

void OrderVC::requestByMode()
{
    if (goldOrPoint != 0)
        getPointRecord();
    else
        getOrder();
}

void OrderVC::getOrder()
{
    auto blocks = replyBlocks();
    UserApi::getPointAndGoldDetailList(inOrOut, page, pageCount, std::move(blocks.success), std::move(blocks.login),
        std::move(blocks.failure));
}

void OrderVC::getPointRecord()
{
    auto blocks = replyBlocks();
    TaskApi::getPointRecord(page, inOrOut, pageCount, std::move(blocks.success), std::move(blocks.login), std::move(blocks.failure));
}

// Call this once for each request sent, after page and inOrOut are set. It takes the snapshot and
// raises m_inFlight, and whichever block answers lowers the count again. The blocks hold the page
// weakly, so an answer that comes after the page is gone does nothing.
OrderVC::ReplyBlocks OrderVC::replyBlocks()
{
    std::weak_ptr<OrderVC> weak = sharedAs<OrderVC>();
    const Asked request = asked();
    ++m_inFlight;
    ReplyBlocks blocks;
    blocks.success = [weak, request](const Fnd::Json& reply) {
        if (auto self = weak.lock())
            self->handleReply(reply, request);
    };
    blocks.login = [weak, request](const Fnd::Json&) {
        if (auto self = weak.lock()) {
            // The request is settled before the login starts, so that it no longer blocks
            // load-more; loginSuccess() then begins again at page 1.
            self->handleFailure(request);
            self->to_login();
        }
    };
    blocks.failure = [weak, request](const HTTPError&) {
        if (auto self = weak.lock())
            self->handleFailure(request);
    };
    return blocks;
}

bool OrderVC::stillAsked(const Asked& request) const
{
    // The generation catches what the other fields miss. If income page 1 is asked, then expense,
    // then income again, the first and third requests agree in mode, tab and page, but only the
    // third has the current generation.
    return request.generation == m_generation && request.mode == goldOrPoint && request.tab == inOrOut && request.page == page;
}

void OrderVC::handleFailure(const Asked& request)
{
    // Lowered for outdated requests too, as they were counted when sent; otherwise load-more would
    // stay blocked.
    m_inFlight = std::max(0, m_inFlight - 1);
    // A failed page is asked for again by the next load-more.
    if (stillAsked(request) && request.page > 1)
        page -= 1;
}

void OrderVC::handleReply(const Fnd::Json& reply, const Asked& request)
{
    m_inFlight = std::max(0, m_inFlight - 1);
    // An outdated reply ends here without a message and without touching page, which by now
    // belongs to a newer request.
    if (!stillAsked(request))
        return;
    const Fnd::Json& state = reply["state"];
    if (!state.isText() || state.text() != "ok") {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        // Undoes the step of loadNextPage(), so the next load-more asks for the same page. Page 1
        // stays at 1.
        if (request.page > 1)
            page -= 1;
        m_orderTable->reloadData();
        return;
    }
    // The old rows are dropped only now, so they stay visible while a refresh or tab change is
    // waiting for its reply.
    if (page == 1)
        orderAry.clear();
    const Fnd::Json& data = reply["data"];
    auto footer = m_orderTable->refreshFooter();
    if (data.isArray()) {
        appendRecords(data);
        m_orderTable->setHidden(false);
        noneImg()->setHidden(true);
        // A short page is the last one: 7 records hide the footer, while a full 12 leave it, since
        // another page may follow.
        footer->setHidden(data.size() < static_cast<std::size_t>(pageCount));
    } else {
        if (page == 1) {
            m_orderTable->setHidden(true);
            noneImg()->setHidden(false);
        }
        footer->setHidden(true);
    }
    m_orderTable->reloadData();
}

void OrderVC::appendRecords(const Fnd::Json& data)
{
    for (std::size_t i = 0; i < data.size(); ++i) {
        const Fnd::Json& record = data[i];
        // The two ledgers are read by different model makers, so the mode must match the request;
        // stillAsked() has checked this before the rows are added.
        if (goldOrPoint == 0) {
            orderAry.push_back(OrderModel::modelWithDict(record));
            continue;
        }
        orderAry.push_back(OrderModel::modelWithBalanceRecord(record));
    }
}

void OrderVC::refreshFirstPage()
{
    // The replies of the requests before this one are dropped.
    ++m_generation;
    // Set before requestByMode(), whose snapshot must hold page 1 and the new generation.
    page = 1;
    requestByMode();
    // The header closes at once and does not wait for the reply.
    m_orderTable->refreshHeader()->endRefreshing();
}

void OrderVC::loadNextPage()
{
    // Without this test, two quick pulls would move page from 1 to 3, and the reply for page 2
    // would be dropped as outdated, leaving a gap in the rows. A pull during a request only closes
    // the footer.
    if (m_inFlight == 0) {
        page += 1;
        requestByMode();
    }
    m_orderTable->refreshFooter()->endRefreshing();
}

void OrderVC::to_in() { selectTab(1); }

void OrderVC::to_out() { selectTab(2); }

void OrderVC::selectTab(std::int32_t tab)
{
    const double width = UI::Screen::main().width();
    m_inBtn->setTitleColor(ToolClass::colorWithHex(tab == 1 ? 0x288DFF : 0x333333));
    m_outBtn->setTitleColor(ToolClass::colorWithHex(tab == 2 ? 0x288DFF : 0x333333));
    // The middle of the chosen half: 93.75 or 281.25 at a width of 375.
    const double centre = tab == 1 ? width / 4 : width * 3 / 4;
    std::weak_ptr<UI::View> line = m_lineView;
    UI::View::animate(0.15, [line, centre] {
        if (auto view = line.lock()) {
            Gfx::Rect frame = view->frame();
            view->setFrame({ centre - frame.width() / 2, frame.y(), frame.width(), frame.height() });
        }
    });
    // Replies still under way for the earlier tab become outdated here. Tapping the tab that is
    // already selected also loads it afresh.
    ++m_generation;
    page = 1;
    inOrOut = tab;
    requestByMode();
}

void OrderVC::loginSuccess()
{
    // Replies to requests sent before the login must not fill the list.
    ++m_generation;
    page = 1;
    requestByMode();
}

void OrderVC::loginFail()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

std::int64_t OrderVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(orderAry.size()); }

std::shared_ptr<UI::TableViewCell> OrderVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<OrderCell>(table.dequeueReusableCellWithIdentifier(orderCellId));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<OrderCell>(orderCellId);
    // The list can change between a reload and a cell request, so the index is checked before use.
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(orderAry.size()))
        cell->setOrderModel(orderAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void OrderVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the checks, so that the highlight also goes from rows without a note.
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(orderAry.size()))
        return;
    const auto& model = orderAry[static_cast<std::size_t>(indexPath.row)];
    if (model->content.isNil() || model->content.isEmpty())
        return;
    // The row's rectangle is in the table's coordinates, which move with scrolling; the bubble is
    // placed in the page's view and needs it converted.
    addTipView(indexPath, table.convertRectTo(table.rectForRowAtIndexPath(indexPath), view().get()));
}

void OrderVC::addTipView(const UI::IndexPath& indexPath, const Gfx::Rect& rect)
{
    // The same checks as in the row tap, because this method is public and can be called without
    // it.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(orderAry.size()))
        return;
    const auto& model = orderAry[static_cast<std::size_t>(indexPath.row)];
    if (model->content.isNil() || model->content.isEmpty())
        return;
    std::weak_ptr<OrderVC> weak = sharedAs<OrderVC>();
    m_bubble.show(*view(), rect.y(), ZMChineseConvert::languageAutoConvert(model->content), { 0xBCE6FF, 0x2582CE }, [weak] {
        if (auto self = weak.lock())
            self->maskClick();
    });
}

void OrderVC::maskClick() { m_bubble.close(); }
