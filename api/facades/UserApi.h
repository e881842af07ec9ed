#pragma once

#include "api/facades/FacadeCall.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The facade of the user's account, payments, membership, signed editions and the client's
// own configuration. One static member per server action; texts are nil when absent (that key
// alone is left out), integers are sent as decimal text. Three membership calls post a plain
// form to the platform's web host instead of the API (see the direct posts below).
class UserApi {
public:
    using Success = FacadeCall::Success;
    using Login = FacadeCall::Login;
    using Failure = FacadeCall::Failure;
    using Str = Fnd::Str;
    using Image = std::shared_ptr<const Gfx::Image>;

    UserApi() = delete;

    // --- Account.
    static void loginWithUsername(const Str& username, const Str& psd, Success, Failure);
    static void userRegister(const Str& username, const Str& psd, Success, Failure);
    // While a user is still logged in, the builder's own "uid" replaces the argument.
    static void loginByAuth(std::int32_t uid, const Str& auth, Success, Failure);
    static void mobileCodeAutoLogin(const Str& mobile, const Str& code, Success, Failure);
    // Sets a new password for a user name; the code is not sent.
    static void modifyPsdByCode(const Str& username, const Str& code, const Str& newpwd, Success, Failure);
    static void getMobCode(const Str& mobile, const Str& isCheck, Success, Failure);
    static void userRegisterByMobile(const Str& psd, const Str& mobile, const Str& code, Success, Failure);
    static void getBackPsdByMobile(const Str& mobile, const Str& code, const Str& newpwd, Success, Failure);
    static void bondMobile(const Str& code, const Str& mobile, std::int32_t type, Success, Login, Failure);
    static void getUserInfo(Success, Login, Failure);
    static void getExtendList(const Str& eId, Success, Login, Failure);
    static void verifyUserRealName(const Str& realName, const Str& sfzid, const Str& mobile, const Str& code,
        const Str& modify, const Str& pageId, Success, Login, Failure);
    // The logged-in user's password change with an SMS code.
    static void modifyPsdByCode(const Str& code, const Str& newpwd, const Str& mobile, Success, Login, Failure);
    static void changeNickname(const Str& nickname, Success, Login, Failure);
    // Uploads the picture as "upload_user_icon".
    static void changeUsericon(const Image& image, Success, Failure);
    static void userCancelAccount(const Str& pwd, Success, Login, Failure);

    // --- Recharge, pay and currency.
    static void payorder(Success, Failure);
    static void getCurrencyRate(const Str& rateId, Success, Failure);
    // appOrH5 goes twice, as "ali_pay_type" and "wx_pay_type".
    static void buyPlatGold(std::int32_t paytype, const Str& amount, const Str& currencyCode, const Str& paytypeChildId,
        const Str& appOrH5, Success, Login, Failure);
    // Bank-card quick pay; currency, sub-code and pay-client arguments are not sent.
    static void getYiLianCode(std::int32_t paytype, const Str& amount, const Str& currencyCode, const Str& paytypeChildId,
        const Str& appOrH5, const Str& accountNumber, const Str& idcard, const Str& realName, const Str& mobile, Success,
        Login, Failure);
    static void payGoldYilian(const Str& orderid, const Str& code, const Str& pwd, Success, Login, Failure);
    static void unboundBandCardYilian(const Str& bankId, Success, Login, Failure);
    static void getCheckFailPay(Success, Failure);
    static void getPaymentDaysPtb(Success, Login, Failure);
    static void getPointAndGoldDetailList(std::int32_t type, std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    // The pictures go as "upload_pic1", "upload_pic2"... in list order.
    static void paypalVerify(const Str& realname, const Str& email, const HTTP::Images& images, Success, Failure);
    static void paydo(const Str& amount, const Str& currencyCode, std::int32_t paytype, const Str& paytypeCodeId, Success, Failure);

    // --- Membership.
    static void userVipCenter(Success, Login, Failure);
    static void userVipPayOrder(const Str& vipLevel, const Str& payType, const Str& currencyCode, Success, Login, Failure);
    static void getVipPTB(const Str& typeId, Success, Login, Failure);
    static void userVipTester(Success, Login, Failure);
    static void userVipRecord(Success, Login, Failure);
    static void checkUserVipIsPayVip(Success, Login, Failure);

    // --- Direct posts to the web host ("web.host" of the configuration, "host" or
    // "host:port", over https): plain unsigned form fields, a 1-second deadline, no busy
    // indicator of their own (a reply dismisses any), no fail-over. A cleaned reply whose
    // "state" is "no_login" logs the user out locally and goes to login; a failure goes to
    // failure unchanged.
    static constexpr const char* webHostKey = "web.host";
    static constexpr const char* defaultWebHost = "www.zentho.com";
    static constexpr double webPostTimeout = 1;
    static constexpr const char* vipActivityInitPath = "/index.php/VipActivity/init";
    static constexpr const char* vipActivityPtbPath = "/index.php/VipActivity/getPtb";
    static constexpr const char* couponPurchasePath = "/index.php/Couponpurchase/payDo";

    // "uid" and "token" of the logged-in user; nothing while logged out.
    static void getVipActivityPtbValue(Success, Login, Failure);
    static void getVipActivityPtb(Success, Login, Failure);
    // "goods_id", "paytype", the user's "uid" and "token", "currency_code", "from_app" = "1".
    static void couponPurchase(const Str& goodsId, const Str& paytype, const Str& currencyCode, Success, Login, Failure);
    // "https://" + the web host + path.
    static std::string webURL(std::string_view path);

    // --- Signed editions, pop-ups and app configuration.
    static void getVersion(Success, Failure);
    static void changeNetLine(Success, Failure);
    static void getAppPopWindow(Success, Failure);
    static void getImageTip(Success, Failure);
    static void getSuspendData(Success, Failure);
    static void submitVIPAmount(Success, Failure);
    static void getVIPShow(Success, Login, Failure);
    static void getIosPersonalPopInfo(Success, Failure);
    static void getGameDownloadInfo(const Str& gameid, const Str& udid, Success, Login, Failure);
    static void getIosPurchasePage(Success, Login, Failure);
    static void userPayIosPurchase(const Str& paytype, const Str& currencyCode, Success, Login, Failure);
    // The click report "click_track" with "bp" = "num1_num2_num3"; nothing comes back.
    static void funcClickStatics(long num1, long num2, long num3);

private:
    static void postToWebHost(const std::string& url, const Fnd::HttpRequest::Fields& fields, Success, Login, Failure);
};
