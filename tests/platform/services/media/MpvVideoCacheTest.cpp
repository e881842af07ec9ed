#include "platform/foundation/Config.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/services/VideoCache.h"
#include "platform/services/VideoDiskCache.h"
#include "tests/platform/services/media/MpvVideoPlayerTest.h"

#include <gtest/gtest.h>

#include <filesystem>

// The player's bytes are kept in the data folder's video cache, within its limit; a clip played
// again is read from there; the settings page's cache is this one, and clearing it empties it.
TEST_F(MpvVideoPlayerTest, PlayedClipsAreKeptInTheBoundedCache)
{
    auto& config = Fnd::Config::shared();
    config.set("video.player", "mpv");
    config.set("video.cacheBytes", 400000);
    auto& cache = Svc::VideoCache::shared();
    EXPECT_EQ(&cache, Svc::VideoDiskCache::of(environment.env()).get()) << "the players' own";
    EXPECT_EQ(cache.totalCacheLength(), 0u);

    auto playUntilItMoves = [&](const std::string& path) {
        auto clip = player(webClip(path));
        clip->play();
        EXPECT_TRUE(waitFor([&] { return clip->state() == State::Playing && clip->currentTime() > 0.3; })) << path;
    };
    playUntilItMoves("/video/104.mp4");
    const int fetched = rangeRepliesFor("/video/104.mp4");
    EXPECT_GT(fetched, 0);
    // The whole clip (138 406 bytes) with the head of its part.
    EXPECT_GT(cache.totalCacheLength(), 138406u);
    EXPECT_LT(cache.totalCacheLength(), 139000u);
    EXPECT_FALSE(std::filesystem::is_empty(environment.env().dataDir() / Svc::VideoDiskCache::folderName));

    // Again: from the cache, no request.
    playUntilItMoves("/video/104.mp4");
    EXPECT_EQ(rangeRepliesFor("/video/104.mp4"), fetched);

    // Two more clips take the cache past its limit: the first clip goes.
    playUntilItMoves("/video/102.mp4");
    playUntilItMoves("/video/101.mp4");
    EXPECT_LE(cache.totalCacheLength(), 400000u);
    EXPECT_GT(cache.totalCacheLength(), 223663u);
    playUntilItMoves("/video/104.mp4");
    EXPECT_GT(rangeRepliesFor("/video/104.mp4"), fetched);
    EXPECT_LE(cache.totalCacheLength(), 400000u);

    cache.deleteAllCaches();
    EXPECT_EQ(cache.totalCacheLength(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(environment.env().dataDir() / Svc::VideoDiskCache::folderName));
}
