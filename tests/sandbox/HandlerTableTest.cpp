// The built-in actions are declared once each: whatever the order of the groups, a word declared
// twice stops the server's construction instead of one handler silently taking another's place.
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using Sandbox::HandlerTable;

Sandbox::Reply answerOk(Sandbox::HandlerContext&) { return Sandbox::Reply::ok(); }

// What `declare` throws, as its message; empty when it throws nothing.
std::string refusal(const std::function<void()>& declare)
{
    try {
        declare();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return {};
}

TEST(HandlerTable, AWordDeclaredTwiceIsRefusedWhateverTheKinds)
{
    using Declare = std::function<void(HandlerTable&, const std::string&)>;
    const Declare real = [](HandlerTable& table, const std::string& action) { table.add(action, answerOk); };
    const Declare ownSession
        = [](HandlerTable& table, const std::string& action) { table.addOwnSession(action, answerOk); };
    const Declare standIn = [](HandlerTable& table, const std::string& action) { table.addStandIn(action, "[]"); };
    struct Case {
        const char* name;
        Declare first;
        HandlerTable::Kind firstKind;
        Declare second;
    };
    const Case cases[] = {
        { "a handler twice", real, HandlerTable::Kind::Real, real },
        { "a stand-in after a handler", real, HandlerTable::Kind::Real, standIn },
        { "a handler after a stand-in", standIn, HandlerTable::Kind::StandIn, real },
        { "a stand-in twice", standIn, HandlerTable::Kind::StandIn, standIn },
        { "a handler after one with its own session check", ownSession, HandlerTable::Kind::OwnSession, real },
        { "one with its own session check after a handler", real, HandlerTable::Kind::Real, ownSession },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerTable table;
        c.first(table, "kefu_list");
        c.first(table, "kefu_info");
        EXPECT_EQ(refusal([&] { c.second(table, "kefu_list"); }), "sandbox: action kefu_list registered twice");
        // The first declaration stands; other words are untouched.
        ASSERT_EQ(table.entries().size(), 2u);
        EXPECT_EQ(table.entries().at("kefu_list").kind, c.firstKind);
        EXPECT_EQ(refusal([&] { c.second(table, "kefu_opinion"); }), "");
    }
}

TEST(HandlerTable, TheBuiltinGroupsDeclareEachWordOnceAndRefuseOneDeclaredBefore)
{
    // What a server's construction meets when two groups declare one word: the second group's
    // declaration throws, naming it, whichever group comes first.
    for (const char* action : { "login", "auto_login", "gameinfo", "video_list" }) {
        SCOPED_TRACE(action);
        HandlerTable table;
        table.add(action, answerOk);
        EXPECT_EQ(refusal([&] { Sandbox::registerBuiltinHandlers(table); }),
            std::string("sandbox: action ") + action + " registered twice");
    }
    HandlerTable builtins;
    EXPECT_EQ(refusal([&] { Sandbox::registerBuiltinHandlers(builtins); }), "");
    EXPECT_EQ(builtins.entries().at("auto_login").kind, HandlerTable::Kind::OwnSession);
    EXPECT_EQ(builtins.entries().at("login").kind, HandlerTable::Kind::Real);
}

}
