#include "platform/foundation/Waiter.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// What ends a wait: a wake that came before it, a wake from another thread while it sleeps, or
// a ready descriptor, whose revents say so (and stay clear when the wait did not see it).
TEST(Waiter, WakesAndReadyDescriptorsEndTheWait)
{
    Fnd::Waiter waiter;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::array<pollfd, 1> watched { { { pipeFds[0], POLLIN, 0 } } };
    // A wait that nothing ends lasts the whole real-time wait; one that is ended returns early.
    double limit = TestSupport::realWait();
    auto endedEarly = [&] {
        auto start = std::chrono::steady_clock::now();
        waiter.wait(limit, watched);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < limit / 2;
    };

    waiter.wake();
    EXPECT_TRUE(endedEarly()) << "a wake before the wait";
    EXPECT_EQ(watched[0].revents, 0);

    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        waiter.wake();
    });
    EXPECT_TRUE(endedEarly()) << "a wake while the wait sleeps";
    waker.join();
    EXPECT_EQ(watched[0].revents, 0);

    // Without a limit (a negative one) the wait lasts until something ends it.
    std::atomic<bool> woken { false };
    std::thread lateWaker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        woken = true;
        waiter.wake();
    });
    waiter.wait(-1, watched);
    EXPECT_TRUE(woken) << "a wait without a limit returned before its wake";
    lateWaker.join();

    ASSERT_EQ(::write(pipeFds[1], "x", 1), 1);
    EXPECT_TRUE(endedEarly()) << "a ready descriptor";
    EXPECT_TRUE(watched[0].revents & POLLIN);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

}
