/*
 * Drives a four-tab list of trade records: a pager fetches pages, applyPage stores their records
 * with a count-down end for each, and the table's rows are filled from that store. Row buttons
 * come back through rowButtonClick as a gid and a tag, and lead to a dialog, a price sheet or
 * another page. Replies look their record up again by gid and change only the local model or list,
 * while an ended count-down asks for page 1 again. viewDidLoad has to run before paging, because
 * it creates the pager that the refresh methods use unchecked. The ticker it starts is stopped in
 * dealloc.
 */
#include "trade/TradeRecordVC.h"

#include "api/facades/TradeApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GoodsModel.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/services/CountDownManager.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/TradeBuyGoodsVC.h"
#include "screenparts/lists/TradeGoodsPager.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeRecordCell.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeUseDescriptionVC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

Fnd::Str recordPageText(const char* text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text))); }

// A state that is not text becomes an empty string, so the callers' comparison with "ok" fails and
// the reply is handled as a refusal.
std::string recordReplyState(const Fnd::Json& reply) { return reply["state"].isText() ? reply["state"].text() : std::string(); }

void recordReplyToast(const Fnd::Json& reply)
{
    ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
}

// The whole part of the typed price, within the int range.
std::int32_t typedPrice(const Fnd::Str& text)
{
    // strtod reads the leading number and ignores what follows, so "12.9" ends as 12, and text
    // without a number gives 0.
    const double value = std::strtod(text.utf8().c_str(), nullptr);
    // strtod can return infinity ("1e999") or NaN ("nan"). NaN would pass through the clamp below,
    // and casting it to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    // The clamp happens while the value is still a double, because casting an out-of-range double
    // is undefined. For example, "3000000000" becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
        static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}

// The order matters: the pager and its callbacks come first, then the table those callbacks
// reload, and the first request last, so a reply finds everything in place.
void TradeRecordVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(recordPageText("账号记录"));
    recordAry.clear();
    m_pager = std::make_shared<TradeGoodsPager>();
    // The first scene matches the tab that initSubview paints blue and underlines.
    m_pager->scene = Fnd::Str(scenes[0]);
    m_pager->pageCount = pageCount;
    // This controller owns the pager, so a strong reference in the pager's callbacks would form a
    // cycle. Neither would be released, and the stop in dealloc would not run.
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();
    m_pager->onPage = [weak](const TradeGoodsPager::Page& page) {
        auto self = weak.lock();
        if (!self)
            return;
        // Every page is asked for with r_time "0".
        self->m_pager->getTime = Fnd::Str("0");
        // The page arrives as const while applyPage moves the records out of its argument, so it
        // is given a copy of the list.
        auto goods = page.goods;
        self->applyPage(page.page, page.hasList, goods);
    };
    // recordAry is left as it was, so the table is redrawn with the records it already had.
    m_pager->onRefused = [weak](std::int32_t) {
        if (auto self = weak.lock())
            self->m_recordTable->reloadData();
    };
    // The stored user data is cleared even if this page is gone by then; only opening the login
    // needs the controller.
    m_pager->onNoLogin = [weak] {
        TempData::setuserdata(nullptr);
        if (auto self = weak.lock())
            self->to_login();
    };
    // Started before the first request, because applyPage measures each count-down from the
    // ticker's elapsed seconds.
    Svc::CountDownManager::shared().start();
    initSubview();
    refreshFirstPage();
}

void TradeRecordVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double w = screen.width();
    const double h = screen.height();
    // The status bar plus 44 points for the navigation bar. The tab strip starts here and the
    // table 41 points lower.
    const double top = screen.statusBarHeight() + 44;
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();

    auto backButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    backButton->setFrame({ 0, 0, 50, 44 });
    auto backImage = UI::ImageView::make({ 12, 12, 20, 20 });
    backImage->setImage(UI::Image::named("bt_back"));
    backButton->addSubview(backImage);
    backButton->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->back();
        },
        UI::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(backButton));

    m_btnView = UI::View::make({ 0, top, w, 41 });
    m_btnView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_btnView);
    static constexpr const char* titles[] = { "全部", "已购买", "出售中", "已出售" };
    m_tabButtons.clear();
    // Titles, scenes and tags are matched by index alone, so titles must keep the order of scenes.
    // A fifth scene would also need a title and a new width in place of w / 4, here and in
    // btnClick.
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
        button->setFrame({ w / 4 * static_cast<double>(index), 0, w / 4, 36 });
        button->setTitle(recordPageText(titles[index]));
        button->titleLabel()->setFont(Gfx::Font::system(14));
        button->setTitleColor(ToolClass::colorWithHex(index == 0 ? 0x288DFF : 0x333333));
        const std::int64_t tag = firstTabTag + static_cast<std::int64_t>(index);
        button->setTag(tag);
        button->addAction(
            [weak, tag] {
                if (auto self = weak.lock())
                    self->btnClick(tag);
            },
            UI::ControlEventTouchUpInside);
        m_btnView->addSubview(button);
        m_tabButtons.push_back(button);
    }
    // Centres the 30-point line under the first tab: with w = 400 a tab is 100 wide and the line
    // starts at 35. btnClick repeats this formula with the tab's offset added.
    m_lineView = UI::View::make({ (w / 4 - 30) / 2, 33, 30, 3 });
    m_lineView->layer().setCornerRadius(1.5);
    m_lineView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_btnView->addSubview(m_lineView);
    auto strip = UI::View::make({ 0, 36, w, 5 });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    m_btnView->addSubview(strip);

    m_recordTable = UI::TableView::make({ 0, top + 41, w, h - top - 41 }, UI::TableViewStyle::Plain);
    m_recordTable->setBackgroundColor(Gfx::Color::whiteColor());
    m_recordTable->setSeparatorColor(Gfx::Color::clear());
    // The estimate is the taller of the two row heights; heightForRowAtIndexPath gives the real
    // one.
    m_recordTable->setEstimatedRowHeight(TradeRecordCell::failedRowHeight);
    m_recordTable->setDataSource(weak);
    m_recordTable->setDelegate(weak);
    // The header is ended right after the request is made, so its spinner does not wait for the
    // reply. The table owns this block, hence the weak capture.
    m_recordTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            self->m_recordTable->refreshHeader()->endRefreshing();
        }
    }));
    // Kept in a member as well, because applyPage and removeRecord switch its "no more data"
    // state.
    m_refreshFooter = UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->m_refreshFooter->endRefreshing();
        }
    });
    m_recordTable->setRefreshFooter(m_refreshFooter);
    view()->addSubview(m_recordTable);
}

void TradeRecordVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // The setting is shared by the whole app, so it is off only while this page shows;
    // viewWillDisappear must turn it back on.
    UI::KeyboardAvoidance::shared().setAllEnabled(false);
}

void TradeRecordVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
}

void TradeRecordVC::dealloc()
{
    // At shutdown the environment may already be gone, and then the shared ticker is not touched.
    if (Fnd::Environment::currentOrNull())
        Svc::CountDownManager::shared().stop();
    BaseVC::dealloc();
}

// Records asked for without a valid login were not delivered, so the current tab starts again from
// page 1.
void TradeRecordVC::loginSuccess() { refreshFirstPage(); }

void TradeRecordVC::refreshFirstPage() { m_pager->first(); }

void TradeRecordVC::loadNextPage() { m_pager->next(); }

// Answers 1 before viewDidLoad has created the pager.
std::int32_t TradeRecordVC::page() const { return m_pager ? m_pager->page() : 1; }

