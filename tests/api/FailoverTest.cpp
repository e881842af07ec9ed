/*
 * Checks how HTTP recovers when the API host fails: it probes a fixed list of backup domains in
 * order, resends the failed form to the first one whose probe is accepted, and stores that
 * endpoint for later requests. Faults set on the sandbox server decide which hosts and paths fail,
 * and its recorded requests show the route taken. The caller's Outcome must hear one result
 * however many steps were needed. The stored address lives in UserDefaults and is also read
 * through TempData, so the tests check both what is kept and what is left untouched.
 */
#include "api/transport/HTTP.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "sandbox/Fault.h"
#include "tests/api/TransportFixture.h"

#include <gtest/gtest.h>

namespace {

using Sandbox::FaultKind;
using Sandbox::Hosts;
using Sandbox::RecordedRequest;

class FailoverTest : public TransportFixture {
protected:
    // Scheme and backup domain of every probe, in order: "https b1", ...
    std::vector<std::string> probeTrail() const
    {
        std::vector<std::string> trail;
        // The host is cut at its first dot, which leaves the short word such as "b1" that the
        // probe steps also use.
        for (auto& probe : requestsOf(RecordedRequest::Kind::Probe))
            trail.push_back(std::string(probe.tls ? "https " : "http ") + probe.host.substr(0, probe.host.find('.')));
        return trail;
    }
};

// Seven steps cover six domains: b1 comes up twice, before and after b2, and the scheme changes
// from https to http at b3. The other tests count on this order.
TEST_F(FailoverTest, ProbeListFollowsTheConfiguredBackupDomains)
{
    auto steps = HTTP::probeSteps();
    ASSERT_EQ(steps.size(), 7u);
    const std::vector<std::pair<std::string, std::string>> expected {
        { tlsRoot(Hosts::backup(1)), "b1" },
        { tlsRoot(Hosts::backup(2)), "b2" },
        { tlsRoot(Hosts::backup(1)), "b1" },
        { httpRoot(Hosts::backup(3)), "b3" },
        { httpRoot(Hosts::backup(4)), "b4" },
        { httpRoot(Hosts::backup(5)), "b5" },
        { httpRoot(Hosts::backup(6)), "b6" },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].probeURL, expected[i].first + "/ok.txt") << i;
        EXPECT_EQ(steps[i].endpoint, expected[i].first + "/index.php/App/index") << i;
        EXPECT_EQ(steps[i].domainWord, expected[i].second) << i;
    }
}

TEST_F(FailoverTest, SwitchesToTheFirstAnsweringDomainAndKeepsItForTheNextRequest)
{
    answerOk("failover_walk", R"({"at":"b2"})");
    server.setFault({ FaultKind::Refuse, Hosts::api, "", "", -1 });
    // Limited to the probe path, so the walk is: post to the API host refused, b1's probe refused,
    // b2's probe answered, form resent to b2.
    server.setFault({ FaultKind::Refuse, Hosts::backup(1), Hosts::probePath, "", -1 });

    Outcome outcome;
    post(outcome, body("failover_walk"), 0);
    ASSERT_TRUE(loop().runUntilIdle());
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(outcome.reply["data"]["at"], Fnd::Json("b2"));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(probeTrail(), (std::vector<std::string> { "https b1", "https b2" }));

    auto sent = actionRequests("failover_walk");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].host, Hosts::api);
    EXPECT_EQ(sent[0].status, 0) << "refused";
    EXPECT_EQ(sent[1].host, Hosts::backup(2));
    EXPECT_TRUE(sent[1].tls);
    EXPECT_EQ(sent[1].urlQuery, "") << "the resend carries no head pair";
    EXPECT_EQ(sent[1].decoded->query, sent[0].decoded->query) << "the same form as the failed post";
    EXPECT_FALSE(sent[1].decoded->has("domain"));

    // Three keys describe the chosen backup: the full endpoint, its domain word and its scheme.
    // They have to agree, since the next request takes its address and its domain field from what
    // was stored.
    std::string endpoint = tlsRoot(Hosts::backup(2)) + Hosts::apiPath;
    auto& defaults = Fnd::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey(HTTP::baseURLKey), Fnd::Str(endpoint));
    EXPECT_EQ(defaults.stringForKey(HTTP::baseCentralURLKey), Fnd::Str("b2"));
    EXPECT_EQ(defaults.stringForKey(HTTP::baseHeadURLKey), Fnd::Str("https"));
    EXPECT_EQ(TempData::getAppBaseURl(), Fnd::Str(endpoint));

    // The next request goes straight to the new endpoint, with its head pair and domain word.
    server.clearRequests();
    // A fresh Outcome and a cleared request list make the counts below belong to this second post
    // alone.
    Outcome next;
    post(next, body("failover_walk"));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(next.successes, 1);
    EXPECT_TRUE(probeTrail().empty());
    sent = actionRequests("failover_walk");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].host, Hosts::backup(2));
    EXPECT_EQ(sent[0].urlQuery, "api_version=40");
    EXPECT_EQ(sent[0].decoded->value("domain"), "b2");
}

