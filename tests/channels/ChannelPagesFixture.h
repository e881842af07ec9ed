#pragma once

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "home/HomeVC.h"
#include "sandbox/RecordedRequest.h"
#include "tests/channels/ChannelFrameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace ChannelPagesTests {

// The channel frame's fixture with the Home tab, real logins and the fields the sandbox received.
class ChannelPagesFixture : public ChannelFrameTests::ChannelFrameFixture {
protected:
    // Until nothing is due, the transfers and animations over.
    void settle() { EXPECT_TRUE(driver->runUntilIdle()); }

    // The value of `key` in each request of `action` the sandbox received, in order.
    std::vector<std::string> fieldOf(const std::string& action, const std::string& key) const
    {
        std::vector<std::string> values;
        for (const auto& request : peer.server.requests()) {
            if (request.decoded && request.decoded->action == action)
                values.push_back(request.decoded->value(key));
        }
        return values;
    }

    // The Home tab on the first tab, its "init" reply naming the standard pages `frame` (a JSON
    // array); loaded and settled.
    std::shared_ptr<HomeVC> startHome(const std::string& frame)
    {
        sql("UPDATE app_settings SET data = json_set(data, '$.frame', json(?)) WHERE action = 'init'", { frame });
        auto home = HomeVC::make();
        show(home);
        settle();
        return home;
    }

    // Logs a sandbox user in through the real login, which tells the screens "login".
    void logIn(const std::string& name, const std::string& password)
    {
        UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
            [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
            [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
        settle();
    }
};

}