void TradeRecordVC::btnClick(std::int64_t tag)
{
    // Tag 203 gives index 2, the scene "user_selling". Tags outside 201 to 204 are ignored, which
    // keeps the array access below in range.
    const std::int64_t index = tag - firstTabTag;
    if (index < 0 || index >= static_cast<std::int64_t>(scenes.size()))
        return;
    for (const auto& button : m_tabButtons)
        button->setTitleColor(ToolClass::colorWithHex(button->tag() == tag ? 0x288DFF : 0x333333));
    // The scene must be set before refreshFirstPage, which asks for whatever scene the pager
    // holds. The old tab's rows stay in recordAry until page 1 arrives.
    m_pager->scene = Fnd::Str(scenes[static_cast<std::size_t>(index)]);
    const double w = UI::Screen::main().width();
    // With w = 400 and index 2 this is 200 + 35 = 235.
    const double x = w / 4 * static_cast<double>(index) + (w / 4 - 30) / 2;
    // The animation holds the line view itself, so it does not depend on the controller staying
    // alive.
    auto line = m_lineView;
    UI::View::animate(0.15, [line, x] { line->setFrame({ x, 33, 30, 3 }); });
    refreshFirstPage();
}

// Page 1 replaces the list and later pages append to it. A page without a list ends the paging.
void TradeRecordVC::applyPage(std::int32_t page, bool hasList, std::vector<std::shared_ptr<GoodsModel>>& goods)
{
    // m_expiredReloads is left alone here: it has to outlive the reload it caused, or a record
    // still expired in the new reply would ask for page 1 again and again.
    if (page == 1) {
        recordAry.clear();
        m_countDownEnds.clear();
    }
    if (hasList) {
        // Each record counts down from this reply, whatever the rows of other pages show.
        const std::int64_t now = Svc::CountDownManager::shared().elapsedSeconds();
        for (auto& record : goods) {
            // A reply at elapsed second 100 with count_down 1800 gives 1900. If the reload at 1901
            // still brings count_down 0, the sum would be 1901 and look like a new expiry; taking
            // back the stored 1900 lets countDownToZero recognise it.
            std::int64_t end = now + record->count_down;
            // Still over after the reload it brought: the same expiry, no further reload.
            if (auto reloaded = m_expiredReloads.find(record->gid); record->count_down <= 0 && reloaded != m_expiredReloads.end())
                end = reloaded->second;
            // Must come before the move below, which leaves record null and would file the end
            // under a null key.
            m_countDownEnds[record] = end;
            recordAry.push_back(std::move(record));
        }
        // Undoes the empty state an earlier reply may have left, so the footer can load further
        // pages.
        m_recordTable->setTableFooterView(nullptr);
        m_refreshFooter->resetNoMoreData();
    } else {
        // Only an empty first page shows the placeholder. A later page without a list keeps the
        // rows already shown and just stops the footer.
        if (page == 1)
            m_recordTable->setTableFooterView(footView());
        m_refreshFooter->endRefreshingWithNoMoreData();
    }
    m_recordTable->reloadData();
}

std::int64_t TradeRecordVC::countDownEnd(const std::shared_ptr<GoodsModel>& goods) const
{
    auto found = m_countDownEnds.find(goods);
    // A record without an entry falls back to its raw count_down, as if its reply had come at
    // elapsed second 0.
    return found == m_countDownEnds.end() ? goods->count_down : found->second;
}

// Callers hold a gid rather than a row number, because a reload can move or drop rows while a
// dialog or request is open. Null means the record is no longer listed, and the first match wins
// if a gid occurs twice.
std::shared_ptr<GoodsModel> TradeRecordVC::recordWithGid(std::int32_t gid) const
{
    auto found = std::find_if(recordAry.begin(), recordAry.end(), [gid](const auto& goods) { return goods->gid == gid; });
    return found == recordAry.end() ? nullptr : *found;
}

void TradeRecordVC::reloadRecord(std::int32_t gid)
{
    auto found = std::find_if(recordAry.begin(), recordAry.end(), [gid](const auto& goods) { return goods->gid == gid; });
    if (found == recordAry.end())
        return;
    // The row number is worked out at this moment from the position in recordAry, so the third
    // record is row 2. The table has a single section, 0.
    m_recordTable->reloadRowsAtIndexPaths({ UI::IndexPath::forRow(found - recordAry.begin(), 0) }, UI::TableViewRowAnimation::None);
}

