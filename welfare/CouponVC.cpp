/*
 * Lists one game's vouchers in a table, lets the user claim them and leads on to the user's own.
 * The opener stores the game id before the view loads, since viewDidLoad ends by requesting the
 * list with it. The reply fills cardAry, which the table reads through the data source methods,
 * and a cell's click comes back to getVoucher. A successful claim requests the list again instead
 * of editing the array. Callbacks hold the controller weakly, so a reply that arrives after it has
 * gone leaves its table alone.
 */
#include "welfare/CouponVC.h"

#include "api/facades/GameApi.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/router/ScreenOpeners.h"
#include "welfare/CardModel.h"
#include "welfare/CouponCell.h"
#include "welfare/MyCouponVC.h"

UI_REGISTER_CLASS(CouponVC)

namespace {

// Both requests test success here: the reply counts as good when its state, turned into a string,
// is exactly "ok".
bool couponIsOk(const Fnd::Json& reply)
{
    return ToolClass::dataChangeString(reply["state"]) == "ok";
}

}

void CouponVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("代金券")));
    cardAry.clear();

    std::weak_ptr<CouponVC> weakSelf = sharedAs<CouponVC>();
    const std::string mine = ZMChineseConvert::languageAutoConvert("我的礼券");
    m_myVouchersButton = UI::Button::make({ 0, 0, 75, 30 });
    m_myVouchersButton->setTitle(Fnd::Str(mine));
    m_myVouchersButton->titleLabel()->setFont(Gfx::Font::system(13));
    m_myVouchersButton->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_myVouchersButton->layer().setCornerRadius(15);
    m_myVouchersButton->setClipsToBounds(true);
    m_myVouchersButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_myVouchers();
    }, UI::ControlEventTouchUpInside);
    // The white caption is a separate label laid over the button at the same 75 by 30 size; with
    // interaction off, touches pass through it to the button.
    auto face = UI::Label::make({ 0, 0, 75, 30 });
    face->setText(Fnd::Str(mine));
    face->setTextColor(Gfx::Color::whiteColor());
    face->setFont(Gfx::Font::system(13));
    face->setTextAlignment(Gfx::TextAlignment::Center);
    face->setUserInteractionEnabled(false);
    m_myVouchersButton->addSubview(face);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(m_myVouchersButton));

    auto& screen = UI::Screen::main();
    // The table starts below the status bar and a 44 point navigation bar: with a 20 point status
    // bar on a 667 point screen it begins at 64 and is 603 high.
    const double top = screen.statusBarHeight() + 44;
    m_cardTable = UI::TableView::make({ 0, top, screen.width(), screen.height() - top }, UI::TableViewStyle::Plain);
    m_cardTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_cardTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_cardTable->setDataSource(weakSelf);
    m_cardTable->setDelegate(weakSelf);
    view()->addSubview(m_cardTable);

    getVouchers();
}

void CouponVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void CouponVC::refused(const Fnd::Json& reply)
{
    const std::string msg = ToolClass::dataChangeString(reply["msg"]);
    // This case returns before the message check, so the raw code "no_idcard" is not shown to the
    // user as a message.
    if (msg == "no_idcard") {
        JumpToAppointVC::jumpToAppointVC(Fnd::Str("user_cert"), Fnd::Json::missing(), Fnd::Str(""));
        return;
    }
    if (reply["msg"].isText() && Fnd::isValidText(Fnd::Str(msg)))
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(msg))));
}

void CouponVC::getVouchers()
{
    std::weak_ptr<CouponVC> weakSelf = sharedAs<CouponVC>();
    GameApi::getGameVoucherList(gameid,
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            // Refusals are handled before the check on self, because refused is static and can
            // report even when the controller is gone.
            if (!couponIsOk(reply)) {
                refused(reply);
                // A message other than "no_idcard" redraws the table from cardAry, which a refusal
                // leaves as it was.
                if (self && ToolClass::dataChangeString(reply["msg"]) != "no_idcard")
                    self->m_cardTable->reloadData();
                return;
            }
            if (!self)
                return;
            // Cleared on a good reply so that a reload replaces the rows instead of appending
            // duplicates; entries that aren't objects are skipped below.
            self->cardAry.clear();
            for (const auto& entry : reply["data"].items()) {
                if (entry.isObject())
                    self->cardAry.push_back(CardModel::modelWithDict(entry));
            }
            self->m_cardTable->reloadData();
        },
        [](const Fnd::Json&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}

void CouponVC::getVoucher(const std::shared_ptr<CardModel>& card)
{
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    std::weak_ptr<CouponVC> weakSelf = sharedAs<CouponVC>();
    // The card must not be null, because its coupon_id is read before the request goes out.
    GameApi::getGameVoucher(card->coupon_id,
        [weakSelf](const Fnd::Json& reply) {
            if (!couponIsOk(reply)) {
                refused(reply);
                return;
            }
            if (auto self = weakSelf.lock())
                self->getVouchers();
            // Posted even if the controller has gone, since the claim itself has succeeded by
            // then.
            Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "0" } }));
        },
        [](const Fnd::Json&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}

void CouponVC::to_myVouchers()
{
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(MyCouponVC::make(), true);
}

std::int64_t CouponVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(cardAry.size());
}

std::shared_ptr<UI::TableViewCell> CouponVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CouponCell>(table.dequeueReusableCellWithIdentifier(CouponCell::reuseIdentifier));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<CouponCell>(CouponCell::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond cardAry leaves the cell's card as it was instead of reading past the end.
    if (row < cardAry.size())
        cell->setCardModel(cardAry[row]);
    std::weak_ptr<CouponVC> weakSelf = sharedAs<CouponVC>();
    // Set on each pass, also for a reused cell, so the click reaches this controller; the weak
    // pointer keeps the cell, which the table holds, from owning the controller in a cycle.
    cell->getVoucherClick = [weakSelf](const std::shared_ptr<CardModel>& card) {
        if (auto self = weakSelf.lock())
            self->getVoucher(card);
    };
    return cell;
}

std::optional<double> CouponVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return 120;
}

void CouponVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}

OPEN_SCREEN_WITH(coupons, CouponVC, [](const Fnd::Str& gameid) -> std::shared_ptr<BaseVC> {
    auto screen = CouponVC::make();
    screen->setGameid(gameid);
    return screen;
})
