/*
 * Exercises the steps a platform reply passes through: whether its address belongs to the
 * platform, whether the HTTP response is acceptable, and how null markers in its JSON become empty
 * text. The cleaning has two routes, JsonFormat::changeType on a parsed value and the AsEmptyText
 * mode of Json::parse, and the tests hold both to one result. Most checks are tables of literal
 * inputs walked by a loop, with SCOPED_TRACE or a streamed value naming the row that fails. A new
 * rule therefore usually means a new row and not a new test.
 */
#include "api/transport/HTTPReplyParser.h"
#include "api/transport/JsonFormat.h"
#include "api/transport/PlatformHosts.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/HttpResponse.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A marker has to match as a whole, with its exact case and spacing: "<null>" and "(null)" become
// "", while the texts "null", "(NULL)" and " (null)" stay.
TEST(JsonFormat, CleansNullMarkersAtAnyDepthAndKeepsEverythingElse)
{
    struct Case {
        const char* input;
        const char* cleaned;
    };
    const Case cases[] = {
        { R"j({"a":null,"b":"<null>","c":"(null)","d":[null,"x"],"e":3})j", R"j({"a":"","b":"","c":"","d":["","x"],"e":3})j" },
        { R"j([[null,[{"k":null}]],true,false,0,2.5,"null","(NULL)"," (null)"])j", R"j([["",[{"k":""}]],true,false,0,2.5,"null","(NULL)"," (null)"])j" },
        { R"({})", R"({})" },
        { R"([])", R"([])" },
    };
    // Cleaning a copy and cleaning a reply of one's own in place give the same.
    auto bothWays = [](const Fnd::Json& value) {
        Fnd::Json copied = JsonFormat::changeType(value);
        // The inner Fnd::Json(value) is a temporary, so this call may alter what it is given,
        // while the call above sees a const reference and has to leave the table's value alone.
        Fnd::Json inPlace = JsonFormat::changeType(Fnd::Json(value));
        EXPECT_EQ(copied.dump(), inPlace.dump());
        // The kind is compared as well as the text, so that the two ways cannot differ in
        // something the dump does not show.
        EXPECT_EQ(copied.type(), inPlace.type());
        return copied;
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.input);
        // The expected text goes through parse and dump as well, so spacing or number formatting
        // chosen by dump cannot cause a mismatch.
        Fnd::Json cleaned = bothWays(Fnd::Json::parse(item.input));
        EXPECT_EQ(cleaned.dump(), Fnd::Json::parse(item.cleaned).dump());
    }
    // Numbers and booleans keep their kind; a top-level null or marker text becomes "".
    EXPECT_TRUE(bothWays(Fnd::Json::parse("[true]"))[0].isBool());
    EXPECT_EQ(bothWays(Fnd::Json::null()), Fnd::Json(""));
    EXPECT_EQ(bothWays(Fnd::Json("<null>")), Fnd::Json(""));
    EXPECT_EQ(bothWays(Fnd::Json("(null) ")), Fnd::Json("(null) "));
    // Missing is not null: it has to come back as missing and must not turn into "".
    EXPECT_TRUE(bothWays(Fnd::Json::missing()).isMissing());
}

