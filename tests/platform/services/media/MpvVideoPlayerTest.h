#pragma once

#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/MpvVideoPlayer.h"
#include "sandbox/Hosts.h"
#include "tests/support/RealWait.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using State = Svc::VideoPlayer::State;

// The player over libmpv reading the sandbox's clips over the real transport, without sound.
class MpvVideoPlayerTest : public testing::Test {
protected:
    MpvVideoPlayerTest() { Fnd::Config::shared().set("video.audioOutput", "null"); }

    std::shared_ptr<Svc::MpvVideoPlayer> player(const std::string& url)
    {
        auto made = Svc::MpvVideoPlayer::make(environment.env());
        made->setStateObserver([this](State state) { states.push_back(state); });
        made->setUrl(Fnd::Str(url));
        return made;
    }
    std::string webClip(const std::string& path) const { return peer.tlsRoot(Sandbox::Hosts::web) + path; }

    // A report usually comes within a fraction of a second.
    template<class Condition>
    bool waitFor(Condition condition)
    {
        if (Fnd::RunLoop::main().runUntil(condition, TestSupport::realWait()))
            return true;
        TestSupport::reportRunOut("a report of the player", TestSupport::realWait());
        return false;
    }

    // The requests for `path` the sandbox answered with part of a file.
    int rangeRepliesFor(const std::string& path) const
    {
        int count = 0;
        for (const auto& request : peer.server.requests())
            count += request.path == path && request.status == 206;
        return count;
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    std::vector<State> states;
};
