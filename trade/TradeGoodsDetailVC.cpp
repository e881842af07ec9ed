/*
 * Runs the page of one listing. Each appearance requests the listing; an "ok" reply replaces
 * goodsModel and picAry and starts a second request for related goods, whose reply builds header
 * and bar and reloads the table. Until that first good reply goodsModel is null, which is why the
 * actions that need it test it first. Bar buttons report a tag to btnClick, which passes it on to
 * editing, repricing, delisting or buying, while the wide buyer button goes through the login and
 * real-name gates.
 */
#include "trade/TradeGoodsDetailVC.h"

#include "account/VerifyRealNameVC.h"
#include "api/facades/TradeApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseTableViewCell.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Font.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/TradeBuyGoodsVC.h"
#include "screenparts/lists/TradeCell.h"
#include "trade/TradeDetailTipView.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeUseDescriptionVC.h"

#include <cstdlib>

namespace {

Fnd::Str goodsDetailText(const Fnd::Str& text) { return Fnd::Str(DetailTexts::converted(text)); }

// The type is tested before the text, so a reply whose "state" is missing or not a text counts as
// a failure.
bool goodsDetailOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

void goodsDetailToast(const Fnd::Json& reply) { ToolClass::showMessage(goodsDetailText(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))); }

// A user-defaults text that counts as set: non-empty and not "(null)".
bool goodsDetailDefaultSet(const Fnd::Str& value) { return !value.isNil() && !value.isEmpty() && value != "(null)"; }

}

void TradeGoodsDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(goodsDetailText("商品详情"));
    // The table has to exist before any reply arrives: getGoodsList's handler reloads it and
    // addDownView sets its frame, both without a null check.
    initSubview();
}

void TradeGoodsDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The switch is shared by the whole app, so it is off only while this page shows.
    // viewWillDisappear sets it to true rather than to an earlier value.
    UI::KeyboardAvoidance::shared().setAllEnabled(false);
    // Coming back from the edit or purchase page passes through here too, so the listing is asked
    // for again after a possible change.
    getGoodsDetail();
}

void TradeGoodsDetailVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
}

void TradeGoodsDetailVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double top = screen.statusBarHeight() + 44;
    // Leaves 80 above the bottom inset for the bar. On a screen 812 high with a status bar of 44
    // and an inset of 34, the table starts at 88 and is 610 high; addDownView sets the frame again
    // once it knows which bar is shown.
    tradeTable = UI::TableView::make(Gfx::Rect { 0, top, screen.width(), screen.height() - top - screen.bottomInset() - 80 });
    tradeTable->setBackgroundColor(Gfx::Color::whiteColor());
    tradeTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    tradeTable->setSeparatorInset(Gfx::EdgeInsets { 0, 15, 0, 0 });
    tradeTable->setRowHeight(135);
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    tradeTable->setDataSource(weak);
    tradeTable->setDelegate(weak);
    std::weak_ptr<UI::TableView> table = tradeTable;
    // Both captures are weak because the table keeps the header and the header keeps this block; a
    // strong table here would hold itself alive. The spinner ends as soon as the request is sent,
    // not when the reply comes.
    tradeTable->setRefreshHeader(UI::RefreshHeader::make([weak, table] {
        if (auto page = weak.lock())
            page->getGoodsDetail();
        if (auto list = table.lock())
            list->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(tradeTable);
}

void TradeGoodsDetailVC::getGoodsDetail()
{
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    TradeApi::getTradeGoodsDetail(
        gid, Fnd::Str(""),
        [weak](Fnd::Json&& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            // On a refusal the page keeps what it had: the model, header and bar of an earlier
            // reply, or just the empty table on a first load.
            if (!goodsDetailOk(reply)) {
                goodsDetailToast(reply);
                return;
            }
            page->goodsModel = GoodsModel::modelWithDict(reply["data"]);
            // Set before getGoodsList, since its reply builds the header and addScreenshots reads
            // picAry there.
            page->picAry = page->goodsModel->pic_list;
            page->getGoodsList();
        },
        [](Fnd::Json&&) { }, [](const HTTPError&) { });
}

// Needs goodsModel, whose gameid and gid go into the request, so it runs only after a good listing
// reply.
void TradeGoodsDetailVC::getGoodsList()
{
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    TradeApi::getTradeGoodsList(
        Fnd::Str("normal"), goodsModel->gameid, Fnd::Str(""), goodsModel->gid, Fnd::Str("0"), 1, 3,
        [weak](Fnd::Json&& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            if (goodsDetailOk(reply)) {
                // Cleared before the type check: an "ok" reply without an array leaves no related
                // goods, and addHeadView then omits their title.
                page->goodsAry.clear();
                const Fnd::Json& list = reply["data"]["list"];
                if (list.isArray())
                    page->goodsAry.assign(list.items().begin(), list.items().end());
            } else {
                goodsDetailToast(reply);
            }
            // Header and bar are built here even when the related goods were refused, because the
            // listing itself has loaded. The header waits for this reply since its height depends
            // on whether goodsAry has entries.
            page->addHeadView();
            page->addDownView();
            page->tradeTable->reloadData();
        },
        [](const HTTPError&) { });
}

std::int64_t TradeGoodsDetailVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(goodsAry.size());
}

std::shared_ptr<UI::TableViewCell> TradeGoodsDetailVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TradeCell>(table.dequeueReusableCellWithIdentifier("TradeCell"));
    // The cast gives null both for an empty reuse queue and for a cell of another type; either way
    // a new cell is made.
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<TradeCell>("TradeCell");
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end of goodsAry leaves the cell as it is instead of reading outside the
    // vector.
    if (row < goodsAry.size())
        cell->setGoodsModel(GoodsModel::modelWithDict(goodsAry[row]));
    return cell;
}

void TradeGoodsDetailVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= goodsAry.size())
        return;
    // The related listing opens as another page of this class with only its gid set. moreFlag
    // stays 0 there, so that page shows no "更多".
    auto detail = TradeGoodsDetailVC::make();
    detail->gid = goodsAry[row]["gid"].intValue();
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// Receives the tag that createBtn bound to the button. The wide buyer button does not come through
// here but calls buyAccountRightNow directly, and an unknown tag does nothing.
void TradeGoodsDetailVC::btnClick(std::int32_t tag)
{
    switch (tag) {
    case Description:
        to_description();
        break;
    case Modify:
        to_modifyGoodsInfo();
        break;
    case ModifyPrice:
        modifyPrice();
        break;
    case OffShelf:
        offShelfGoods();
        break;
    case Buy:
        to_buy();
        break;
    default:
        break;
    }
}

void TradeGoodsDetailVC::to_description()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(TradeUseDescriptionVC::make(), true);
}

void TradeGoodsDetailVC::to_modifyGoodsInfo()
{
    if (!goodsModel)
        return;
    auto sell = TradeSellAccountVC::make();
    sell->setType(Fnd::Str("modify"));
    sell->setGid(goodsModel->gid);
    if (auto navigation = navigationController())
        navigation->pushViewController(sell, true);
}

