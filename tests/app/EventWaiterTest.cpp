#include "platform/desktop/EventWaiter.h"
#include "platform/desktop/SdlLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

struct EventWaiterPipe {
    int fds[2] { -1, -1 };
    EventWaiterPipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~EventWaiterPipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void fill() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
};

}

// With a display connection to poll, the loop's descriptors are polled beside it and each
// one's readiness comes back in its own place; a ready one ends the wait at once.
TEST(EventWaiterTest, ReadyDescriptorsComeBackEachInItsPlace)
{
    std::string error;
    ASSERT_TRUE(Desk::SdlLibrary::load(&error)) << error;
    struct Case {
        bool firstReady;
        bool secondReady;
    };
    for (Case item : { Case { true, false }, Case { false, true }, Case { true, true } }) {
        SCOPED_TRACE(testing::Message() << item.firstReady << item.secondReady);
        EventWaiterPipe display, first, second;
        if (item.firstReady)
            first.fill();
        if (item.secondReady)
            second.fill();
        int serviced = 0;
        Desk::EventWaiter waiter(0, display.fds[0], [&] {
            ++serviced;
            return -1.0;
        });
        std::array<pollfd, 2> descriptors { pollfd { first.fds[0], POLLIN, 0 }, pollfd { second.fds[0], POLLIN, 0 } };
        waiter.wait(60, descriptors);
        EXPECT_EQ((descriptors[0].revents & POLLIN) != 0, item.firstReady);
        EXPECT_EQ((descriptors[1].revents & POLLIN) != 0, item.secondReady);
        EXPECT_EQ(serviced, 2) << "the window is serviced before and after the wait";
        waiter.detach();
    }
}
