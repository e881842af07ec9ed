#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoPlayerStandIn.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Follows one clip through a pause and a change of rate to its end, then a load that fails.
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
    // 6 of the 10 seconds are left, which take 3 s at double rate. After 2.9 s the position is 9.8
    // and the clip still plays; the last 0.1 s ends it. The 20 s spent paused do not count.
    player->setRate(2);
    player->play();
    loop.advance(2.9);
    EXPECT_EQ(player->state(), Svc::VideoPlayer::State::Playing);
    loop.advance(0.1);
    EXPECT_EQ(player->state(), Svc::VideoPlayer::State::Ended);
    EXPECT_EQ(states, (std::vector<std::string> { "loading", "playing", "paused", "playing", "ended" }));

    auto failing = Svc::VideoPlayer::make();
    static_cast<Svc::VideoPlayerStandIn&>(*failing).setOutcome(Svc::Outcome::failure(404));
    failing->setUrl(Fnd::Str("https://v.example/missing.mp4"));
    // The failure arrives through the loop, like a success would.
    failing->play();
    loop.runUntilIdle();
    EXPECT_EQ(failing->state(), Svc::VideoPlayer::State::Failed);
}

// Let go of in each state: the state it keeps, and where the next play goes on (after loading
// again) once it has.
TEST(VideoPlayerStandInTest, LetGoOfKeepsItsPlaceAndLoadsAgainOnPlay)
{
    using State = Svc::VideoPlayer::State;
    TestSupport::TestEnvironment environment;
    auto& loop = Fnd::RunLoop::main();
    struct Case {
        const char* name;
        // Brings the player from playing at 4 s into the state to unload from.
        std::function<void(Svc::VideoPlayer&)> before;
        State kept;
        double keptTime;
        // Differs from the kept time only for an ended clip, which stands at 10 but starts over at
        // 0.
        double resumedAt;
    } cases[] = {
        { "playing", [](Svc::VideoPlayer&) {}, State::Paused, 4, 4 },
        { "paused", [](Svc::VideoPlayer& player) { player.pause(); }, State::Paused, 4, 4 },
        { "ended", [&](Svc::VideoPlayer&) { loop.advance(10); }, State::Ended, 10, 0 },
        { "stopped", [](Svc::VideoPlayer& player) { player.stop(); }, State::Stopped, 0, 0 },
    };
    for (const auto& item : cases) {
        auto player = Svc::VideoPlayer::make();
        auto& standIn = static_cast<Svc::VideoPlayerStandIn&>(*player);
        standIn.setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "duration", 10 } })));
        player->setUrl(Fnd::Str("https://v.example/a.mp4"));
        // An address alone takes no decoder; that comes with loading.
        EXPECT_FALSE(player->holdsDecoder()) << item.name;
        player->play();
        loop.runUntilIdle();
        loop.advance(4);
        item.before(*player);
        // Holds for the stopped case too: the player's own stop keeps the decoder, so each case
        // has one to let go of.
        ASSERT_TRUE(player->holdsDecoder()) << item.name;
        player->unload();
        EXPECT_FALSE(player->holdsDecoder()) << item.name;
        EXPECT_EQ(player->state(), item.kept) << item.name;
        // Had the clock still been running, the clip unloaded while playing would now be at 9, not
        // 4.
        loop.advance(5);
        EXPECT_DOUBLE_EQ(player->currentTime(), item.keptTime) << item.name << ": the time stands";
        player->play();
        EXPECT_EQ(player->state(), State::Loading) << item.name << ": loaded again";
        loop.runUntilIdle();
        EXPECT_EQ(player->state(), State::Playing) << item.name;
        EXPECT_TRUE(player->holdsDecoder()) << item.name;
        EXPECT_DOUBLE_EQ(player->currentTime(), item.resumedAt) << item.name;
    }

    // Let go of while loading: back to idle, and a play loads from the start.
    auto loading = Svc::VideoPlayer::make();
    // The load would finish after 1 s; it is abandoned at once, and the 2 s advanced below go past
    // that moment.
    static_cast<Svc::VideoPlayerStandIn&>(*loading).setOutcome(Svc::Outcome::success().later(1));
    loading->setUrl(Fnd::Str("https://v.example/a.mp4"));
    loading->play();
    loading->unload();
    EXPECT_EQ(loading->state(), State::Idle);
    loop.advance(2);
    EXPECT_EQ(loading->state(), State::Idle) << "the abandoned load reports nothing";

    // A one-second clip played to its end starts again at once: its decoder was kept.
    auto shortClip = Svc::VideoPlayer::make();
    static_cast<Svc::VideoPlayerStandIn&>(*shortClip).setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "duration", 1 } })));
    shortClip->setUrl(Fnd::Str("https://v.example/b.mp4"));
    shortClip->play();
    loop.runUntilIdle();
    loop.advance(2);
    ASSERT_EQ(shortClip->state(), State::Ended);
    // The loop is not run after this call, so playing right away shows that no loading came
    // between.
    shortClip->play();
    EXPECT_EQ(shortClip->state(), State::Playing) << "played again without loading";
}

}