// Lays the price sheet over the navigation controller's whole view, so it covers the bar at the
// bottom as well. The sheet hands back the typed price and code; an "ok" reply updates the page
// and removes the sheet, a refusal leaves it open for another try.
void TradeGoodsDetailVC::modifyPrice()
{
    auto navigation = navigationController();
    if (!goodsModel || !navigation)
        return;
    priceView = UI::alloc<TradeModifyPriceView>();
    priceView->initWithFrame(navigation->view()->bounds(), goodsModel->gameid);
    priceView->setGoodsPrice(goodsModel->goods_price);
    navigation->view()->addSubview(priceView);
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    // The click block is stored in the sheet itself, so it may hold the sheet only weakly; a
    // strong pointer would keep it alive after its removal.
    std::weak_ptr<TradeModifyPriceView> sheet = priceView;
    priceView->containModifyPriceClick = [weak, sheet](const Fnd::Str& price, const Fnd::Str& code) {
        auto page = weak.lock();
        if (!page)
            return;
        TradeApi::modifyGoodsPrice(
            page->gid, price, code,
            [weak, sheet, price](Fnd::Json&& reply) {
                auto page = weak.lock();
                if (!page)
                    return;
                if (goodsDetailOk(reply)) {
                    page->priceChanged(price);
                    // Both blocks hold the sheet strongly, so it lasts until the keyboard has gone
                    // and the completion takes it off the screen.
                    if (auto view = sheet.lock())
                        UI::View::animate(
                            0.2, [view] { view->priceText->resignFirstResponder(); }, [view](bool) { view->removeFromSuperview(); });
                    return;
                }
                goodsDetailToast(reply);
                // Only the code is emptied; the typed price stays for the next try.
                if (auto view = sheet.lock())
                    view->codeText->setText(Fnd::Str(""));
            },
            [weak](Fnd::Json&&) {
                if (auto page = weak.lock())
                    page->to_login();
            },
            [](const HTTPError&) { });
    };
}

// Carries an accepted price into the visible label and the model without asking for the listing
// again. The label exists only once addFacts has run, hence the null check.
void TradeGoodsDetailVC::priceChanged(const Fnd::Str& price)
{
    // The label's 20 pt red, the "￥" at 11 pt.
    if (priceLab)
        priceLab->setAttributedText(ToolClass::labelFont(Fnd::Str("￥" + price.utf8()), Gfx::Font::system(11), 1, 0));
    // The label shows the text as typed, the model keeps whole units: "99.9" is stored as 99, and
    // a text that does not begin with a number as 0.
    goodsModel->goods_price = static_cast<std::int32_t>(std::strtof(price.c_str(), nullptr));
}

