/*
 * Sends the account actions: login, registration, verification codes, passwords, profile and
 * account closing. Each method is one FacadeCall chain that names the action, adds the keys, sets
 * the options and ends with the call that sends. The chains ending in post serve users who
 * identify themselves by name, mobile or auth text; those ending in postWithLogin add the user
 * fields first and take a login block. No state is held here, so every option must be set before
 * the final call.
 */
#include "api/facades/UserApi.h"

#include <utility>

void UserApi::loginWithUsername(const Str& username, const Str& psd, Success success, Failure failure)
{
    FacadeCall("login").key("username", username).key("password", psd).shown().post(std::move(success), std::move(failure));
}

void UserApi::userRegister(const Str& username, const Str& psd, Success success, Failure failure)
{
    FacadeCall("account_register").key("username", username).key("password", psd).shown().post(std::move(success), std::move(failure));
}

void UserApi::loginByAuth(std::int32_t uid, const Str& auth, Success success, Failure failure)
{
    FacadeCall("auto_login").key("uid", uid).key("auth", auth).shown().post(std::move(success), std::move(failure));
}

void UserApi::mobileCodeAutoLogin(const Str& mobile, const Str& code, Success success, Failure failure)
{
    // The parameters come as mobile, then code, but bondMobile takes code first. Both are texts,
    // so a mix-up compiles and sends each value under the wrong key.
    FacadeCall("mobile_code_auto_login").key("code", code).key("mobile", mobile).shown().post(std::move(success), std::move(failure));
}

void UserApi::modifyPsdByCode(const Str& username, const Str&, const Str& newpwd, Success success, Failure failure)
{
    // The number of blocks picks the overload: two blocks lead here, three to the version for the
    // logged-in user. Here the first text is a user name and the new password goes under "newpwd";
    // the other "get_pwd" requests in this file use "password".
    FacadeCall("get_pwd").key("username", username).key("newpwd", newpwd).shown().post(std::move(success), std::move(failure));
}

void UserApi::getMobCode(const Str& mobile, const Str& isCheck, Success success, Failure failure)
{
    FacadeCall("get_code").key("mobile", mobile).key("is_check", isCheck).shown().post(std::move(success), std::move(failure));
}

void UserApi::userRegisterByMobile(const Str& psd, const Str& mobile, const Str& code, Success success, Failure failure)
{
    // The parameter order (psd, mobile, code) differs from the key order; only the pairing of key
    // and value matters.
    FacadeCall("mobile_register")
        .key("code", code)
        .key("password", psd)
        .key("mobile", mobile)
        .shown()
        .post(std::move(success), std::move(failure));
}

void UserApi::getBackPsdByMobile(const Str& mobile, const Str& code, const Str& newpwd, Success success, Failure failure)
{
    // Shares the action "get_pwd" with both modifyPsdByCode overloads; what differs is the set of
    // keys. This one sends code, mobile and password without adding the user fields.
    FacadeCall("get_pwd")
        .key("code", code)
        .key("mobile", mobile)
        .key("password", newpwd)
        .shown()
        .post(std::move(success), std::move(failure));
}

void UserApi::bondMobile(const Str& code, const Str& mobile, std::int32_t type, Success success, Login login, Failure failure)
{
    FacadeCall("bound_mobile")
        .key("code", code)
        .key("mobile", mobile)
        .key("type", type)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getUserInfo(Success success, Login login, Failure failure)
{
    FacadeCall("get_userinfo")
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getExtendList(const Str& eId, Success success, Login login, Failure failure)
{
    FacadeCall("get_extend_list")
        .key("e_id", eId)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::verifyUserRealName(const Str& realName, const Str& sfzid, const Str& mobile, const Str& code, const Str& modify,
    const Str& pageId, Success success, Login login, Failure failure)
{
    // sfzid is sent as "idcard". Any nil text drops just its own key: with mobile and code nil,
    // the request still holds real_name, idcard, modify and page_id beside the user fields.
    FacadeCall("cert_add")
        .key("real_name", realName)
        .key("idcard", sfzid)
        .key("mobile", mobile)
        .key("code", code)
        .key("modify", modify)
        .key("page_id", pageId)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::modifyPsdByCode(const Str& code, const Str& newpwd, const Str& mobile, Success success, Login login, Failure failure)
{
    // Carries the same three keys as getBackPsdByMobile, plus the user fields and a login block.
    // The parameter order is code, newpwd, mobile here but mobile, code, newpwd there.
    FacadeCall("get_pwd")
        .key("code", code)
        .key("password", newpwd)
        .key("mobile", mobile)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::changeNickname(const Str& nickname, Success success, Login login, Failure failure)
{
    FacadeCall("user_nick_apply")
        .key("nickname", nickname)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::changeUsericon(const Image& image, Success success, Failure failure)
{
    // postIcon ends the chain in place of post and takes the picture itself. Neither an indicator
    // mode nor a wrapper is chosen here, so the builder's defaults apply.
    FacadeCall("user_icon_apply").withUser().postIcon(image, std::move(success), std::move(failure));
}

void UserApi::userCancelAccount(const Str& pwd, Success success, Login login, Failure failure)
{
    // The password key is "pwd" here, not "password". No wrapper is chosen, unlike the other calls
    // with a login block in this file.
    FacadeCall("user_shield")
        .key("pwd", pwd)
        .withUser()
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}