void TradeRecordVC::removeRecord(std::int32_t gid)
{
    auto found = std::find_if(recordAry.begin(), recordAry.end(), [gid](const auto& goods) { return goods->gid == gid; });
    if (found == recordAry.end())
        return;
    // Erased first, because the key is read through the iterator that the next line invalidates.
    m_countDownEnds.erase(*found);
    recordAry.erase(found);
    m_recordTable->reloadData();
    // Removing the last row leaves the same state as a first page without a list.
    if (recordAry.empty()) {
        m_recordTable->setTableFooterView(footView());
        m_refreshFooter->endRefreshingWithNoMoreData();
    }
}

void TradeRecordVC::countDownToZero(std::int32_t gid, std::int64_t countDownEnd)
{
    // Rows in the reuse pool tick too: only a record still listed with this expiry counts.
    auto goods = recordWithGid(gid);
    // The expiry is compared as well as the gid: after a reload the same order may have a later
    // end, and a pooled row still carrying the old one must not trigger a request.
    if (!goods || goods->goods_status != GoodsModel::Ordered || this->countDownEnd(goods) != countDownEnd)
        return;
    // One reload per expiry: if 1900 has been handled, another report of 1900 stops here, while a
    // new end of 3700 for the same gid passes.
    auto reloaded = m_expiredReloads.find(gid);
    if (reloaded != m_expiredReloads.end() && reloaded->second == countDownEnd)
        return;
    // Stored before the request, so a repeated report is already stopped while the reply is
    // pending, and applyPage finds the end when it arrives.
    m_expiredReloads[gid] = countDownEnd;
    refreshFirstPage();
}

// Turns the cell's button tags into actions. Tags without a case do nothing.
void TradeRecordVC::rowButtonClick(std::int32_t gid, std::int64_t tag)
{
    switch (tag) {
    case TradeRecordCell::DeleteTag:
        deleteGoods(gid);
        break;
    case TradeRecordCell::UseTag:
        to_description();
        break;
    case TradeRecordCell::ModifyInfoTag:
        to_modifyGoodsInfo(gid);
        break;
    case TradeRecordCell::ModifyPriceTag:
        modifyPrice(gid);
        break;
    case TradeRecordCell::OffShelfTag:
        offShelfGoods(gid);
        break;
    case TradeRecordCell::PayTag:
        to_buy(gid);
        break;
    case TradeRecordCell::CancelTag:
        cancelBuy(gid);
        break;
    default:
        break;
    }
}

void TradeRecordVC::deleteGoods(std::int32_t gid) { confirmRemoval(gid, false); }

void TradeRecordVC::cancelBuy(std::int32_t gid) { confirmRemoval(gid, true); }

// Deleting a record and cancelling an order share this dialog and its reply handling; cancelOrder
// only chooses the request.
void TradeRecordVC::confirmRemoval(std::int32_t gid, bool cancelOrder)
{
    auto alert = UI::AlertController::make(recordPageText("删除后该记录无法恢复，是否确认删除？"), Fnd::Str(""), UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::search(9)), UI::AlertActionStyle::Cancel));
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();
    alert->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::userCenter(61)), UI::AlertActionStyle::Default, [weak, gid, cancelOrder](UI::AlertAction&) {
        // The row is removed only after an "ok" reply. Otherwise the message is shown and the list
        // stays as it is.
        auto done = [weak, gid](Fnd::Json&& reply) {
            if (recordReplyState(reply) != "ok") {
                recordReplyToast(reply);
                return;
            }
            if (auto self = weak.lock())
                self->removeRecord(gid);
        };
        auto login = [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        };
        // The choice is made on confirmation, and both requests take the same gid and the same two
        // handlers.
        if (cancelOrder)
            TradeApi::buyerCancelPay(gid, done, login, [](const HTTPError&) { });
        else
            TradeApi::deleteGoodsRecord(gid, done, login, [](const HTTPError&) { });
    }));
    presentViewController(alert, true);
}

