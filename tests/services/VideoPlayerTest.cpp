#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoPlayerStandIn.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoPlayerStandInTest, PlaysOnTheClockPausesAndEnds)
{
    TestSupport::TestEnvironment environment;
    auto& loop = Fnd::RunLoop::main();
    auto player = Svc::VideoPlayer::make();
    std::vector<std::string> states;
    player->setStateObserver([&](Svc::VideoPlayer::State state) { states.push_back(Svc::VideoPlayer::stateName(state)); });
    static_cast<Svc::VideoPlayerStandIn&>(*player).setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "duration", 10 } })));

    player->setUrl(Fnd::Str("https://v.example/a.mp4"));
    player->play();
    loop.runUntilIdle();
    loop.advance(4);
    EXPECT_DOUBLE_EQ(player->currentTime(), 4);
    player->pause();
    loop.advance(20);
    EXPECT_EQ(player->state(), Svc::VideoPlayer::State::Paused);
    player->setRate(2);
    player->play();
    // Paused at 4 of 10 seconds, 6 are left, which take 3 at double rate: 2.9 reaches 9.8, still
    // playing, and 0.1 more reaches the end.
    loop.advance(2.9);
    EXPECT_EQ(player->state(), Svc::VideoPlayer::State::Playing);
    loop.advance(0.1);
    EXPECT_EQ(player->state(), Svc::VideoPlayer::State::Ended);
    EXPECT_EQ(states, (std::vector<std::string> { "loading", "playing", "paused", "playing", "ended" }));

    auto failing = Svc::VideoPlayer::make();
    static_cast<Svc::VideoPlayerStandIn&>(*failing).setOutcome(Svc::Outcome::failure(404));
    failing->setUrl(Fnd::Str("https://v.example/missing.mp4"));
    failing->play();
    loop.runUntilIdle();
    EXPECT_EQ(failing->state(), Svc::VideoPlayer::State::Failed);
}

}
