/*
 * Scales the tests' real-time waits: one base time, times a factor read from the environment on
 * first use and then kept, times the caller's share.
 */
#include "tests/support/RealWait.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

namespace TestSupport {

double realWaitScale()
{
    static const double scale = [] {
        const char* text = std::getenv("ZENTHO_TEST_TIME_SCALE");
        if (!text || !*text)
            return 1.0;
        // strtod leaves `end` where it stopped reading: "2x" leaves the x and is refused, "1.5"
        // reaches the end of the text and passes.
        char* end = nullptr;
        double value = std::strtod(text, &end);
        if (*end || !std::isfinite(value) || value <= 0) {
            std::cerr << "ZENTHO_TEST_TIME_SCALE=" << text << " is not a positive number: 1 taken\n";
            return 1.0;
        }
        return value;
    }();
    return scale;
}

double realWait(double share) { return realWaitSeconds * realWaitScale() * share; }

std::chrono::milliseconds realWaitDuration(double share)
{
    // Rounded up, so a tiny share still waits: 0.00001 of 20 s is 0.2 ms and becomes 1, not 0.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(realWait(share) * 1000)));
}

void reportRunOut(std::string_view what, double seconds)
{
    std::cerr << "gave up waiting for " << what << " after " << seconds << " s of real time (ZENTHO_TEST_TIME_SCALE="
              << realWaitScale() << ")\n";
}

}
