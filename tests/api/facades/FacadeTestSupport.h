#pragma once

#include "api/facades/FacadeCall.h"
#include "platform/foundation/NotificationCenter.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "tests/api/TransportFixture.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The transport a facade method must use.
enum class FacadeTransport {
    Post,
    PostWithLogin,
};

// A client wired to the sandbox (TransportFixture) that also records the network states
// posted on "netWorkTipNotification" and checks facade methods against their table rows.
class FacadeFixture : public TransportFixture {
public:
    // The caller's blocks of one call, recording into an Outcome.
    struct Blocks {
        Outcome& outcome;

        FacadeCall::Success success() const;
        FacadeCall::Login login() const;
        FacadeCall::Failure failure() const;
    };
    using Call = std::function<void(const Blocks&)>;

    // One row of a facade's table: the method called with sample arguments, the action word,
    // the method's own keys (besides "api" and the builder's fields), builder, transport,
    // busy-indicator flag and success wrapper.
    struct Row {
        std::string method;
        std::string action;
        std::set<std::string> keys;
        bool withUser { false };
        FacadeTransport transport { FacadeTransport::Post };
        bool shown { false };
        FacadeCall::Wrapper wrapper { FacadeCall::Wrapper::Forward };
        Call call;
    };

    // The keys of a request that are the method's own: all but "api", the common fields and
    // the user fields.
    static std::set<std::string> ownKeys(const Sandbox::DecodedRequest&);
    static bool hasUserFields(const Sandbox::DecodedRequest&);

protected:
    FacadeFixture();
    ~FacadeFixture() override;

    // Calls, turns the loop until the request ended, and returns the one request of `action`
    // the sandbox decoded during the call (nullopt, with a test failure, when not exactly one).
    std::optional<Sandbox::DecodedRequest> send(const std::string& action, const Call& call, Outcome& outcome);
    // Calls (typically without blocks) and turns the loop until no transfer is left and nothing is due.
    void sendWithoutBlocks(const std::function<void()>& call);
    // Turns the loop for a while without sending (for calls that must send nothing).
    void settle();

    // Checks a row end to end with nobody logged in: action, exact key set, builder, busy
    // indicator, success reaching the caller, network state; a "no_login" answer reaching the
    // login block (login transport) or the success block (plain transport); and, for the
    // network-state wrappers, "0" after a refused request.
    void checkRow(const Row&);

    // Answers `action` with `body` for the next calls; restoreAction() puts back the handler
    // that answered it before (or removes it).
    void overrideAction(const std::string& action, const std::string& body);
    void restoreAction(const std::string& action);
    // Every request refused, probes included, until clearFaults().
    void refuseEverything();

    std::vector<std::string> networkStates; // "networkTipState" of each post, in order
    int networkStatePostsWithObject { 0 };

private:
    Fnd::NotificationCenter::Token m_observer;
    struct SavedHandler {
        std::optional<Sandbox::Handler> handler;
        bool standIn { false };
    };
    std::map<std::string, SavedHandler> m_saved;
};
