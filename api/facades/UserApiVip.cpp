/*
 * Sends the membership requests by two routes. Most methods build a FacadeCall with the user's
 * fields and post it with a login block. The two activity calls and the coupon purchase instead
 * collect form fields themselves, get uid and token from userApiAddWebUserFields and go through
 * postToWebHost.
 */
#include "api/facades/UserApi.h"

#include "api/request/ApiFunc.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"

#include <string>
#include <utility>

namespace {

// "uid" and "token" of the logged-in user (the token "" when the record has none); nothing
// while logged out.
void userApiAddWebUserFields(Fnd::HttpRequest::Fields& fields)
{
    // The user record is looked up at each call, so a change of user takes effect with the next
    // request. Without a user the fields stay as they were, and the callers still send the
    // request.
    auto user = TempData::getuserdata();
    if (!user)
        return;
    fields.emplace_back("uid", std::to_string(user->uid));
    fields.emplace_back("token", user->token.utf8());
}

}

void UserApi::userVipCenter(Success success, Login login, Failure failure)
{
    FacadeCall("user_vip_center_v2").withUser().shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::userVipPayOrder(const Str& vipLevel, const Str& payType, const Str& currencyCode, Success success, Login login,
    Failure failure)
{
    FacadeCall("user_vip_pay_order_v2")
        .key("vip_level", vipLevel)
        .key("paytype", payType)
        .key("currency_code", currencyCode)
        .withUser()
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getVipPTB(const Str& typeId, Success success, Login login, Failure failure)
{
    // The argument goes out as "typeid", in one lowercase word.
    FacadeCall("get_vip_ptb").key("typeid", typeId).withUser().shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::userVipTester(Success success, Login login, Failure failure)
{
    FacadeCall("user_vip_tester").withUser().shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::userVipRecord(Success success, Login login, Failure failure)
{
    FacadeCall("user_vip_record").withUser().shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::checkUserVipIsPayVip(Success success, Login login, Failure failure)
{
    // The only FacadeCall in this file that sets the Cleaned wrapper; the other membership replies
    // take the builder's default.
    FacadeCall("uservip_check_vip_pay")
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getVipActivityPtbValue(Success success, Login login, Failure failure)
{
    // Apart from the user's two fields this form is empty, so while logged out it is posted with
    // no fields at all.
    Fnd::HttpRequest::Fields fields;
    userApiAddWebUserFields(fields);
    postToWebHost(webURL(vipActivityInitPath), fields, std::move(success), std::move(login), std::move(failure));
}

void UserApi::getVipActivityPtb(Success success, Login login, Failure failure)
{
    Fnd::HttpRequest::Fields fields;
    userApiAddWebUserFields(fields);
    postToWebHost(webURL(vipActivityPtbPath), fields, std::move(success), std::move(login), std::move(failure));
}

void UserApi::couponPurchase(const Str& goodsId, const Str& paytype, const Str& currencyCode, Success success, Login login,
    Failure failure)
{
    Fnd::HttpRequest::Fields fields;
    // These fields do not pass through FacadeCall::key, so leaving out nil texts has to be done by
    // hand. For example, with paytype nil and nobody logged in, the form holds goods_id,
    // currency_code and from_app.
    if (!goodsId.isNil())
        fields.emplace_back("goods_id", goodsId.utf8());
    if (!paytype.isNil())
        fields.emplace_back("paytype", paytype.utf8());
    userApiAddWebUserFields(fields);
    if (!currencyCode.isNil())
        fields.emplace_back("currency_code", currencyCode.utf8());
    fields.emplace_back("from_app", "1");
    // Only this address goes through ApiFunc::urlManage; the two activity calls use the webURL
    // result directly. The managed address is the one that is both posted to and logged.
    postToWebHost(ApiFunc::urlManage(webURL(couponPurchasePath)), fields, std::move(success), std::move(login), std::move(failure));
}
