// Texts users send for keeping are bounded: a comment reply at 150 UTF-16 units after its
// decoding, any other kept text at 500.
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/ProtocolWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using SandboxTesting::AccountFields;
using SandboxTesting::AccountSession;
using SandboxTesting::ProtocolWriter;

std::string repeated(const std::string& unit, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// The reply field as the client sends it: Base64 of the UTF-8 text with "_" for "+".
std::string replyField(const std::string& text)
{
    std::string encoded = ProtocolWriter::base64(text);
    std::replace(encoded.begin(), encoded.end(), '+', '_');
    return encoded;
}

class TextLimitsTest : public SandboxTesting::AccountFixture { };

TEST_F(TextLimitsTest, AReplyHoldsAtMost150Utf16UnitsOnceDecoded)
{
    auto user = login("demo002", "demo456");
    struct Case {
        const char* unit;
        size_t count;
        bool kept;
    };
    // Plain letters encode to more than 150 characters; an emoji takes two units.
    const Case cases[] = { { "a", 150, true }, { "a", 151, false }, { "好", 150, true }, { "好", 151, false },
        { "😀", 75, true }, { "😀", 76, false } };
    for (const auto& test : cases) {
        const std::string text = repeated(test.unit, test.count);
        SCOPED_TRACE(text);
        const std::int64_t before = changeCount();
        auto reply = call("comment_reply_add", { { "cid", "3110" }, { "content", replyField(text) } }, &user);
        if (test.kept) {
            ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
            EXPECT_EQ(reply["data"]["content"].text(), text);
        } else {
            EXPECT_ACCOUNT_REPLY(reply, "error", "内容不能超过150字");
            EXPECT_EQ(changeCount(), before);
        }
    }
}

TEST_F(TextLimitsTest, OtherKeptTextsHoldAtMost500Units)
{
    auto plain = login("demo001", "demo123");
    auto named = login("demo002", "demo456"); // a real name on record
    struct Case {
        const char* action;
        const char* key;
        AccountFields fields;
        const AccountSession* session;
        std::string suffix; // kept at the end of the text (an address needs its domain)
    };
    const Case cases[] = {
        { "account_register", "tgid", { { "username", "keeper03" }, { "password", "secret12" } }, nullptr, "" },
        { "mobile_register", "tgid", { { "mobile", "13900000011" }, { "code", "1" }, { "password", "secret12" } }, nullptr, "" },
        { "mobile_code_auto_login", "tgid", { { "mobile", "13900000012" }, { "code", "1" } }, nullptr, "" },
        { "paypal_verify", "realname", { { "email", "amy@example.com" } }, &plain, "" },
        { "paypal_verify", "email", { { "realname", "Amy" } }, &plain, "@b.cn" },
        { "ios_purchase", "currency_code", { { "paytype", "2" } }, &named, "" },
    };
    for (const auto& test : cases) {
        for (const char* unit : { "a", "好" }) {
            SCOPED_TRACE(std::string(test.action) + " " + test.key + " " + unit);
            auto fields = test.fields;
            const size_t fill = 500 - test.suffix.size();
            fields[test.key] = repeated(unit, fill + 1) + test.suffix;
            const std::int64_t before = changeCount();
            EXPECT_ACCOUNT_REPLY(call(test.action, fields, test.session), "error", "内容不能超过500字");
            EXPECT_EQ(changeCount(), before);

            fields[test.key] = repeated(unit, fill) + test.suffix;
            EXPECT_NE(call(test.action, fields, test.session)["msg"].text(), "内容不能超过500字");
        }
    }
}

}