// The transport cleans while parsing; that must give what cleaning the parsed reply gives.
TEST(JsonFormat, CleaningWhileParsingEqualsCleaningAfterParsing)
{
    const char* replies[] = {
        R"j({"a":null,"b":"<null>","c":"(null)","d":[null,"x",[null,["(null)",{"e":null}]]],"f":3})j",
        R"j([null,"null","NULL","(NULL)","<NULL>"," (null)","(null) ","<null","(null","",[],{}])j",
        // Escapes that spell a marker are the marker; keys are kept as they are.
        R"j({"\u0028null)":"\u003cnull\u003e","<null>":null,"(null)":"(null)","":null})j",
        // Numbers, numbers as text and booleans stay as they are.
        R"j({"i":12,"l":12345678901,"d":2.5,"e":1e3,"t":"12","n":"-0.5","b":true,"f":false,"z":0})j",
        R"j({"name":"星河战纪","emoji":"\ud83d\ude00","esc":"a\"b\\c\/d\n","mixed":["中文",null,"(null)中"]})j",
        // A repeated key keeps its last value, null or not.
        R"j({"k":"x","k":null,"m":null,"m":"y","n":"<null>","n":"(null)"})j",
        R"j([[[[[[[[null]]]]]]]])j",
        R"j({"data":{"list":[{"gameid":"101","video_url":null,"param":{"type":null}},{"gameid":"102","servername":"(null)"}]}})j",
        "{}",
        "[]",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Fragments are refused here, which suits the table: each reply in it is an object or a
        // list at the top.
        Fnd::Json whileParsing = Fnd::Json::parse(reply, nullptr, Fnd::Json::Fragments::Refuse, Fnd::Json::Nulls::AsEmptyText);
        // Being const, this value takes the copying route below and is still uncleaned when the
        // in-place route gets its own copy at the end of the loop.
        const Fnd::Json parsed = Fnd::Json::parse(reply);
        Fnd::Json afterParsing = JsonFormat::changeType(parsed);
        // Without this stop, a reply that fails to parse could give missing on both sides and
        // count as equal.
        ASSERT_FALSE(afterParsing.isMissing());
        EXPECT_EQ(whileParsing, afterParsing);
        EXPECT_EQ(whileParsing.dump(), afterParsing.dump());
        EXPECT_EQ(JsonFormat::changeType(Fnd::Json(parsed)).dump(), afterParsing.dump());
    }
    // Fragments: a null on its own is cleaned too; errors stay errors.
    EXPECT_EQ(Fnd::Json::parse("null", nullptr, Fnd::Json::Fragments::Allow, Fnd::Json::Nulls::AsEmptyText), Fnd::Json(""));
    // Here the marker arrives as quoted text at the top level, so the parser has to recognise it
    // in strings and not just in the null literal.
    EXPECT_EQ(Fnd::Json::parse("\"<null>\"", nullptr, Fnd::Json::Fragments::Allow, Fnd::Json::Nulls::AsEmptyText), Fnd::Json(""));
    std::string error;
    // The null is complete before the text breaks off after the comma. The half-built object must
    // still be dropped and the error filled in.
    EXPECT_TRUE(Fnd::Json::parse(R"({"a":null,)", &error, Fnd::Json::Fragments::Refuse, Fnd::Json::Nulls::AsEmptyText).isMissing());
    EXPECT_FALSE(error.empty());
}

Fnd::HttpResponse jsonFormatResponse(int status, const std::string& contentType, const std::string& body)
{
    Fnd::HttpResponse response;
    response.status = status;
    // An empty type leaves the header out altogether, which is how the table expresses a reply
    // without a Content-Type.
    if (!contentType.empty())
        response.headers.push_back({ "Content-Type", contentType });
    response.body = body;
    return response;
}