void TradeRecordVC::offShelfGoods(std::int32_t gid)
{
    auto goods = recordWithGid(gid);
    if (!goods)
        return;
    // A listing still in Submitted gets a short question as the title. Others get a longer
    // message, which warns of the 24-hour wait before selling again and points to the price
    // change.
    const bool waiting = goods->goods_status == GoodsModel::Submitted;
    auto alert = waiting ? UI::AlertController::make(recordPageText("确定下架商品吗？"), Fnd::Str(""), UI::AlertControllerStyle::Alert)
                         : UI::AlertController::make(Fnd::Str(""),
                               recordPageText("确定要下架商品吗？\n①下架商品后，再次提交出售需等待24小时，请慎重操作；\n②若只需修改出售价格，可点击“改价”操作。"),
                               UI::AlertControllerStyle::Alert);
    // The long message is a numbered list over several lines, which reads better aligned left.
    if (!waiting)
        alert->setMessageAlignment(Gfx::TextAlignment::Left);
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();
    alert->addAction(UI::AlertAction::make(recordPageText("下架"), UI::AlertActionStyle::Default, [weak, gid](UI::AlertAction&) {
        TradeApi::offShelfGoods(
            gid,
            [weak, gid](Fnd::Json&& reply) {
                if (recordReplyState(reply) != "ok") {
                    recordReplyToast(reply);
                    return;
                }
                // Looked up again, because the list may have been reloaded since the tap; a record
                // no longer listed needs no update.
                auto self = weak.lock();
                auto goods = self ? self->recordWithGid(gid) : nullptr;
                if (!goods)
                    return;
                // The status is changed in the local model and only that row is redrawn, so no
                // page is requested and the loaded pages stay.
                goods->goods_status = GoodsModel::OffShelf;
                self->reloadRecord(gid);
            },
            [weak](Fnd::Json&&) {
                if (auto self = weak.lock())
                    self->to_login();
            },
            [](const HTTPError&) { });
    }));
    alert->addAction(UI::AlertAction::make(recordPageText("暂不下架"), UI::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}

void TradeRecordVC::modifyPrice(std::int32_t gid)
{
    auto goods = recordWithGid(gid);
    auto navigation = navigationController();
    if (!goods || !navigation)
        return;
    auto sheet = UI::alloc<TradeModifyPriceView>();
    // Sized to and placed in the navigation controller's view, so the sheet covers the navigation
    // bar too.
    sheet->initWithFrame(navigation->view()->bounds(), goods->gameid);
    priceView = sheet;
    sheet->setGoodsPrice(goods->goods_price);
    navigation->view()->addSubview(sheet);
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();
    // The block is stored in the sheet itself, so a strong capture would keep the sheet alive
    // after it is removed.
    std::weak_ptr<TradeModifyPriceView> weakSheet = sheet;
    sheet->containModifyPriceClick = [weak, weakSheet, gid](const Fnd::Str& price, const Fnd::Str& code) {
        TradeApi::modifyGoodsPrice(
            gid, price, code,
            [weak, weakSheet, gid, price](Fnd::Json&& reply) {
                if (recordReplyState(reply) != "ok") {
                    recordReplyToast(reply);
                    // After a refusal the sheet stays open with the typed price, and only the code
                    // is cleared for another try.
                    if (auto sheet = weakSheet.lock())
                        sheet->codeText->setText(Fnd::Str(""));
                    return;
                }
                auto self = weak.lock();
                if (auto goods = self ? self->recordWithGid(gid) : nullptr) {
                    // The request carried the text as typed, while the row keeps the whole number:
                    // "99.5" is shown from 99.
                    goods->goods_price = typedPrice(price);
                    self->reloadRecord(gid);
                }
                // The sheet closes even if the record or this page is gone. Dropping the keyboard
                // is part of the animation, and the view is removed when that ends; the captured
                // pointer keeps it alive until then.
                if (auto sheet = weakSheet.lock())
                    UI::View::animate(
                        0.2, [sheet] { sheet->priceText->resignFirstResponder(); }, [sheet](bool) { sheet->removeFromSuperview(); });
            },
            [weak](Fnd::Json&&) {
                if (auto self = weak.lock())
                    self->to_login();
            },
            [](const HTTPError&) { });
    };
}

void TradeRecordVC::to_buy(std::int32_t gid)
{
    auto goods = recordWithGid(gid);
    auto navigation = navigationController();
    if (!goods || !navigation)
        return;
    auto buy = TradeBuyGoodsVC::make();
    buy->goodsModel = goods;
    buy->pic = goods->goods_pic;
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();
    // The buying page reports success through this block. The record is found by gid, since the
    // list may have been replaced while that page was open.
    buy->buySuccess = [weak, gid] {
        auto self = weak.lock();
        if (auto goods = self ? self->recordWithGid(gid) : nullptr) {
            goods->goods_status = GoodsModel::Bought;
            self->reloadRecord(gid);
        }
    };
    navigation->pushViewController(buy, true);
}

// Only the gid is handed over, so the record does not have to be in the list any more.
void TradeRecordVC::to_modifyGoodsInfo(std::int32_t gid)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto sell = TradeSellAccountVC::make();
    sell->setType(Fnd::Str("modify"));
    sell->setGid(gid);
    navigation->pushViewController(sell, true);
}

void TradeRecordVC::to_description()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(TradeUseDescriptionVC::make(), true);
}

