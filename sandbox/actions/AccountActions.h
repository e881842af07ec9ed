#pragma once

#include "sandbox/Database.h"
#include "sandbox/Forward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

// The account actions (registration, logins, codes, password, mobile binding, real name,
// cancellation, user record) over the tables of data/10-accounts.sql, and the helpers that let
// tests read and prepare that state. The helpers run on the server thread through
// Server::withDatabase, so they need a running server.
class AccountActions {
public:
    AccountActions() = delete;

    // Adds the handlers of the account actions but "auto_login", which registerAccountActions
    // adds as one that checks its own session.
    static void add(HandlerTable&);

    // The login's password check of a user row (users.*): nothing when `password` is the
    // account's, else the refusal. Wrong passwords in a row lock the account's password checks
    // for a while, the login's included.
    static std::optional<std::string> checkPassword(
        Database&, const Database::Row& user, const std::string& password, std::int64_t now);

    // What a test may want to know of an account.
    struct Account {
        int uid { 0 };
        std::string username;
        std::string mobile;
        std::string realName;
        std::string idcard;
        bool cancelled { false };
        bool hasPassword { false };
    };

    // The newest code issued by "get_code" for `mobile` (what the SMS would have said).
    static std::optional<std::string> lastCode(Server&, const std::string& mobile);
    // The uid of a user name, cancelled accounts included.
    static std::optional<int> uidOf(Server&, const std::string& username);
    static std::optional<Account> account(Server&, int uid);
    static bool isCancelled(Server&, int uid);
    // How many live sessions `uid` has.
    static int sessionCount(Server&, int uid);
    // Makes `token` a live session of `uid` (no account needed), so that a test can log a user
    // in on the client side without the login flow; returns the re-login credential ("auth").
    static std::string addSession(Server&, int uid, const std::string& token);
};

}
