/*
 * Holds the user's account, identity and level data as plain public members, filled from a reply
 * through the property table. Texts are nil and numbers 0 until filled, so a 0 does not tell
 * whether the reply held a zero or lacked the key.
 */
#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// The logged-in user, as the login, auto-login and user-info replies give it.
class UserModel : public BaseModel {
public:
    static std::shared_ptr<UserModel> modelWithDict(const Fnd::Json& dict) { return makeModel<UserModel>(dict); }
    static std::span<const ModelProperty<UserModel>> properties();

    Fnd::Str pingtaibi;
    Fnd::Str token;
    Fnd::Str username;
    Fnd::Str mobile;
    Fnd::Str auth;
    Fnd::Str idcard;
    Fnd::Str real_name;
    std::int32_t autologin { 0 };
    Fnd::Str tgid;
    std::int32_t uid { 0 };
    std::int32_t integral { 0 };
    std::int32_t is_special { 0 };
    std::int32_t act_num { 0 };
    std::int32_t user_level { 0 };
    Fnd::Str user_nickname;
    Fnd::Str user_icon;
    Fnd::Str chongzhi;
    std::int32_t vip_show_2 { 0 };
    std::int32_t vip_level { 0 };
};
