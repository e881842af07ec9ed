/*
 * Sends the recharge and payment requests, all with the user's fields. Each method maps its
 * arguments to the server's keys in one FacadeCall chain and sends it at the end of that chain.
 * Amounts are texts and are passed on as given, so no rounding or range check happens here;
 * callers must supply them in final form. Most replies pass the Cleaned wrapper.
 */
#include "api/facades/UserApi.h"

#include <utility>

void UserApi::payorder(Success success, Failure failure)
{
    // Requests "pay_gold_page" and takes no amount, so despite the method's name nothing is
    // ordered with it.
    FacadeCall("pay_gold_page").withUser().silent().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::getCurrencyRate(const Str& rateId, Success success, Failure failure)
{
    FacadeCall("get_currency_rate")
        .key("rate_id", rateId)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}

void UserApi::buyPlatGold(std::int32_t paytype, const Str& amount, const Str& currencyCode, const Str& paytypeChildId,
    const Str& appOrH5, Success success, Login login, Failure failure)
{
    // paytypeChildId travels as "paytype_code_id", the same key paydo uses. The one appOrH5 value
    // fills both pay-type keys, so a caller cannot set them apart.
    FacadeCall("pay_gold")
        .key("amount", amount)
        .key("paytype", paytype)
        .key("ali_pay_type", appOrH5)
        .key("wx_pay_type", appOrH5)
        .key("currency_code", currencyCode)
        .key("paytype_code_id", paytypeChildId)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getYiLianCode(std::int32_t paytype, const Str& amount, const Str&, const Str&, const Str&, const Str& accountNumber,
    const Str& idcard, const Str& realName, const Str& mobile, Success success, Login login, Failure failure)
{
    // Uses the same action as buyPlatGold; the card holder's keys are what sets this request
    // apart. The three unnamed parameters still take up places in the argument list, so
    // accountNumber is the sixth argument, not the third.
    FacadeCall("pay_gold")
        .key("amount", amount)
        .key("paytype", paytype)
        .key("account_number", accountNumber)
        .key("idcard", idcard)
        .key("real_name", realName)
        .key("mobile", mobile)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::payGoldYilian(const Str& orderid, const Str& code, const Str& pwd, Success success, Login login, Failure failure)
{
    // Takes the orderid of an existing order along with the code and pwd; amount and payment type
    // are not repeated here.
    FacadeCall("pay_gold_yilian")
        .key("orderid", orderid)
        .key("code", code)
        .key("pwd", pwd)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::unboundBandCardYilian(const Str& bankId, Success success, Login login, Failure failure)
{
    FacadeCall("unbound_bandcard")
        .key("bank_id", bankId)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getCheckFailPay(Success success, Failure failure)
{
    FacadeCall("check_fail_pay").withUser().silent().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::getPaymentDaysPtb(Success success, Login login, Failure failure)
{
    // Has no wrapper, unlike the other login-block calls in this file, so its reply is handled
    // differently on the way to the blocks.
    FacadeCall("get_payment_days_ptb").withUser().shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getPointAndGoldDetailList(std::int32_t type, std::int32_t page, std::int32_t pagecount, Success success, Login login,
    Failure failure)
{
    // Three integers in a row, so the order type, page, pagecount needs care: type 1, page 2 and
    // pagecount 20 go out as "1", "2" and "20". Nothing here checks them or fixes the number of
    // the first page.
    FacadeCall("gold_record")
        .key("type", type)
        .key("page", page)
        .key("pagecount", pagecount)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::paypalVerify(const Str& realname, const Str& email, const HTTP::Images& images, Success success, Failure failure)
{
    // The pictures get their field names from their place in the list, so reordering the list
    // changes which picture is "upload_pic1". No wrapper is set and there is no login block.
    FacadeCall("paypal_verify")
        .key("realname", realname)
        .key("email", email)
        .withUser()
        .postImage(images, std::move(success), std::move(failure));
}

void UserApi::paydo(const Str& amount, const Str& currencyCode, std::int32_t paytype, const Str& paytypeCodeId, Success success,
    Failure failure)
{
    // Close to buyPlatGold, but without the two pay-type keys and without a login block. The
    // parameters are ordered differently too: paytype comes third here and first there.
    FacadeCall("paydo")
        .key("amount", amount)
        .key("currency_code", currencyCode)
        .key("paytype", paytype)
        .key("paytype_code_id", paytypeCodeId)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}
