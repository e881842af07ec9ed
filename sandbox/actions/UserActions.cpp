/*
 * Changes the session user's nickname or avatar, and registers the slow-response actions along
 * with its own. Both handlers refuse a request without a live session, then check the input fully
 * before anything is stored. The avatar's checks and storage rules are those of UserIcons.
 */
#include "sandbox/actions/Actions.h"

#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/SlowResponseActions.h"
#include "sandbox/actions/UserIcons.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

namespace {

constexpr std::size_t nicknameLimit = 20;
constexpr const char* iconPart = "upload_user_icon";

// "user_nick_apply": the session user's nickname, as sent.
Reply userNickApply(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string nickname = context.request.value("nickname");
    if (nickname.empty())
        return Reply::error("昵称不能为空");
    // UserText does the measuring and words the refusal, so both calls must be given the same
    // limit.
    if (!UserText::fits(nickname, nicknameLimit))
        return UserText::tooLong(nicknameLimit);
    context.database.run("UPDATE users SET nickname = ? WHERE uid = ?", { nickname, uid });
    return Reply::ok({}, "修改成功");
}

// "user_icon_apply": the picture of the part "upload_user_icon" becomes the session user's
// avatar; the reply names its address.
Reply userIconApply(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const UploadedFile* picture = nullptr;
    // The loop runs to the end, so if several parts carry this name the last one is used.
    for (const auto& file : context.files)
        if (file.name == iconPart)
            picture = &file;
    if (!picture || picture->bytes.empty())
        return Reply::error("请选择头像图片");
    if (picture->bytes.size() > UserIcons::maxBytes)
        return Reply::error("头像图片过大");
    // The type comes from the picture's own first bytes, so a file name or a type claimed by the
    // client has no influence.
    auto type = UserIcons::pictureType(picture->bytes);
    if (!type)
        return Reply::error("头像图片格式错误");
    // The address contains the TLS port of this running host, which is why the port is passed
    // along.
    const std::string address = UserIcons::store(context.database, uid, picture->bytes, *type, context.tlsPort);
    nlohmann::ordered_json data;
    data["user_icon"] = address;
    return Reply::ok(data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "修改成功");
}

}

// The session user's nickname and avatar, and the slow-response report.
void registerUserActions(HandlerTable& table)
{
    // Account.
    table.add("user_nick_apply", userNickApply);
    table.add("user_icon_apply", userIconApply);
    // The slow-response report.
    registerSlowResponseActions(table);
}

}
