/*
 * Translates the recharge page's own channel numbers into pay channel codes and prepares an amount
 * sheet with them. openAmountSheet creates the sheet, has handTo fill in the lists and payChannel
 * find the code, and returns it without a delegate or parent view, which the caller has to supply.
 */
#include "recharge/RechargeVCNewChannel.h"

#include "screenparts/payment/PayChannelCode.h"
#include "recharge/RechargeChoseAmountView.h"
#include "platform/ui/Screen.h"

#include <array>
#include <cstdlib>
#include <utility>

std::int32_t RechargeVCNewChannel::payChannel(std::int32_t pageType, const std::string& subCode)
{
    // Tested before the page type, so the sub-code wins: page type 2 with "42" gives GASH, with
    // "1" it gives MyCard.
    static constexpr std::array gashSubCodes { "42", "43", "44", "58", "59" };
    for (const char* code : gashSubCodes)
        if (subCode == code)
            return std::atoi(PayChannelCode::gash);
    // Page types 2 to 5 share one code, so the result cannot be turned back into a page type. Type
    // 8 has no row and yields 0.
    static constexpr std::array<std::pair<std::int32_t, const char*>, 8> byType { {
        { 1, PayChannelCode::payPal },
        { 2, PayChannelCode::myCard },
        { 3, PayChannelCode::myCard },
        { 4, PayChannelCode::myCard },
        { 5, PayChannelCode::myCard },
        { 6, PayChannelCode::gash },
        { 7, PayChannelCode::weChat },
        { 9, PayChannelCode::razerGold },
    } };
    for (const auto& [type, code] : byType)
        if (type == pageType)
            return std::atoi(code);
    return 0;
}

void RechargeVCNewChannel::handTo(const Lists& lists, RechargeChoseAmountView& sheet, bool withCurrencies)
{
    sheet.setTwdData(lists.twdData);
    sheet.setUsdData(lists.usdData);
    sheet.setCnyData(lists.cnyData);
    // Without the currency lists, the sheet keeps whatever it was created with for those nine.
    if (!withCurrencies)
        return;
    sheet.setCredit_arr(lists.credit_arr);
    sheet.setHkd_arr(lists.hkd_arr);
    sheet.setIdr_arr(lists.idr_arr);
    sheet.setMyr_arr(lists.myr_arr);
    sheet.setSgd_arr(lists.sgd_arr);
    sheet.setThb_arr(lists.thb_arr);
    sheet.setTwd_arr(lists.twd_arr);
    sheet.setUsd_arr(lists.usd_arr);
    sheet.setVnd_arr(lists.vnd_arr);
}

std::shared_ptr<RechargeChoseAmountView> RechargeVCNewChannel::openAmountSheet(const Lists& lists, std::int32_t pageType,
    const std::string& subCode, std::int32_t molpayType, std::int32_t p99pay_show, bool isQuickPay, bool isUsdRecharge, bool withCurrencies)
{
    auto& screen = UI::Screen::main();
    auto sheet = RechargeChoseAmountView::make(Gfx::Rect { 0, 0, screen.width(), screen.height() });
    handTo(lists, *sheet, withCurrencies);
    const std::int32_t channel = payChannel(pageType, subCode);
    sheet->setIsUsdRecharge(isUsdRecharge);
    sheet->setP99pay_show(p99pay_show);
    sheet->setPaytype_code_id(Fnd::Str(subCode));
    sheet->setMolpayType(molpayType);
    sheet->setIsQuickPay(isQuickPay);
    sheet->setPayType(channel);
    // Comes last, after lists, flags and pay type are in place, and takes the same code as
    // setPayType.
    sheet->updateData(channel);
    return sheet;
}