TEST_F(FailoverTest, EveryProbeTimingOutEndsInOneFailureAndOneToastOnTheVirtualClock)
{
    answerOk("failover_silent");
    // With no host or path named, the fault holds the post and every probe alike, so each step can
    // end only by its timeout.
    server.setFault({ FaultKind::Hold, "", "", "", -1 });
    Outcome outcome;
    post(outcome, body("failover_silent"));

    // The first argument counts the requests held so far: 1 for the post itself, then 2 to 8 for
    // the seven probes. The post runs on its own timeout and the probes on the failover one.
    expireHeld(1, HTTP::postTimeout);
    for (std::size_t probe = 1; probe <= 7; ++probe) {
        // Checked before each probe expires: the caller must hear nothing while a step is still
        // left.
        EXPECT_EQ(outcome.calls(), 0) << "probe " << probe;
        expireHeld(1 + probe, HTTP::failoverTimeout);
    }
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(outcome.error->transport, Fnd::HttpError::Timeout);
    EXPECT_EQ(toasts(), std::vector<std::string> { HTTP::networkFailureMessage });
    EXPECT_EQ(probeTrail(),
        (std::vector<std::string> { "https b1", "https b2", "https b1", "http b3", "http b4", "http b5", "http b6" }));
    // Nothing is stored when no backup answers, so later requests start from the API host again.
    EXPECT_TRUE(Fnd::UserDefaults::standard().objectForKey(HTTP::baseURLKey).isMissing());
    EXPECT_EQ(TempData::getAppBaseURl(), Fnd::Str(apiEndpoint()));
}

TEST_F(FailoverTest, FailedResendEndsTheWalkWithOneFailureAndOneToast)
{
    answerOk("failover_resend");
    // A server error starts the walk just as a refused connection does.
    server.setFault({ FaultKind::ServerError, Hosts::api, "", "", -1 });
    // Here the API path is refused, not the probe path: b1 passes its probe and then fails the
    // resend.
    server.setFault({ FaultKind::Refuse, Hosts::backup(1), Hosts::apiPath, "", -1 });
    Outcome outcome;
    post(outcome, body("failover_resend"), 0);
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(toasts(), std::vector<std::string> { HTTP::networkFailureMessage });
    EXPECT_EQ(probeTrail(), std::vector<std::string> { "https b1" }) << "no further probe after the resend";
    // Only the resend follows the probe (libcurl may retry it once when a reused connection
    // is closed without an answer).
    auto all = requests();
    // The post and the probe take the first two places, so the resend starts at index 2, and the
    // loop below would check nothing without a third request.
    ASSERT_GE(all.size(), 3u);
    for (std::size_t i = 2; i < all.size(); ++i) {
        EXPECT_EQ(all[i].host, Hosts::backup(1));
        EXPECT_EQ(all[i].path, Hosts::apiPath);
    }
    // An answered probe is not enough to keep a domain; after a failed resend the stored address
    // is still missing.
    EXPECT_TRUE(Fnd::UserDefaults::standard().objectForKey(HTTP::baseURLKey).isMissing());
}

TEST_F(FailoverTest, ProbeAnswersCountOnlyWhenAcceptedReplies)
{
    // Probe 1 answers with a body that is not JSON, probe 2 with the wrong content type:
    // both count as failed, and probe 3 (b1 again, now answering empty) is used.
    answerOk("failover_probe");
    server.setFault({ FaultKind::Refuse, Hosts::api, "", "", -1 });
    // The last value, 1, lets the fault act once, while -1 keeps it in force. That is why the
    // third step, which asks the same URL as the first, gets a good answer.
    server.setFault({ FaultKind::NotJson, Hosts::backup(1), Hosts::probePath, "", 1 });
    server.setFault({ FaultKind::WrongContentType, Hosts::backup(2), Hosts::probePath, "", 1 });
    Outcome outcome;
    post(outcome, body("failover_probe"));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(probeTrail(), (std::vector<std::string> { "https b1", "https b2", "https b1" }));
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey(HTTP::baseCentralURLKey), Fnd::Str("b1"));
}

TEST_F(FailoverTest, HttpStepsStoreTheirSchemeAsTheHead)
{
    answerOk("failover_http");
    server.setFault({ FaultKind::Refuse, Hosts::api, "", "", -1 });
    // Refusing two domains takes out three steps, because b1 is listed twice. The fourth step, b3,
    // is the first over plain http.
    for (int number : { 1, 2 })
        server.setFault({ FaultKind::Refuse, Hosts::backup(number), Hosts::probePath, "", -1 });
    Outcome outcome;
    post(outcome, body("failover_http"));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(outcome.successes, 1);
    auto& defaults = Fnd::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey(HTTP::baseURLKey), Fnd::Str(httpRoot(Hosts::backup(3)) + Hosts::apiPath));
    EXPECT_EQ(defaults.stringForKey(HTTP::baseCentralURLKey), Fnd::Str("b3"));
    EXPECT_EQ(defaults.stringForKey(HTTP::baseHeadURLKey), Fnd::Str("http"));
    auto sent = actionRequests("failover_http");
    // One is the refused post to the API host, the other the resend to b3; the probes are recorded
    // apart from these.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].host, Hosts::backup(3));
    EXPECT_FALSE(sent[1].tls);
}

}
