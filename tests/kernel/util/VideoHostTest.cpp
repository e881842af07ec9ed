/*
 * Builds the placeholder video and frame picture addresses from the configured hosts, first with
 * video.host alone and then with video.plainHost as well.
 */
#include "kernel/util/VideoHost.h"
#include "platform/foundation/Config.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

// The placeholder video is plain http: on the host's plain-http port where one is configured.
TEST(VideoHostTest, ThePlaceholderComesOverPlainHttp)
{
    TestSupport::TestEnvironment environment;
    auto& config = Fnd::Config::shared();
    config.set("video.host", "web.sandbox.test:8443");
    EXPECT_EQ(VideoHost::placeholderVideoURL(), "http://web.sandbox.test:8443/sp/7004.mp4");
    EXPECT_EQ(VideoHost::frameURL("7 1"), "https://web.sandbox.test:8443/frame/7%201.jpeg");
    // Set only now, because the checks above need it absent; it moves the video to port 8080 and
    // leaves frames on 8443.
    config.set("video.plainHost", "web.sandbox.test:8080");
    EXPECT_EQ(VideoHost::placeholderVideoURL(), "http://web.sandbox.test:8080/sp/7004.mp4");
    EXPECT_EQ(VideoHost::frameURL("7"), "https://web.sandbox.test:8443/frame/7.jpeg");
}
