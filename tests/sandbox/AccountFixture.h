#pragma once

#include "platform/foundation/Json.h"
#include "sandbox/Database.h"
#include "sandbox/Server.h"
#include "tests/sandbox/ProtocolWriter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace SandboxTesting {

using AccountFields = std::map<std::string, std::string>;

// A session as the client holds it after a login reply.
struct AccountSession {
    int uid { 0 };
    std::string token;
    std::string auth;
};

// The encoded query of a request for `action`: the common fields with `fields` over them.
std::string actionQuery(const std::string& action, const AccountFields& fields);

// A sandbox on loopback and requests to its account actions through the real protocol.
class AccountFixture : public testing::Test {
protected:
    void SetUp() override { start(); }
    // (Re)starts the server on the sandbox folder of the source tree.
    void start(Sandbox::Server::Options options = {});

    // Sends `action` with `fields`, logged out ("uid" "0", empty "token") or with `session`'s
    // fields, and returns the parsed reply (a test failure and Missing when none came).
    Fnd::Json call(const std::string& action, const AccountFields& fields, const AccountSession* session = nullptr);
    // The same with any session fields.
    Fnd::Json callWith(const std::string& action, const AccountFields& fields, const std::string& uid, const std::string& token);
    // Sends only the given fields beside the common ones: no session fields at all.
    Fnd::Json callBare(const std::string& action, const AccountFields& fields);
    // Sends `action` with `session`'s fields as the client sends an upload: a multipart body of
    // the two encrypted fields and `files`, each a part name ("upload_pic1" …) with its bytes.
    Fnd::Json upload(const std::string& action, const AccountFields& fields, const AccountSession& session,
        const std::vector<std::pair<std::string, std::string>>& files);

    // The session of a login or registration reply.
    static AccountSession sessionOf(const Fnd::Json& reply);
    // "login" that must succeed.
    AccountSession login(const std::string& name, const std::string& password);
    // "get_code" that must succeed; returns the code issued.
    std::string requestCode(const std::string& mobile, const std::string& isCheck, const AccountSession* session = nullptr);

    // The rows the server's database has inserted, changed or deleted since it was opened.
    std::int64_t changeCount();
    // The integer column "n" of the first row `query` answers from the server's database.
    std::int64_t numberOf(const std::string& query, const std::vector<Sandbox::Database::Value>& values = {});

    Sandbox::Server server;
    Sandbox::Server::Ports ports;
    ProtocolWriter writer;
};

// Expects {"state":state,"msg":msg}.
#define EXPECT_ACCOUNT_REPLY(reply, stateText, msgText)                                                                   \
    do {                                                                                                                   \
        const Fnd::Json& accountReply_ = (reply);                                                                          \
        EXPECT_EQ(accountReply_["state"].text(), stateText) << accountReply_.dump();                                       \
        EXPECT_EQ(accountReply_["msg"].text(), msgText) << accountReply_.dump();                                           \
    } while (false)

}
