/*
 * Turns a tap on a payment channel into a sub-channel sheet, an amount sheet or an order the page
 * places itself. selectPayTypeClick resolves the tag to a title, and the title either opens a
 * sheet state or goes straight to changePay; a row picked in the sub-channel sheet ends in
 * changePay as well. changePay takes the choice as arguments, while paydo reads paytype and
 * paytype_code_id from the page, so those fields must be set before an order. The amount sheet and
 * paydo both reach the cashier through toPaydoVC. The rest shows the explanation panels and claims
 * the payment-day reward.
 */
#include "recharge/RechargeVC.h"

#include "account/VerifyRealNameVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/util/ToolClass.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "screenparts/payment/PayChannelCode.h"
#include "recharge/PaymentDateView.h"
#include "recharge/RecommendPaymentTipView.h"
#include "recharge/RechargeChannelSheet.h"
#include "recharge/RechargeChoseAmountView.h"
#include "screenparts/payment/RechargeTexts.h"

#include <cmath>
#include <optional>
#include <cstdlib>

namespace {

// The sub-channel list a sheet state shows; nothing for the channel and currency lists.
std::optional<PayChannelCode::SubChannelList> subChannels(std::int32_t state)
{
    // The state is compared with the one stored in each list, so the list itself decides which
    // state opens it. A further sub-channel list is found here only once its code joins this loop.
    for (const char* code : { PayChannelCode::razerGold, PayChannelCode::myCard, PayChannelCode::gash, PayChannelCode::gashTelecom }) {
        auto list = PayChannelCode::subChannelList(code);
        if (list && list->state == state)
            return list;
    }
    return std::nullopt;
}

}

std::vector<std::string> RechargeVC::sheetRows(std::int32_t state) const
{
    switch (state) {
    case stateChannels:
        return m_defaultPayTypeData;
    case stateCurrencies: {
        std::vector<std::string> currencies;
        for (std::size_t i = 0; i < 8; ++i)
            currencies.push_back(PayChannelCode::currencyText(i));
        return currencies;
    }
    // Titles are taken in the order of the list's rows, the same list selectSheetRow indexes, so
    // row 2 on screen is rows[2] there. A state without a list gives an empty vector.
    default: {
        std::vector<std::string> titles;
        if (auto list = subChannels(state))
            for (const auto& row : list->rows)
                titles.push_back(row.title);
        return titles;
    }
    }
}

void RechargeVC::showSheet(std::int32_t state)
{
    // The state is stored on the page as well as in the sheet because selectSheetRow later uses it
    // to decide which list a row number belongs to.
    payTypeChoseState = state;
    m_channelSheet->setState(state);
    m_channelSheet->show();
}

void RechargeVC::selectSheetRow(std::int64_t row)
{
    // Rows count only in the four sub-channel states; a tap in the channel or currency list, or
    // after closePayTypeView has reset the state, is dropped here.
    if (payTypeChoseState != stateRazerGold && payTypeChoseState != stateMyCard && payTypeChoseState != stateGash
        && payTypeChoseState != stateGashTelecom)
        return;
    auto list = subChannels(payTypeChoseState);
    if (list && row >= 0 && static_cast<std::size_t>(row) < list->rows.size()) {
        const auto& choice = list->rows[static_cast<std::size_t>(row)];
        // The choice is kept in the page's fields, not just passed on, because changePay may hand
        // over to paydo, which takes no arguments and reads them from the page.
        paytype = choice.paytype;
        paytype_code_id = choice.paytype_code_id;
        currency_code = choice.currency_code;
    }
    changePay(paytype, currency_code, paytype_code_id);
}