// The status, the type and the body each have their own reason for refusal. A missing type is
// accepted with an empty body but refused with "{}", and text/plain is refused even when the body
// is empty. A single space counts as nothing, whereas a lone newline is NotJson.
TEST(HTTPReplyParser, AcceptsOnlyHtmlRepliesHoldingJsonContainersOrNothing)
{
    using Reason = HTTPError::Reason;
    struct Case {
        const char* what;
        Fnd::HttpResponse response;
        // Empty when the reply is to be accepted; otherwise the reason the parser has to give.
        std::optional<Reason> refused;
        const char* reply; // "" for nothing
    };
    // Stands for a request that got no answer: the error is set and no status, header or body is
    // filled in.
    Fnd::HttpResponse timedOut;
    timedOut.error = Fnd::HttpError::Timeout;
    const Case cases[] = {
        { "object", jsonFormatResponse(200, "text/html; charset=utf-8", R"({"state":"ok"})"), std::nullopt, R"({"state":"ok"})" },
        { "list, upper-case type", jsonFormatResponse(204, "Text/HTML", "[1]"), std::nullopt, "[1]" },
        { "empty", jsonFormatResponse(200, "text/html", ""), std::nullopt, "" },
        { "single space", jsonFormatResponse(200, "text/html", " "), std::nullopt, "" },
        { "no type, empty body", jsonFormatResponse(200, "", ""), std::nullopt, "" },
        { "no type with a body", jsonFormatResponse(200, "", "{}"), Reason::ContentType, "" },
        { "application/json", jsonFormatResponse(200, "application/json", "{}"), Reason::ContentType, "" },
        { "text/plain", jsonFormatResponse(200, "text/plain", ""), Reason::ContentType, "" },
        { "scalar", jsonFormatResponse(200, "text/html", "\"ok\""), Reason::NotJson, "" },
        { "truncated", jsonFormatResponse(200, "text/html", R"({"state":)"), Reason::NotJson, "" },
        { "newline only", jsonFormatResponse(200, "text/html", "\n"), Reason::NotJson, "" },
        { "status 500", jsonFormatResponse(500, "text/html", "{}"), Reason::Status, "" },
        { "status 302", jsonFormatResponse(302, "text/html", ""), Reason::Status, "" },
        { "no reply", timedOut, Reason::Transport, "" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        auto result = HTTPReplyParser::parse(item.response);
        if (item.refused) {
            // This has to stop the test on failure, because the next lines dereference
            // result.error, which may be empty for an accepted reply.
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error->reason, *item.refused);
            EXPECT_FALSE(result.error->message.empty());
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error->message;
        // Tests the first character: for "" it is the terminating zero, so the row expects a
        // missing reply and not an empty container.
        if (*item.reply) {
            EXPECT_EQ(result.reply, Fnd::Json::parse(item.reply));
        } else {
            EXPECT_TRUE(result.reply.isMissing());
        }
    }
}

TEST(PlatformHosts, OnlyConfiguredDomainsAndTheirSubdomainsCount)
{
    TestSupport::TestEnvironment environment;
    // One suffix is written without a leading dot and one with it. Both have to match the bare
    // domain and its subdomains, so "sandbox.test" counts although the setting says
    // ".sandbox.test".
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ "zentho.com", ".sandbox.test" }));
    struct Case {
        const char* url;
        bool platform;
    };
    // The scheme has to be https in any letter case, and a port makes no difference. A suffix
    // matches at a dot: "api.zentho.com" counts, "evilzentho.com" does not. In the C++ literals
    // "\\" is a single backslash.
    const Case cases[] = {
        { "https://api.zentho.com/index.php", true },
        { "https://zentho.com/", true },
        { "https://WEB.Zentho.COM/page?uid=1", true },
        { "https://h5.sandbox.test:4443/game", true },
        { "https://sandbox.test/", true },
        { "HTTPS://zentho.com/", true },
        { "http://api.zentho.com/index.php", false },
        { "http://h5.sandbox.test:8080/game", false },
        { "ws://zentho.com/", false },
        { "https://evilzentho.com/", false },
        { "https://zentho.com.evil.org/", false },
        { "https://api.zentho.co/", false },
        { "https://foreign.example.test/", false },
        { "not a url", false },
        { "", false },
        // A browser reads the host before "\" (evil.example), whatever follows it.
        { "https://evil.example\\@api.zentho.com/p", false },
        { "https://evil.example\\.zentho.com/p", false },
        { "https:\\\\evil.example\\@zentho.com/", false },
        { "https://api.zentho.com\\@evil.example/p", true },
        // Escapes and any other character in a host are refused.
        { "https://evil.example%2f.zentho.com/p", false },
        { "https://evil.example%2F@x.zentho.com%2f/p", false },
        { "https://evil.example%00.zentho.com/p", false },
        { "https://api.zentho.com%00/p", false },
        { "https://api_x.zentho.com/", false },
        { "https://[::1]:443/", false },
    };
    for (const auto& item : cases)
        EXPECT_EQ(PlatformHosts::isPlatformURL(item.url), item.platform) << item.url;
    // A final dot marks a fully qualified DNS name, so the host is still the same one.
    EXPECT_TRUE(PlatformHosts::isPlatformHost("api.zentho.com."));
    // Four of these end in ".zentho.com", so comparing the ending would accept them; the
    // characters before it have to be checked too.
    for (const char* host : { "a\\b.zentho.com", "a%2fb.zentho.com", "a b.zentho.com", "api.zentho.com/", "游戏.zentho.com" })
        EXPECT_FALSE(PlatformHosts::isPlatformHost(host)) << host;
}

}
