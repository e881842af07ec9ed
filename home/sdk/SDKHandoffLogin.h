#pragma once

#include "kernel/Forward.h"
#include "platform/foundation/Json.h"

#include <functional>
#include <memory>

// Logs the client in with the account that a game's in-game SDK handed over ("username",
// "token", "uid"), for the home tab's silent login and the account-switch dialog. The
// account becomes the current user only after "get_userinfo" sent with its own token answers
// "ok"; on any other answer or a transport failure the current user (or nobody) stays as it
// was. The account is neither written to the local database nor announced with "login".
class SDKHandoffLogin {
public:
    SDKHandoffLogin() = delete;

    // The hand-off's account as a user: token, user name and uid (number or decimal text).
    static std::shared_ptr<UserModel> userOf(const Fnd::Json& handoff);

    // On "ok" the account takes "tgid", "mobile", "pingtaibi", "idcard" and "real_name" from
    // the reply's data, becomes the current user, "invite_type" becomes the invitation mode,
    // and `accepted` runs; otherwise `refused` runs (when given).
    static void verify(const Fnd::Json& handoff, std::function<void()> accepted, std::function<void()> refused = {});

    // verify, then opens the hand-off's "action" with its "params" through SDKJumpToApp.
    // A refused account opens nothing.
    static void loginAndJump(const Fnd::Json& handoff);
};
