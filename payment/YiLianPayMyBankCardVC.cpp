/*
 * Lists the cards held in the app-wide bankCardList and lets the user unbind one. Tapping a card
 * leads from didSelectRowAtIndexPath to the confirmation sheet in unbound, then to the unbind
 * request; an accepted request calls payorder, which replaces the shared list and reloads the
 * table. The page keeps no copy of the list, so row counts, heights and cells read it afresh at
 * each call. With an empty list the table still has one row, whose tap opens the new-card form.
 */
#include "payment/YiLianPayMyBankCardVC.h"

#include "account/VerifyRealNameVC.h"
#include "api/facades/UserApi.h"
#include "api/legacy/NetworkTool.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

UI_REGISTER_CLASS(YiLianPayMyBankCardVC)

namespace {

Fnd::Str myCardsText(const std::string& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text))); }

// Returns a reference, so the assignment in payorder also changes what the payment page reads.
Fnd::Json& myCards() { return AppDelegate::shared().bankCardList; }

// Anything but an array counts as zero cards, so a row below this count can index myCards().
std::size_t myCardCount()
{
    const Fnd::Json& cards = myCards();
    return cards.isArray() ? cards.size() : 0;
}

}

void YiLianPayMyBankCardVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    setTitle(myCardsText("我的银行卡"));
    auto& screen = UI::Screen::main();
    // The table starts below the status bar and a navigation bar of 44. With a status bar of 20 on
    // a screen 667 high, top is 64 and the table is 603 high.
    const double top = screen.statusBarHeight() + 44;
    std::weak_ptr<YiLianPayMyBankCardVC> weak = sharedAs<YiLianPayMyBankCardVC>();
    m_bankCardTableView = UI::TableView::make(Gfx::Rect { 0, top, screen.width(), screen.height() - top }, UI::TableViewStyle::Plain);
    m_bankCardTableView->setBackgroundColor(ToolClass::colorWithHex(0xF5F5F5));
    m_bankCardTableView->setSeparatorColor(Gfx::Color::clear());
    m_bankCardTableView->setDataSource(weak);
    m_bankCardTableView->setDelegate(weak);
    view()->addSubview(m_bankCardTableView);
}

void YiLianPayMyBankCardVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

std::int64_t YiLianPayMyBankCardVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    const std::size_t count = myCardCount();
    // The extra row for an empty list carries the placeholder picture and gives the user something
    // to tap.
    return count == 0 ? 1 : static_cast<std::int64_t>(count);
}

std::optional<double> YiLianPayMyBankCardVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    const double width = UI::Screen::main().width();
    if (myCardCount() != 0)
        return width * 100 / 375;
    // At a width of 375 this is 231 + 60 = 291: the cell's placeholder area is 231 high and 60
    // stays free below it.
    return width * 231 / 375 + width * 60 / 375;
}

std::shared_ptr<UI::TableViewCell> YiLianPayMyBankCardVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<YiLianPayMyBankCardCell>(table.dequeueReusableCellWithIdentifier(YiLianPayMyBankCardCell::reuseIdentifier));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<YiLianPayMyBankCardCell>(YiLianPayMyBankCardCell::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const std::size_t count = myCardCount();
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Both branches call isAddBankCard, since a dequeued cell may last have shown the other kind
    // of row.
    if (count != 0 && row < count) {
        cell->isAddBankCard(false, static_cast<int>(count));
        cell->setBankCardData(myCards()[row]);
    } else {
        cell->isAddBankCard(true, 0);
    }
    return cell;
}

void YiLianPayMyBankCardVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const std::size_t count = myCardCount();
    const auto row = static_cast<std::size_t>(indexPath.row);
    // With no cards the count is 0, so the placeholder's row 0 fails this test and falls through
    // to the new-card form.
    if (row < count) {
        const Fnd::Json card = myCards()[row];
        const std::string bankName = ToolClass::dataChangeString(card["bank_name"]);
        // A card named 建设银行 of kind "1" gives the title "解除绑定建设银行储蓄卡". The card's id is passed on
        // rather than its row, so the request does not depend on the list staying unchanged while
        // the sheet is open.
        unbound(Fnd::Str(Fnd::format("解除绑定%@%@", bankName, YiLianPayMyBankCardCell::kindWord(card["acc_type"]))),
            Fnd::Str(YiLianPayMyBankCardCell::maskedNumber(ToolClass::dataChangeString(card["account_number"]))),
            Fnd::Str(ToolClass::dataChangeString(card["id"])));
        return;
    }
    auto form = YiLianPayInfoViewController::make();
    form->setCurrency_code(Fnd::Str("CNY"));
    form->setPayType(26);
    form->setAmountStr(Fnd::Str(""));
    auto top = ToolClass::getCurrentViewController();
    if (auto navigation = top ? top->navigationController() : nullptr)
        navigation->pushViewController(form, true);
}

void YiLianPayMyBankCardVC::unbound(const Fnd::Str& title, const Fnd::Str& bankNumber, const Fnd::Str& bankId)
{
    auto sheet = UI::AlertController::make(myCardsText(title.utf8()), bankNumber, UI::AlertControllerStyle::ActionSheet);
    sheet->addAction(UI::AlertAction::make(myCardsText("取消"), UI::AlertActionStyle::Cancel));
    std::weak_ptr<YiLianPayMyBankCardVC> weak = sharedAs<YiLianPayMyBankCardVC>();
    // The action runs after this method has returned, so it holds its own copy of the id and only
    // a weak link to the page.
    sheet->addAction(UI::AlertAction::make(myCardsText("解除绑定"), UI::AlertActionStyle::Default, [weak, bankId](auto&&...) {
        if (auto self = weak.lock())
            self->unboundBandCardYilian(bankId);
    }));
    presentViewController(sheet, true);
}

void YiLianPayMyBankCardVC::unboundBandCardYilian(const Fnd::Str& bankId)
{
    std::weak_ptr<YiLianPayMyBankCardVC> weak = sharedAs<YiLianPayMyBankCardVC>();
    UserApi::unboundBandCardYilian(bankId,
        [weak](const Fnd::Json& reply) {
            const std::string state = ToolClass::dataChangeString(reply["state"]);
            if (state == "ok") {
                Fnd::log(Fnd::format("unboundBandCardYilian : %@", ToolClass::dataChangeString(reply["data"])));
                // The local list is not edited here; the card disappears once payorder has fetched
                // the list again.
                if (auto self = weak.lock())
                    self->payorder();
            } else if (state == "empty_idcard") {
                VerifyRealNameVC::presentForPayment(ToolClass::getCurrentVC());
            } else {
                ToolClass::showMessage(myCardsText(ToolClass::dataChangeString(reply["msg"])));
            }
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void YiLianPayMyBankCardVC::payorder()
{
    std::weak_ptr<YiLianPayMyBankCardVC> weak = sharedAs<YiLianPayMyBankCardVC>();
    UserApi::payorder(
        [weak](const Fnd::Json& reply) {
            // Tested first because data is then a plain text, not the object whose bank_list is
            // read below.
            if (NetworkTool::dataChangeString(reply["data"]) == "no_login") {
                JumpToAppointVC::home_to_login();
                return;
            }
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(myCardsText(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            const Fnd::Json& list = reply["data"]["bank_list"];
            // Stored before the page is checked, so the shared list is updated even when this page
            // is gone. A bank_list that is not an array becomes an empty one, which brings up the
            // placeholder row.
            myCards() = list.isArray() ? list : Fnd::Json::array();
            if (auto self = weak.lock())
                self->m_bankCardTableView->reloadData();
        },
        [](const HTTPError& error) { Fnd::log(Fnd::format("error %@", error.message)); });
}
