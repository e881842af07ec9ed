#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/ImageView.h"
#include "sandbox/Hosts.h"
#include "tests/platform/services/media/MpvVideoPlayerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sched.h>

TEST_F(MpvVideoPlayerTest, LoadsPlaysDrawsAndLoopsAClip)
{
    auto clip = player(webClip("/video/104.mp4"));
    std::vector<std::shared_ptr<const Gfx::Image>> frames;
    clip->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) { frames.push_back(frame); });
    int ends = 0;
    clip->setPlayedToEndObserver([&] { ++ends; });
    std::vector<double> told;
    clip->addPeriodicTimeObserver(1000, [&](double time) { told.push_back(time); });

    clip->play();
    EXPECT_EQ(clip->state(), State::Loading);
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing; })) << Svc::VideoPlayer::stateName(clip->state());
    EXPECT_NEAR(clip->duration(), 5.0, 0.1);

    // The position moves and pictures of the clip's size arrive.
    ASSERT_TRUE(waitFor([&] { return clip->currentTime() > 0.5 && !frames.empty(); }));
    EXPECT_EQ(frames.back()->bitmap().width(), 480);
    EXPECT_EQ(frames.back()->bitmap().height(), 270);
    EXPECT_EQ(frames.back()->bitmap().rgba(240, 135).a, 255) << "opaque";
    EXPECT_GT(clip->bufferedTime(), 0.5);
    EXPECT_GT(rangeRepliesFor("/video/104.mp4"), 0) << "read by range requests over the platform's client";

    // Near the end: it lands there, plays out and reports the end once.
    bool landed = false;
    clip->seek(clip->duration() - 0.3, [&](bool finished) { landed = finished; });
    ASSERT_TRUE(waitFor([&] { return landed; }));
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Ended; }));
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_DOUBLE_EQ(told[0], clip->duration());
    EXPECT_DOUBLE_EQ(clip->currentTime(), clip->duration());

    // Played again: from the start.
    clip->play();
    EXPECT_EQ(clip->state(), State::Playing);
    ASSERT_TRUE(waitFor([&] { return clip->currentTime() < 1.0; }));
    ASSERT_TRUE(waitFor([&] { return clip->currentTime() > 0.3; }));
    EXPECT_EQ(ends, 1);
}

TEST_F(MpvVideoPlayerTest, PausesAndStops)
{
    auto clip = player(webClip("/video/102.mp4"));
    clip->play();
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing && clip->currentTime() > 0.2; }));
    clip->pause();
    EXPECT_EQ(clip->state(), State::Paused);
    clip->play();
    EXPECT_EQ(clip->state(), State::Playing);
    clip->stop();
    EXPECT_EQ(clip->state(), State::Stopped);
    EXPECT_EQ(clip->duration(), 0);
    EXPECT_EQ(clip->lastFrame(), nullptr);
    // Played again after a stop: loads again.
    clip->play();
    EXPECT_EQ(clip->state(), State::Loading);
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing; }));
}

// The placeholder over plain http, and addresses that give no clip.
TEST_F(MpvVideoPlayerTest, ReportsWhatCannotBePlayedAsAFailure)
{
    struct Case {
        std::string url;
        State reported;
    } cases[] = {
        { "http://" + std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.http) + "/sp/7004.mp4",
            State::Playing },
        { webClip("/video/999.mp4"), State::Failed },
        { webClip("/download.html"), State::Failed },
        { "https://unknown.sandbox.test:1/video/101.mp4", State::Failed },
        { "file:///etc/passwd", State::Failed },
        { "", State::Failed },
    };
    for (const auto& item : cases) {
        states.clear();
        auto clip = player(item.url);
        clip->play();
        ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing || clip->state() == State::Failed; }))
            << item.url;
        EXPECT_EQ(clip->state(), item.reported) << item.url;
        EXPECT_EQ(states.back(), item.reported) << item.url;
    }
}

