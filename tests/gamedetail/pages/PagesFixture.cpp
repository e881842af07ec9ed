/*
 * Checks the server's flow after each test and steps the driver's clock past pager scrolls.
 */
#include "tests/gamedetail/pages/PagesFixture.h"

#include "tests/support/RealFlow.h"

namespace PagesTests {

void PagesFixture::TearDown() { TestSupport::expectRealFlow(server); }

std::string PagesFixture::topName() const
{
    auto top = navigation->topViewController();
    return top ? top->className() : std::string();
}

void PagesFixture::finishScroll()
{
    driver->advance(1);
    // Must follow the advance: the scroll's end can start a list load.
    settle();
}

}