// The address does not depend on the record, so every refused listing opens the same page.
void TradeRecordVC::reasonClick()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL("/index.php/gf/trade")));
    navigation->pushViewController(web, true);
}

std::int64_t TradeRecordVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(recordAry.size()); }

std::optional<double> TradeRecordVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    // An index outside the list gets the plain height, since there is no record to measure.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= recordAry.size())
        return TradeRecordCell::rowHeight;
    return TradeRecordCell::heightFor(*recordAry[static_cast<std::size_t>(indexPath.row)]);
}

std::shared_ptr<UI::TableViewCell> TradeRecordVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both when the pool is empty and when it returns another cell type;
    // either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<TradeRecordCell>(table.dequeueReusableCellWithIdentifier("PointDetailCell"));
    if (!cell) {
        cell = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= recordAry.size())
        return cell;
    const auto& goods = recordAry[static_cast<std::size_t>(indexPath.row)];
    const std::int32_t gid = goods->gid;
    const std::int64_t end = countDownEnd(goods);
    std::weak_ptr<TradeRecordVC> weak = sharedAs<TradeRecordVC>();
    // The blocks are replaced on each fill, because a reused cell still holds those of the record
    // it showed before. They capture the gid, not the row, which may change later.
    cell->cellButtonClick = [weak, gid](std::int64_t tag) {
        if (auto self = weak.lock())
            self->rowButtonClick(gid, tag);
    };
    // The end is captured with the gid, so countDownToZero can tell a current report from one by a
    // row filled before a reload.
    cell->cellCountDownToZero = [weak, gid, end] {
        if (auto self = weak.lock())
            self->countDownToZero(gid, end);
    };
    cell->cellReasonClick = [weak] {
        if (auto self = weak.lock())
            self->reasonClick();
    };
    // Comes after the blocks are set, so a report made while the row is being filled would go to
    // this record.
    cell->setGoodsModel(goods, end);
    return cell;
}

void TradeRecordVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the checks, so the highlight goes away even when no page is opened.
    table.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= recordAry.size())
        return;
    const auto& goods = recordAry[static_cast<std::size_t>(indexPath.row)];
    auto detail = TradeGoodsDetailVC::make();
    detail->gid = goods->gid;
    detail->goods_pic = goods->goods_pic;
    detail->moreFlag = 1;
    navigation->pushViewController(detail, true);
}