// Held while it loads, then sought: the picture there comes at the clip's size, drawn once
// the size is known (as the tour shows a clip at a fixed time).
TEST_F(MpvVideoPlayerTest, APausedSeekDrawsThePictureAtTheClipsSize)
{
    for (const char* path : { "/video/101.mp4", "/video/102.mp4", "/video/104.mp4" }) {
        auto clip = player(webClip(path));
        std::vector<std::shared_ptr<const Gfx::Image>> frames;
        clip->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) { frames.push_back(frame); });
        clip->play();
        clip->pause();
        ASSERT_TRUE(waitFor([&] { return clip->state() == State::Paused; })) << path;
        EXPECT_EQ(clip->currentTime(), 0) << path;
        bool landed = false;
        clip->seek(2.0, [&](bool finished) { landed = finished; });
        ASSERT_TRUE(waitFor([&] { return landed && !frames.empty() && frames.back(); })) << path;
        for (const auto& frame : frames) {
            ASSERT_TRUE(frame) << path;
            EXPECT_EQ(frame->bitmap().width(), 480) << path;
            EXPECT_EQ(frame->bitmap().height(), 270) << path;
        }
        EXPECT_EQ(clip->state(), State::Paused) << path;
    }
}

// A picture handed on may be drawn again on a later turn (a view keeps it): the pictures after
// it are drawn into other bitmaps while it is held.
TEST_F(MpvVideoPlayerTest, APictureHeldIsNotDrawnOverByTheNext)
{
    auto clip = player(webClip("/video/103.mp4"));
    std::shared_ptr<const Gfx::Image> held;
    Gfx::Bitmap asHeld;
    int after = 0;
    clip->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) {
        if (!frame)
            return;
        if (!held) {
            held = frame;
            asHeld = frame->bitmap();
            return;
        }
        ++after;
        EXPECT_NE(&frame->bitmap(), &held->bitmap());
    });
    clip->play();
    ASSERT_TRUE(waitFor([&] { return after >= 12; }));
    EXPECT_TRUE(held->bitmap() == asHeld) << "drawn over";
    EXPECT_FALSE(clip->lastFrame()->bitmap() == asHeld) << "the clip moves";
    EXPECT_EQ(clip->lastFrame()->bitmap().rgba(240, 135).a, 255);
}

// A player let go of while it loads or plays ends at once: mpv never waits on the main thread.
TEST_F(MpvVideoPlayerTest, EndsWhileLoadingOrPlaying)
{
    auto loading = player(webClip("/video/101.mp4"));
    loading->play();
    loading.reset();
    auto playing = player(webClip("/video/101.mp4"));
    playing->play();
    ASSERT_TRUE(waitFor([&] { return playing->state() == State::Playing; }));
    playing.reset();
    EXPECT_TRUE(Fnd::RunLoop::main().runUntilIdle());
}

// The component's engine over the real player: its view shows the pictures, its buffer figure
// follows the player's, and a stop takes the picture away (the cover shows again).
TEST_F(MpvVideoPlayerTest, TheManagerShowsThePictures)
{
    auto engine = player(webClip("/video/103.mp4"));
    auto manager = Svc::VideoPlayerManager::make(engine);
    manager->setAssetURL(Fnd::Str(webClip("/video/103.mp4")));
    manager->play();
    ASSERT_TRUE(waitFor([&] { return manager->pictureView()->image() != nullptr && manager->bufferProgress() > 0; }));
    EXPECT_EQ(manager->playState(), Svc::VideoPlayerManager::PlayState::Playing);
    EXPECT_LE(manager->bufferProgress(), 1.0);
    EXPECT_NEAR(manager->totalTime(), 11.0, 0.1);
    manager->stop();
    EXPECT_EQ(manager->pictureView()->image(), nullptr);
    EXPECT_EQ(manager->bufferProgress(), 0);
}

namespace {

// The process's threads (mpv runs a dozen while it holds a clip).
int processThreads()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The names the process's threads gave themselves.
std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

}

// mpv's built-in scripts stay unloaded: each holds a Lua state on a thread of its own for as
// long as the clip is held.
TEST_F(MpvVideoPlayerTest, StartsNoScriptsOfMpvsOwn)
{
    auto clip = player(webClip("/video/102.mp4"));
    clip->play();
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing && clip->lastFrame(); }));
    auto names = threadNames();
    auto named = [&](const char* part) {
        return std::count_if(
            names.begin(), names.end(), [&](const std::string& name) { return name.find(part) != std::string::npos; });
    };
    EXPECT_GT(named("mpv/"), 0) << "mpv's threads are named";
    EXPECT_EQ(named("lua"), 0) << "a script runs";
}

