#include "platform/desktop/EventWaiter.h"
#include "platform/desktop/SdlLibrary.h"
#include "platform/foundation/GLibMainContext.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <dlfcn.h>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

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

using EventWaiterClock = std::chrono::steady_clock;

// The desktop waiter, noting each wait: the seconds the loop asked for, and when it ended.
class EventWaiterLog : public Desk::EventWaiter {
public:
    using Desk::EventWaiter::EventWaiter;
    using Desk::EventWaiter::wait;
    void wait(double seconds, std::span<pollfd> descriptors) override
    {
        asked.push_back(seconds);
        Desk::EventWaiter::wait(seconds, descriptors);
        ended.push_back(EventWaiterClock::now());
    }
    std::vector<double> asked;
    std::vector<EventWaiterClock::time_point> ended;
};

int eventWaiterFire(void* fired)
{
    *static_cast<bool*>(fired) = true;
    return 0;
}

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

// An idle client with a display connection sleeps until GLib's next timeout is due: one wait,
// for the timeout's time, that ends when it is due (not at the waiter's own 0.25 s step), and
// no wake-ups in between.
TEST(EventWaiterTest, AnIdleLoopSleepsUntilGLibsNextTimeoutIsDue)
{
    std::string error;
    ASSERT_TRUE(Desk::SdlLibrary::load(&error)) << error;
    TestSupport::TestEnvironment test;
    auto& loop = test.env().get<Fnd::RunLoop>();
    ASSERT_TRUE(Fnd::GLibMainContext::attach(loop, &error)) << error;
    void* glib = ::dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(glib);
    auto timeoutAdd = reinterpret_cast<unsigned (*)(unsigned, int (*)(void*), void*)>(::dlsym(glib, "g_timeout_add"));
    ASSERT_TRUE(timeoutAdd);

    EventWaiterPipe display;
    auto waiter = std::make_shared<EventWaiterLog>(0, display.fds[0], [] { return -1.0; });
    loop.setWaiter(waiter);
    // Whatever GLib had ready is done first.
    loop.runUntil([] { return true; }, 0);
    waiter->asked.clear();
    waiter->ended.clear();
    bool fired = false;
    auto start = EventWaiterClock::now();
    timeoutAdd(50, &eventWaiterFire, &fired);
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, TestSupport::realWait()));
    loop.setWaiter(nullptr);
    waiter->detach();

    ASSERT_FALSE(waiter->asked.empty());
    EXPECT_LE(waiter->asked.size(), 2u) << "woken only when the timeout was due (a millisecond short at most)";
    EXPECT_GT(waiter->asked.front(), 0.03);
    EXPECT_LE(waiter->asked.front(), 0.05);
    auto firstEnded = std::chrono::duration<double>(waiter->ended.front() - start).count();
    EXPECT_GE(firstEnded, 0.045) << "the wait ran until the timeout was due";
    EXPECT_LT(firstEnded, 0.25) << "the timeout, not the waiter's own step, ended the wait";
}