void RechargeVC::selectPayTypeClick(std::int32_t tag)
{
    // Stays empty when the tag leads to no channel, which ends the method before any title is
    // compared.
    std::string title;
    if (tag == 1000) {
        const std::string code = recommendedCode();
        if (!code.empty())
            title = PayChannelCode::gridTitle(code);
    } else if (tag >= 1001 && static_cast<std::size_t>(tag - 1000) <= m_defaultPayTypeData.size()) {
        // Tag 1001 is entry 0. With five channels, tag 1003 passes the check (3 <= 5) and reads
        // entry 2, while tag 1006 fails it (6 <= 5) and nothing happens.
        title = m_defaultPayTypeData[static_cast<std::size_t>(tag - 1001)];
    }
    if (title.empty())
        return;
    // Channels are matched by their displayed title, so these texts must stay equal to the ones
    // the grid and gridTitle supply; a title without a branch does nothing. The first argument of
    // changePay is the pay type code, followed by currency and sub-channel code.
    if (title == "MyCard")
        showSheet(stateMyCard);
    else if (title == "PayPal")
        changePay("5", "usd", "0");
    else if (title == PayChannelCode::payTypeText(0))
        changePay("3", "cny", "0");
    else if (title == PayChannelCode::payTypeText(19))
        changePay("2", "cny", "0");
    else if (title == "GASH")
        showSheet(stateGash);
    else if (title == PayChannelCode::payTypeText(18))
        showSheet(stateGashTelecom);
    else if (title == "Razer Gold")
        showSheet(stateRazerGold);
    else if (title == PayChannelCode::payTypeText(20))
        changePay("8", "cny", "0");
    else if (title == "UniPin")
        changePay("51", "cny", "0");
    else if (title == "银联支付")
        changePay("26", "cny", "0");
}

namespace {

// The amount sheet with the page's lists and rates, for a channel.
std::shared_ptr<RechargeChoseAmountView> makeAmountSheet(const RechargeVC& page, const std::string& code)
{
    auto& screen = UI::Screen::main();
    auto sheet = RechargeChoseAmountView::make(Gfx::Rect { 0, 0, screen.width(), screen.height() });
    const auto& config = page.config;
    // The twd, usd and cny amounts are handed over twice, here and through the _arr setters below,
    // because the sheet has two separate setters for each of them.
    sheet->setTwdData(config.amountsJson("twd"));
    sheet->setUsdData(config.amountsJson("usd"));
    sheet->setCnyData(config.amountsJson("cny"));
    sheet->setCredit_arr(config.amountsJson("credit"));
    sheet->setHkd_arr(config.amountsJson("hkd"));
    sheet->setIdr_arr(config.amountsJson("idr"));
    sheet->setMyr_arr(config.amountsJson("myr"));
    sheet->setSgd_arr(config.amountsJson("sgd"));
    sheet->setThb_arr(config.amountsJson("thb"));
    sheet->setTwd_arr(config.amountsJson("twd"));
    sheet->setUsd_arr(config.amountsJson("usd"));
    sheet->setVnd_arr(config.amountsJson("vnd"));
    sheet->setBrl_arr(config.amountsJson("brl"));
    sheet->setBuk_arr(config.amountsJson("buk"));
    sheet->setLak_arr(config.amountsJson("lak"));
    sheet->setPhp_arr(config.amountsJson("php"));
    sheet->setRebateArray(config.rebateJson());
    sheet->setNoVipRebateArray(RechargePayConfig::textsJson(config.m_noVipRebateArray));
    sheet->setRecommend_ex_array(config.m_recommend_ex_array);
    sheet->setPayType(std::atoi(code.c_str()));
    return sheet;
}

}

void RechargeVC::changePay(const std::string& code, const std::string& currencyCode, const std::string& payTypeCodeId)
{
    // This one combination skips the amount sheet and places the page's own order. All three
    // values must match: "7" with "301" but another currency goes on to the sheet.
    if (code == "7" && currencyCode == "0" && payTypeCodeId == "301") {
        paydo();
        return;
    }
    std::string subCode = payTypeCodeId;
    std::int32_t variant = 0;
    // Sub-code "302" is tested before pay type "7", so "7" with "302" keeps its sub-code and gets
    // variant 3. Any other "7" that gets here is sent with sub-code "0" and variant 1. The
    // remaining types keep their sub-code and variant 0, as "5", "usd", "0" does.
    if (payTypeCodeId == "302") {
        subCode = "302";
        variant = 3;
    } else if (code == "7") {
        subCode = "0";
        variant = 1;
    }
    auto sheet = makeAmountSheet(*this, code);
    sheet->setChangeCurrencyCode(Fnd::Str(currencyCode));
    sheet->setPaytype_code_id(Fnd::Str(subCode));
    sheet->setMolpayType(variant);
    openAmountSheet(sheet, code);
}

