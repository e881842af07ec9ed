#pragma once

#include <chrono>
#include <string_view>

namespace TestSupport {

// How long a test waits in real time, on a quiet machine, for what the virtual clock does not
// move: the web engine, the player, GTK, a child process, the network. The run loop's idle
// limit, the web and media waits and ctest's limit of each test (tests/CMakeLists.txt reads
// this line) are all taken from it.
constexpr double realWaitSeconds = 20;

// The factor ZENTHO_TEST_TIME_SCALE gives (scripts/test sets it from the machine's cores and
// load; a person may raise it); 1 when unset or not a positive number.
double realWaitScale();
// realWaitSeconds times the scale, times `share` for a wait that needs only part of it.
double realWait(double share = 1);
std::chrono::milliseconds realWaitDuration(double share = 1);

// Says on the test's output that a real-time wait for `what` ran out.
void reportRunOut(std::string_view what, double seconds);

}
