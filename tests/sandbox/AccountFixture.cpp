/*
 * Plays the client's side of the account protocol: it builds an action's query, has the writer
 * wrap it, posts it to the sandbox server's API and parses the JSON reply. start has to run first,
 * as it fills in the ports and the key and salt the writer works with. call and callWith add
 * session fields, callBare sends the fields as given and upload builds a multipart body. login and
 * requestCode build on call and return what later requests need.
 */
#include "tests/sandbox/AccountFixture.h"

#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/support/TestEnvironment.h"

namespace SandboxTesting {

namespace {

// The checks are EXPECTs, so a failed transfer is recorded against the test and the function still
// returns what it could parse. The body is JSON although its content type says text/html.
Fnd::Json accountFixtureReply(const std::string& action, const HttpResult& result)
{
    EXPECT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.status, 200) << result.body;
    EXPECT_EQ(result.contentType, "text/html; charset=utf-8");
    std::string error;
    auto reply = Fnd::Json::parse(result.body, &error);
    EXPECT_TRUE(reply.isObject()) << action << ": " << result.body;
    return reply;
}

Fnd::Json accountFixtureSend(Sandbox::Server& server, const ProtocolWriter& writer, std::uint16_t port, const std::string& action,
    const AccountFields& fields)
{
    return accountFixtureReply(action,
        httpPost({ port, Sandbox::Hosts::api, true }, std::string(Sandbox::Hosts::apiPath) + "?api_version=40",
            "application/x-www-form-urlencoded; charset=utf-8", writer.form(actionQuery(action, fields)), server.caFile()));
}

}

// A caller's field replaces the common one of the same name, and new ones are sorted in: uid lands
// between tgid and version. Values are encoded but keys are not, so a key must not need it.
std::string actionQuery(const std::string& action, const AccountFields& fields)
{
    // The common fields of a request; std::map keeps the keys in the client's order (none of
    // them holds a digit, so the numeric-aware order is the plain one).
    AccountFields all { { "api", action }, { "api_version", "40" }, { "app_type", "200" }, { "appid", "1" }, { "client_id", "0" },
        { "client_type", "2" }, { "client_version", "12.0" }, { "domain", "b1" }, { "is_cn_ip", "1" }, { "is_vip", "0" },
        { "openudid", "" }, { "tgid", "1001" }, { "version", "1" } };
    for (auto& [key, value] : fields)
        all[key] = value;
    std::string query;
    for (auto& [key, value] : all)
        query += (query.empty() ? "" : "&") + key + "=" + ProtocolWriter::encode(value);
    return query;
}

void AccountFixture::start(Sandbox::Server::Options options)
{
    // Ends the server of an earlier start, so that a test can start again with other options.
    server.stop();
    if (options.folder.empty())
        options.folder = TestSupport::sourceDir() / "sandbox";
    ports = server.start(options);
    // Key and salt are read after the start, from the server the requests will go to.
    writer.publicKeyBase64 = server.publicKeyBase64();
    writer.salt = server.salt();
}

// Logged out is sent as uid "0" with an empty token, not by leaving the fields out.
Fnd::Json AccountFixture::call(const std::string& action, const AccountFields& fields, const AccountSession* session)
{
    if (session)
        return callWith(action, fields, std::to_string(session->uid), session->token);
    return callWith(action, fields, "0", "");
}

Fnd::Json AccountFixture::callWith(const std::string& action, const AccountFields& fields, const std::string& uid, const std::string& token)
{
    // Works on a copy and sets the session fields last, so they win over fields of the same name.
    auto all = fields;
    all["uid"] = uid;
    all["token"] = token;
    all["is_special"] = "0";
    return accountFixtureSend(server, writer, ports.tls, action, all);
}

Fnd::Json AccountFixture::callBare(const std::string& action, const AccountFields& fields)
{
    return accountFixtureSend(server, writer, ports.tls, action, fields);
}

Fnd::Json AccountFixture::upload(const std::string& action, const AccountFields& fields, const AccountSession& session,
    const std::vector<std::pair<std::string, std::string>>& files)
{
    auto all = fields;
    all["uid"] = std::to_string(session.uid);
    all["token"] = session.token;
    all["is_special"] = "0";
    const std::string boundary = "AccountFixtureBoundary7f3a";
    // One part of the body: delimiter, disposition, an empty line, the bytes as they are, and a
    // line break. The boundary must not occur in the bytes.
    auto part = [&](const std::string& disposition, const std::string& bytes) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + bytes + "\r\n";
    };
    std::string body = part("name=\"data\"", writer.data(writer.sign(actionQuery(action, all))))
        + part("name=\"aeskey_token\"", writer.token());
    for (const auto& [name, bytes] : files)
        body += part("name=\"" + name + "\"; filename=\"" + name + ".jpg\"", bytes);
    // The two dashes after the boundary mark the end of the body.
    body += "--" + boundary + "--\r\n";
    return accountFixtureReply(action,
        httpPost({ ports.tls, Sandbox::Hosts::api, true }, std::string(Sandbox::Hosts::apiPath) + "?api_version=40",
            "multipart/form-data; boundary=" + boundary, body, server.caFile()));
}

std::int64_t AccountFixture::changeCount()
{
    std::int64_t count = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        // total_changes() counts the rows changed on this connection since it opened, so two calls
        // around an action show whether it wrote anything.
        count = std::get<std::int64_t>(database.query("SELECT total_changes() AS n").front().at("n"));
    });
    return count;
}

// The query has to name its result n and yield a row, since at(0) throws on an empty result.
std::int64_t AccountFixture::numberOf(const std::string& query, const std::vector<Sandbox::Database::Value>& values)
{
    std::int64_t value = 0;
    server.withDatabase([&](Sandbox::Database& database) { value = Sandbox::Database::integer(database.query(query, values).at(0), "n"); });
    return value;
}

AccountSession AccountFixture::sessionOf(const Fnd::Json& reply)
{
    const auto& data = reply["data"];
    return { data["uid"].intValue(), data["token"].text(), data["auth"].text() };
}

// A refused login is recorded as a failure, but a session is still returned from whatever the
// reply holds.
AccountSession AccountFixture::login(const std::string& name, const std::string& password)
{
    auto reply = call("login", { { "username", name }, { "password", password } });
    EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
    return sessionOf(reply);
}

std::string AccountFixture::requestCode(const std::string& mobile, const std::string& isCheck, const AccountSession* session)
{
    auto reply = call("get_code", { { "mobile", mobile }, { "is_check", isCheck } }, session);
    EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
    // The code is taken from the server, not from the reply; if there is none, the caller gets an
    // empty text.
    return Sandbox::AccountActions::lastCode(server, mobile).value_or("");
}

}