void RechargeVC::openAmountSheet(const std::shared_ptr<RechargeChoseAmountView>& sheet, const std::string& code)
{
    // Runs after the caller has filled in the lists, rates and codes. The page keeps no pointer to
    // the sheet; it is attached to the navigation controller's view, and without a navigation
    // controller it is not shown.
    sheet->setIsQuickPay(true);
    sheet->setCoupon_intro(Fnd::Str(config.coupon_intro));
    sheet->updateData(std::atoi(code.c_str()));
    sheet->setDelegate(sharedAs<RechargeVC>());
    if (auto navigation = navigationController())
        navigation->view()->addSubview(sheet);
    sheet->setDefaultAmountIndex(Fnd::Json(config.default_amount_index));
}

void RechargeVC::quickPay()
{
    // Copies the last successful method into the page's fields first, since paydo below reads
    // them.
    currency_code = config.paySuccess_1.currency_code;
    paytype = config.paySuccess_1.paytype;
    paytype_code_id = config.paySuccess_1.paytype_code_id;
    if (paytype == "7" && currency_code == "0" && paytype_code_id == "301") {
        paydo();
        return;
    }
    // Unlike changePay, this passes the sub-code through unmapped and sets neither the currency
    // nor the variant, so the sheet keeps its own initial values for those two.
    auto sheet = makeAmountSheet(*this, paytype);
    sheet->setPaytype_code_id(Fnd::Str(paytype_code_id));
    openAmountSheet(sheet, paytype);
}

void RechargeVC::selectLastPayTypeClick()
{
    const auto& method = config.paySuccess_1;
    changePay(method.paytype, method.currency_code, method.paytype_code_id);
}