// Let go of while paused: mpv ends (its threads with it), the clip's place, length and state
// stay; played again it loads and goes on from there. Let go of while loading: back to idle,
// and played again from the start.
TEST_F(MpvVideoPlayerTest, LetGoOfAndLoadedAgainWhereItWas)
{
    auto clip = player(webClip("/video/101.mp4"));
    clip->play();
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing; }));
    bool landed = false;
    clip->seek(3.0, [&](bool finished) { landed = finished; });
    ASSERT_TRUE(waitFor([&] { return landed; }));
    clip->pause();
    const double place = clip->currentTime();
    const double length = clip->duration();
    ASSERT_GE(place, 2.9);
    const int threadsHeld = processThreads();
    ASSERT_TRUE(clip->holdsDecoder());

    clip->unload();
    EXPECT_FALSE(clip->holdsDecoder());
    EXPECT_EQ(clip->state(), State::Paused);
    EXPECT_DOUBLE_EQ(clip->currentTime(), place);
    EXPECT_DOUBLE_EQ(clip->duration(), length);
    EXPECT_LE(processThreads(), threadsHeld - 3) << "mpv's threads ended";
    EXPECT_TRUE(Fnd::RunLoop::main().runUntilIdle());

    states.clear();
    clip->play();
    EXPECT_EQ(clip->state(), State::Loading);
    EXPECT_TRUE(clip->holdsDecoder());
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing; }));
    // The first position mpv reports after loading again.
    ASSERT_TRUE(waitFor([&] { return clip->currentTime() != place; }));
    EXPECT_GE(clip->currentTime(), place - 0.05);
    EXPECT_LT(clip->currentTime(), place + 1.0) << "not from the start, not further on";
    ASSERT_TRUE(waitFor([&] { return clip->currentTime() > place + 0.3 && clip->lastFrame(); }));
    EXPECT_EQ(states, (std::vector<State> { State::Loading, State::Playing }));

    clip->stop();
    clip->play();
    ASSERT_EQ(clip->state(), State::Loading);
    clip->unload();
    EXPECT_EQ(clip->state(), State::Idle);
    EXPECT_FALSE(clip->holdsDecoder());
    clip->play();
    ASSERT_TRUE(waitFor([&] { return clip->state() == State::Playing; }));
    EXPECT_LT(clip->currentTime(), 1.0);
}

// The decoder runs on the configured number of threads (one unless set, 0 for one per core, at
// most sixteen): the process's threads while a clip plays, against one decoding thread.
TEST_F(MpvVideoPlayerTest, DecodesOnTheConfiguredThreads)
{
    auto threadsWhilePlaying = [&](std::optional<int> setting) {
        if (setting)
            Fnd::Config::shared().set("video.decoderThreads", *setting);
        else
            Fnd::Config::shared().set("video.decoderThreads", Fnd::Json::missing());
        auto clip = player(webClip("/video/104.mp4"));
        clip->play();
        EXPECT_TRUE(waitFor([&] { return clip->state() == State::Playing && clip->currentTime() > 0.3; }));
        int threads = processThreads();
        clip->unload();
        EXPECT_TRUE(Fnd::RunLoop::main().runUntilIdle());
        return threads;
    };
    const int one = threadsWhilePlaying(1);
    const int unset = threadsWhilePlaying(std::nullopt);
    const int eight = threadsWhilePlaying(8);
    const int perCore = threadsWhilePlaying(0);
    const int sixteen = threadsWhilePlaying(16);
    const int beyond = threadsWhilePlaying(100);
    Fnd::Config::shared().set("video.decoderThreads", Fnd::Json::missing());
    EXPECT_LE(unset, one + 1) << "one decoding thread unless set";
    EXPECT_GE(eight, one + 6) << "eight when set";
    EXPECT_LE(beyond, sixteen) << "sixteen at most";
    // FFmpeg's own choice: a thread per core and one more (at least three on two cores; on one
    // core, one).
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) >= 2) {
        EXPECT_GE(perCore, one + 2) << "0: one per core";
    }
}
