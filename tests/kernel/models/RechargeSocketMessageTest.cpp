/*
 * Checks the two steps for a recharge message from the socket: announcedOrder reads the order
 * number out of the message text, and removeOrder takes that number off a stored list. Neither
 * accepts malformed input as a match.
 */
#include "kernel/models/RechargeSocketMessage.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(RechargeSocketMessage, AnnouncedOrder)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* text;
        // No value means that the message announces nothing, which differs from the empty order
        // that a null "msg" gives.
        std::optional<std::string> order;
    };
    // "from" must be exactly "server", in lower case. A numeric "msg" comes out as text, and
    // anything after the closing brace makes the whole message invalid.
    const Case cases[] = {
        { R"({"msg":"456","from":"server"})", "456" },
        { R"({"from":"server","msg":123})", "123" },
        { R"({"msg":"456","from":"client"})", std::nullopt },
        { R"({"msg":"456"})", std::nullopt },
        { R"({"msg":"456","from":"Server"})", std::nullopt },
        { R"({"msg":null,"from":"server"})", "" },
        { "not json", std::nullopt },
        { R"(["server"])", std::nullopt },
        { R"("server")", std::nullopt },
        { R"({"msg":"456","from":"server"} trailing)", std::nullopt },
        { "", std::nullopt },
    };
    for (auto& test : cases)
        EXPECT_EQ(RechargeSocketMessage::announcedOrder(test.text), test.order) << test.text;
}

TEST(RechargeSocketMessage, RemoveOrderTakesTheFirstEqualNumberOnly)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* name;
        const char* orders;
        const char* order;
        bool found;
        const char* remaining;
    };
    // One call removes one entry: taking "7" from 7, 8, 7 leaves 8, 7 in their old order.
    const Case cases[] = {
        { "listed", R"(["123","456"])", "456", true, R"(["123"])" },
        { "number matches text", R"([123,"456"])", "123", true, R"(["456"])" },
        { "twice listed", R"(["7","8","7"])", "7", true, R"(["8","7"])" },
        { "not listed", R"(["123"])", "999", false, R"(["123"])" },
        { "no list", "null", "123", false, "[]" },
        { "not a list", R"({"a":"123"})", "123", false, "[]" },
    };
    for (auto& test : cases) {
        // Fragments are allowed because one row is a bare null, with no array or object around it.
        auto match = RechargeSocketMessage::removeOrder(Fnd::Json::parse(test.orders, nullptr, Fnd::Json::Fragments::Allow), test.order);
        EXPECT_EQ(match.found, test.found) << test.name;
        // Without a usable list the remainder is an empty array, so the caller always gets a list
        // back.
        EXPECT_EQ(match.remaining, Fnd::Json::parse(test.remaining)) << test.name;
    }
}

}