void RechargeVC::paydo()
{
    // A true result means the certification step takes over, so no order is sent.
    if (JumpToAppointVC::compelUserCert(Fnd::Str("1")))
        return;
    // Rounds up to a whole number: "12.2" would be sent as "13". Text that does not start with a
    // number counts as 0.
    const std::string amount = Fnd::format("%.0f", std::ceil(std::atof(getPayNumber().c_str())));
    // The strong pointer keeps the page alive until the reply arrives, because the reply pushes
    // the cashier from it.
    auto self = sharedAs<RechargeVC>();
    UserApi::buyPlatGold(
        std::atoi(paytype.c_str()), Fnd::Str(amount), Fnd::Str("CNY"), Fnd::Str(paytype_code_id), Fnd::Str("h5"),
        [self](const Fnd::Json& reply) {
            // "ok" opens the cashier at the returned pay_url and then closes the channel sheet;
            // "empty_idcard" asks for real-name verification instead; any other state shows the
            // server's msg.
            const std::string state = RechargePayConfig::textOf(reply["state"]);
            if (state == "ok") {
                self->toPaydoVC(Fnd::Str(Fnd::format("%@", reply["data"]["pay_url"])));
                self->closePayTypeView();
            } else if (state == "empty_idcard") {
                VerifyRealNameVC::presentForPayment(ToolClass::getCurrentVC());
            } else {
                ToolClass::showMessage(Fnd::Str(RechargeTexts::converted(Fnd::Str(RechargePayConfig::textOf(reply["msg"])))));
            }
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void RechargeVC::showCurrencyTypeClick()
{
    payTypeChoseState = stateCurrencies;
    m_channelSheet->setHidden(false);
    m_channelSheet->setState(payTypeChoseState);
}

void RechargeVC::payTypeBackClick()
{
    // Steps back to the channel list from whichever list is open. A closed sheet stays at
    // stateNone, so going back does not reopen it.
    if (payTypeChoseState > stateNone)
        payTypeChoseState = stateChannels;
    m_channelSheet->setState(payTypeChoseState);
}

void RechargeVC::closePayTypeView()
{
    // Resetting the state also makes selectSheetRow ignore a row tapped while the sheet is going
    // away.
    payTypeChoseState = stateNone;
    m_channelSheet->hide(true);
}

void RechargeVC::toPaydoVC(const Fnd::Str& url)
{
    auto cashier = PayDoVC::make();
    cashier->setDelegate(sharedAs<RechargeVC>());
    // An empty address switches the cashier to its local URL. The address and the delegate are set
    // before the push.
    if (!url.isEmpty()) {
        cashier->setWebURL(url);
    } else {
        cashier->setWebURL(Fnd::Str(""));
        cashier->setIsUseLocalURL(true);
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(cashier, true);
}

void RechargeVC::payCallback(const Fnd::Str& result)
{
    // Only the text "1" refreshes the balance and reloads the configuration; other results change
    // nothing.
    if (Fnd::isValidText(result) && result == "1") {
        setGold();
        payorder();
    }
}

void RechargeVC::activityTipClick()
{
    // The first entry alone decides, through its num_id: "1" shows the payment tip, "2" the
    // payment-day panel, anything else nothing. The check for an empty list must come before
    // list[0].
    const Fnd::Json& list = config.m_recommend_ex_array;
    if (!list.isArray() || list.empty())
        return;
    const std::string numId = RechargePayConfig::textOf(list[0]["num_id"]);
    if (numId == "1")
        showRecommendPaymentTipView();
    else if (numId == "2")
        showPaymentDateView();
}

void RechargeVC::showPaymentDateView()
{
    if (!m_paymentDateView) {
        auto& screen = UI::Screen::main();
        m_paymentDateView = PaymentDateView::make(Gfx::Rect { 0, 0, screen.width(), screen.height() });
        // The page owns this panel and the panel owns the callbacks, so a strong pointer in them
        // would form a cycle and neither would be freed.
        std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
        m_paymentDateView->toRecharge = [weak] {
            if (auto self = weak.lock())
                self->selectPayTypeClick(1000);
        };
        m_paymentDateView->toVipCenter = [weak] {
            if (auto self = weak.lock())
                self->toVipCenter();
        };
        view()->addSubview(m_paymentDateView);
    }
    // The panel is built once, but its lines and picture are set on every showing, so a
    // configuration loaded since the last time appears.
    m_paymentDateView->setHidden(false);
    m_paymentDateView->showLines(config.m_payment_days_info_Array);
    m_paymentDateView->setPicture(RechargePayConfig::textOf(m_purchaseServiceData_2["pic"]));
}

void RechargeVC::showRecommendPaymentTipView()
{
    if (!m_recommendPaymentTipView) {
        auto& screen = UI::Screen::main();
        m_recommendPaymentTipView = RecommendPaymentTipView::make(Gfx::Rect { 0, 0, screen.width(), screen.height() });
        view()->addSubview(m_recommendPaymentTipView);
    }
    m_recommendPaymentTipView->setHidden(false);
}

void RechargeVC::getPaymentDaysPtb()
{
    // Without a positive claimable amount in the loaded configuration, no request is sent.
    if (config.m_payment_days_ptb_mount <= 0) {
        ToolClass::showMessage(Fnd::Str(RechargeTexts::converted("没有可领取的额度!")));
        return;
    }
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    UserApi::getPaymentDaysPtb(
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (RechargePayConfig::textOf(reply["state"]) != "ok") {
                ToolClass::showMessage(Fnd::Str(RechargeTexts::converted(Fnd::Str(RechargePayConfig::textOf(reply["msg"])))));
                return;
            }
            // Reloads the configuration after a successful claim, as the claimable amount checked
            // above comes from there. A refused claim leaves the panel open.
            self->payorder();
            ToolClass::showMessage(Fnd::Str(RechargeTexts::converted("领取成功!")));
            if (self->m_paymentDateView)
                self->m_paymentDateView->setHidden(true);
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void RechargeVC::toVipCenter()
{
    // The panel lies on the page's own view, so it would still cover the page when the user
    // returns from the VIP center.
    if (m_paymentDateView)
        m_paymentDateView->setHidden(true);
    JumpToAppointVC::to_vip_center(Fnd::Str(""));
}
