#pragma once

#include "sandbox/Forward.h"
#include "sandbox/Handler.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

// The login sessions of the sandbox's accounts (table sessions). A session is a token, sent with
// every request that acts for the user, and a re-login credential ("auth"); both are stored only
// as digests. A session lives until its account is cancelled.
class Sessions {
public:
    Sessions() = delete;

    struct Issued {
        std::string token;
        std::string auth;
    };
    // What a request's session fields ("uid", "token") say.
    enum class State {
        None, // logged out: no uid (or uid "0") and no token
        Live, // the token is a live session of that uid
        Stale, // any other token or uid, a uid without a token included
    };

    // A new session of `uid`, made at `now` (seconds since 1970).
    static Issued open(Database&, std::int64_t uid, std::int64_t now);
    // Makes `token` (with `auth`) a live session of `uid` made at `now`; false when the token is
    // already in use.
    static bool add(Database&, std::int64_t uid, const std::string& token, const std::string& auth, std::int64_t now);
    // The uid whose session holds this re-login credential.
    static std::optional<std::int64_t> uidOfAuth(Database&, const std::string& auth);
    static void endAll(Database&, std::int64_t uid);
    static int count(Database&, std::int64_t uid);

    // The state of a request's session; `uid` receives the live session's uid.
    static State of(Database&, const DecodedRequest&, std::int64_t* uid = nullptr);
    // The uid of the request's live session; 0 without one. The only source of a handler's user.
    static std::int64_t liveUid(HandlerContext&);
    // {"state":"no_login","msg":...}.
    static Reply noLogin();
    // A handler that answers no_login when the request's session is stale, else runs `handler`.
    static Handler requireLive(Handler handler);
};

}
