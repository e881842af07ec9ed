/*
 * Checks FacadeCall by itself, without sending anything: how its wrappers treat a caller's block
 * and how its parameters are collected. The fixture's observer and the test blocks write into one
 * events list, so a single comparison shows both what happened and in which order. Two tests take
 * the four wrapper kinds through a success and a failure, each time with a block and then without
 * one.
 */
#include "api/facades/FacadeCall.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using CallWrap = FacadeCall::Wrapper;

class FacadeCallTest : public testing::Test {
protected:
    FacadeCallTest()
    {
        m_token = environment.env().get<Fnd::NotificationCenter>().addObserver(
            FacadeCall::networkTipNotification, nullptr, [this](const Fnd::Notification& notification) {
                events.push_back("post " + notification.userInfo[FacadeCall::networkTipStateKey].description());
            });
    }
    // The observer's lambda captures this, so it has to go before the members do; environment is
    // still alive in the destructor's body.
    ~FacadeCallTest() override { environment.env().get<Fnd::NotificationCenter>().removeObserver(m_token); }

    // A reply with the values the cleaner turns into the empty text.
    static Fnd::Json dirtyReply()
    {
        return Fnd::Json::object({
            { "state", "ok" },
            { "data", Fnd::Json::object({ { "name", Fnd::Json() }, { "note", "(null)" }, { "list", Fnd::Json::array({ "<null>", 3 }) } }) },
        });
    }

    TestSupport::TestEnvironment environment;
    std::vector<std::string> events;

private:
    Fnd::NotificationCenter::Token m_token;
};

TEST_F(FacadeCallTest, SuccessWrappersCleanAndAnnounceAsTheirKindSays)
{
    struct Case {
        CallWrap wrapper;
        bool cleans;
        bool announces;
    };
    // The same shape as dirtyReply() with null, "(null)" and "<null>" each replaced by "", while
    // the state and the number 3 are kept.
    const Fnd::Json clean = Fnd::Json::object({
        { "state", "ok" },
        { "data", Fnd::Json::object({ { "name", "" }, { "note", "" }, { "list", Fnd::Json::array({ "", 3 }) } }) },
    });
    for (auto [wrapper, cleans, announces] : std::vector<Case> {
             { CallWrap::Forward, false, false },
             { CallWrap::Cleaned, true, false },
             { CallWrap::NetworkState, false, true },
             { CallWrap::CleanedNetworkState, true, true },
         }) {
        SCOPED_TRACE(static_cast<int>(wrapper));
        events.clear();
        Fnd::Json received;
        auto wrapped = FacadeCall::wrapSuccess(wrapper, [&](const Fnd::Json& reply) {
            received = reply;
            events.push_back("block");
        });
        wrapped(dirtyReply());
        EXPECT_EQ(received, cleans ? clean : dirtyReply());
        // The block comes first and the post second, so listeners hear "1" only after the caller
        // has had the reply.
        EXPECT_EQ(events, (announces ? std::vector<std::string> { "block", "post 1" } : std::vector<std::string> { "block" }));

        // An absent block: nothing called, nothing posted.
        events.clear();
        FacadeCall::wrapSuccess(wrapper, nullptr)(dirtyReply());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(FacadeCallTest, FailureWrappersForwardAndNetworkStateAnnouncesZero)
{
    HTTPError error;
    error.message = "down";
    for (auto [wrapper, announces] : std::vector<std::pair<CallWrap, bool>> {
             { CallWrap::Forward, false },
             { CallWrap::Cleaned, false },
             { CallWrap::NetworkState, true },
             { CallWrap::CleanedNetworkState, true },
         }) {
        SCOPED_TRACE(static_cast<int>(wrapper));
        events.clear();
        FacadeCall::wrapFailure(wrapper, [&](const HTTPError& got) { events.push_back("block " + got.message); })(error);
        // Cleaning has no part in a failure: Cleaned behaves as Forward does, and both
        // network-state kinds post "0" after the block.
        EXPECT_EQ(events, (announces ? std::vector<std::string> { "block down", "post 0" } : std::vector<std::string> { "block down" }));

        events.clear();
        FacadeCall::wrapFailure(wrapper, nullptr)(error);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(FacadeCallTest, ParametersKeepEveryGivenKeyInTheirTextForm)
{
    FacadeCall call("probe");
    call.key("a", "x")
        .key("b", Fnd::Str())
        .key("c", std::int32_t(-7))
        .key("d", "")
        .keyAsText("e", Fnd::Json(5))
        .keyAsText("f", Fnd::Json("t"))
        .keyAsText("g", Fnd::Json::missing());
    // Key b is missing because a null Str leaves its key out, while the empty text in d is kept.
    // keyAsText() differs: the missing Json for g still yields a key, with the text "(null)".
    ApiParams expected {
        { "api", "probe" }, { "a", "x" }, { "c", "-7" }, { "d", "" }, { "e", "5" }, { "f", "t" }, { "g", "(null)" },
    };
    EXPECT_EQ(call.params(), expected);
}

}
