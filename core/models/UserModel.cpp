/*
 * Binds user keys to UserModel members through a static table, and separately refreshes part of an
 * existing user from a user-info reply.
 */
#include "core/models/UserModel.h"

#include "platform/foundation/Format.h"

std::span<const ModelProperty<UserModel>> UserModel::properties()
{
    static const ModelProperty<UserModel> table[] = {
        { "pingtaibi", &UserModel::pingtaibi },
        { "token", &UserModel::token },
        { "username", &UserModel::username },
        { "mobile", &UserModel::mobile },
        { "auth", &UserModel::auth },
        { "idcard", &UserModel::idcard },
        { "real_name", &UserModel::real_name },
        { "autologin", &UserModel::autologin },
        { "tgid", &UserModel::tgid },
        { "uid", &UserModel::uid },
        { "integral", &UserModel::integral },
        { "is_special", &UserModel::is_special },
        { "act_num", &UserModel::act_num },
        { "user_level", &UserModel::user_level },
        { "user_nickname", &UserModel::user_nickname },
        { "user_icon", &UserModel::user_icon },
        { "chongzhi", &UserModel::chongzhi },
        { "vip_show_2", &UserModel::vip_show_2 },
        { "vip_level", &UserModel::vip_level },
    };
    return table;
}

// Assigns the eleven members below on each call without first testing whether their keys are
// present. The rest, such as token, username and uid, keep the values they had.
void UserModel::takeUserInfo(const Fnd::Json& data)
{
    // tgid and pingtaibi go through %@ formatting instead of str(), so the member receives the
    // value's formatted text and not only a JSON string.
    tgid = Fnd::Str(Fnd::format("%@", data["tgid"]));
    mobile = data["mobile"].str();
    pingtaibi = Fnd::Str(Fnd::format("%@", data["pingtaibi"]));
    idcard = data["idcard"].str();
    real_name = data["real_name"].str();
    user_nickname = data["user_nickname"].str();
    user_icon = data["user_icon"].str();
    act_num = data["act_num"].intValue();
    user_level = data["user_level"].intValue();
    integral = data["integral"].intValue();
    vip_show_2 = data["vip_show_2"].intValue();
}
