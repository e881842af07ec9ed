/*
 * Lists the reply keys that fill the user record, each equal to its member's name.
 */
#include "kernel/models/UserModel.h"

#include "platform/foundation/Format.h"

std::span<const ModelProperty<UserModel>> UserModel::properties()
{
    // The names must match the server's spelling exactly, as in "vip_show_2", because no row gives
    // a separate key. Renaming a member is harmless only if the quoted name stays, or the old key
    // is added as a third entry.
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