void TradeGoodsDetailVC::offShelfGoods()
{
    if (!goodsModel)
        return;
    std::shared_ptr<UI::AlertController> alert;
    // A listing still waiting for review gets the short question. In other states the message
    // warns of the 24-hour wait before it can be offered again and points to "改价" for a mere price
    // change.
    if (goodsModel->goods_status == GoodsModel::Submitted) {
        alert = UI::AlertController::make(goodsDetailText("确定下架商品吗？"), Fnd::Str(""), UI::AlertControllerStyle::Alert);
    } else {
        alert = UI::AlertController::make(Fnd::Str(""),
            goodsDetailText("确定要下架商品吗？\n①下架商品后，再次提交出售需等待24小时，请慎重操作；\n②若只需修改出售价格，可点击“改价”操作。"),
            UI::AlertControllerStyle::Alert);
        alert->setMessageAlignment(Gfx::TextAlignment::Left);
    }
    // The action holds the page, so a late reply still rebuilds its bar.
    auto self = sharedAs<TradeGoodsDetailVC>();
    alert->addAction(UI::AlertAction::make(goodsDetailText("下架"), UI::AlertActionStyle::Default, [self](UI::AlertAction&) {
        TradeApi::offShelfGoods(
            self->gid,
            [self](Fnd::Json&& reply) {
                if (!goodsDetailOk(reply)) {
                    goodsDetailToast(reply);
                    return;
                }
                // The status is changed locally before the bar is rebuilt, because barParts picks
                // text and buttons from it. The header is not rebuilt here.
                self->goodsModel->goods_status = GoodsModel::OffShelf;
                self->addDownView();
            },
            [self](Fnd::Json&&) { self->to_login(); }, [](const HTTPError&) { });
    }));
    alert->addAction(UI::AlertAction::make(goodsDetailText("暂不下架"), UI::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}

// Shared end of both ways to buy; without a navigation controller nothing opens. A success on the
// purchase page is passed on to this page's own buySuccess, which is looked up at that moment and
// skipped when it is unset or the page is gone.
void TradeGoodsDetailVC::pushBuyPage(std::int32_t is_showAlert)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto buy = TradeBuyGoodsVC::make();
    buy->is_showAlert = is_showAlert;
    buy->goodsModel = goodsModel;
    buy->pic = goods_pic;
    navigation->pushViewController(buy, true);
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    buy->buySuccess = [weak] {
        if (auto page = weak.lock(); page && page->buySuccess)
            page->buySuccess();
    };
}

void TradeGoodsDetailVC::to_buy()
{
    // The bar offers this button only to a buyer whose listing is Ordered, so it passes the same 0
    // that buyAccountRightNow uses for that status.
    if (goodsModel)
        pushBuyPage(0);
}

// Checks run in a fixed order: a loaded listing, a login, then the real name. A gate that opens
// ends this call, which does not itself continue to the purchase.
void TradeGoodsDetailVC::buyAccountRightNow()
{
    if (!goodsModel)
        return;
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // Three things must hold for the gate: the listing is not Sold, is_cn_ip is "1" and no
    // verification text is stored. With is_cn_ip "1" and a stored "(null)" the verification opens;
    // with is_cn_ip "0" the purchase page follows at once.
    if (goodsModel->goods_status != GoodsModel::Sold && AppDelegate::shared().is_cn_ip == "1"
        && !goodsDetailDefaultSet(Fnd::UserDefaults::standard().stringForKey(VerifyRealNameVC::tradeVerifyDefaultsKey))) {
        auto verify = VerifyRealNameVC::make();
        verify->IsAgainVerify = true;
        verify->type = 1;
        verify->backFlag = Fnd::Str("1");
        auto navigation = BaseNavVC::make(verify);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        // Presented full screen from the current controller, in a navigation controller of its
        // own, instead of being pushed on this page's stack.
        if (auto current = ToolClass::getCurrentVC())
            current->presentViewController(navigation, true);
        return;
    }
    pushBuyPage(goodsModel->goods_status == GoodsModel::Ordered ? 0 : 1);
}

void TradeGoodsDetailVC::to_gameDetail()
{
    if (!goodsModel)
        return;
    // For client_type 1 the page stays and a message tells the user to download on an Android
    // device.
    if (goodsModel->client_type == 1) {
        ToolClass::showMessage(goodsDetailText("请使用安卓设备下载"));
        return;
    }
    auto detail = BTGameDetailVC::make();
    detail->setGameid(goodsModel->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void TradeGoodsDetailVC::moreGameGoods()
{
    if (!goodsModel)
        return;
    // The callback runs before the pop, so the opener already knows the game when its page comes
    // back.
    if (moreGameGoodsClick)
        moreGameGoodsClick(goodsModel->gamename, goodsModel->gameid);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void TradeGoodsDetailVC::stateClick()
{
    // addDownView puts a tap recognizer on whatever state text it shows, so this test is what
    // limits the web page to a failed review.
    if (!goodsModel || goodsModel->goods_status != GoodsModel::ReviewFailed)
        return;
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL("/index.php/gf/trade")));
    if (auto navigation = navigationController())
        navigation->pushViewController(web, true);
}

void TradeGoodsDetailVC::showAccTip()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Added to the navigation controller's view rather than the page's own, so the dimming reaches
    // over the navigation bar too.
    navigation->view()->addSubview(TradeDetailTipView::make(navigation->view()->bounds()));
}

// The index counts picAry from 0 and equals the tag addScreenshots gave the picture. The browser
// receives this page as its data source and can ask placeholderImage for the same index.
void TradeGoodsDetailVC::tapHandle(int index)
{
    const int count = static_cast<int>(picAry.isArray() ? picAry.size() : 0);
    Svc::PhotoBrowser::shared().show(index, count, imgView, weakAs<TradeGoodsDetailVC>());
}

// Gives the browser the image already on the page. Subviews that are not image views are skipped,
// and the result is null before the header is built or when no tag matches.
std::shared_ptr<const Gfx::Image> TradeGoodsDetailVC::placeholderImage(int index)
{
    if (!imgView)
        return nullptr;
    for (const auto& subview : imgView->subviews()) {
        auto picture = std::dynamic_pointer_cast<UI::ImageView>(subview);
        if (picture && picture->tag() == index)
            return picture->image();
    }
    return nullptr;
}
