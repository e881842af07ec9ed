/*
 * Turns a hand-off into a separate user object, sends a profile request in that user's name and,
 * on "ok", completes the object from the reply and publishes it through TempData. userOf builds
 * the object, verify runs the request and its two outcomes, and loginAndJump adds a page jump as
 * the accepted callback. The answer arrives in callbacks, so whatever they need is captured by
 * value.
 */
#include "home/sdk/SDKHandoffLogin.h"

#include "api/facades/FacadeCall.h"
#include "api/request/ApiCommonFields.h"
#include "api/request/ApiFunc.h"
#include "api/request/ApiValue.h"
#include "api/transport/HTTP.h"
#include "kernel/models/UserModel.h"
#include "home/sdk/SDKJumpToApp.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"

namespace {

// A reply value as the user's text: a text as it is, a number in decimal, null "", missing nil.
Fnd::Str sdkHandoffText(const Fnd::Json& value)
{
    // A missing key returns a default Str before any conversion, which keeps it apart from null,
    // whose text is empty.
    if (value.isMissing())
        return {};
    if (value.isText())
        return value.text();
    return ToolClass::dataChangeString(value);
}

}

std::shared_ptr<UserModel> SDKHandoffLogin::userOf(const Fnd::Json& handoff)
{
    auto user = UserModel::modelWithDict(Fnd::Json::object());
    user->token = sdkHandoffText(handoff["token"]);
    user->username = sdkHandoffText(handoff["username"]);
    user->uid = handoff["uid"].intValue();
    return user;
}

void SDKHandoffLogin::verify(const Fnd::Json& handoff, std::function<void()> accepted, std::function<void()> refused)
{
    auto user = userOf(handoff);
    // The request carries the hand-off's own session; the current user is not touched.
    ApiCommonFields fields = ApiFunc::commonFields();
    // Only the user part of this copy is replaced; the other common fields stay as ApiFunc fills
    // them.
    fields.user = ApiUserFields { user->uid, user->token, 0 };
    ApiParams params;
    params.insert_or_assign("api", ApiValue("get_userinfo"));
    std::string text = ApiFunc::jiami(ApiFunc::dicTurnToAryWithUser(params, fields, ApiFunc::salt(), ApiFunc::sessionKey()));

    // The captured shared pointer keeps the half-filled user alive until the reply.
    HTTP::post(
        FacadeCall::bodyOf(text), FacadeCall::silentStatus,
        [user, accepted, refused](const Fnd::Json& reply) {
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                Fnd::log("SDKHandoffLogin: the handed-over session was refused; the login is unchanged");
                if (refused)
                    refused();
                return;
            }
            const Fnd::Json& data = reply["data"];
            user->tgid = Fnd::format("%@", data["tgid"]);
            user->mobile = sdkHandoffText(data["mobile"]);
            user->pingtaibi = Fnd::format("%@", data["pingtaibi"]);
            user->idcard = sdkHandoffText(data["idcard"]);
            user->real_name = sdkHandoffText(data["real_name"]);
            // The user is complete before it is published, and accepted runs last: the jump to the
            // coin recharge asks TempData::getuserdata and must find the new account.
            TempData::setuserdata(user);
            TempData::setInvitationData(data["invite_type"].intValue());
            if (accepted)
                accepted();
        },
        [refused](const HTTPError&) {
            Fnd::log("SDKHandoffLogin: the handed-over session could not be checked; the login is unchanged");
            if (refused)
                refused();
        });
}

void SDKHandoffLogin::loginAndJump(const Fnd::Json& handoff)
{
    // Action and params are copied out, because the caller's hand-off may be gone when the reply
    // arrives.
    Fnd::Str action = sdkHandoffText(handoff["action"]);
    Fnd::Json params = handoff["params"];
    verify(handoff, [action, params] { SDKJumpToApp::jumpToAppointVC(action, params); });
}
