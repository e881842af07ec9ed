#include "platform/foundation/RunLoop.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Settling waits for other threads' work (transfers, the web engine) as long as any real wait.
    Fnd::RunLoop::setIdleLimit(TestSupport::realWait());
    return RUN_ALL_TESTS();
}
