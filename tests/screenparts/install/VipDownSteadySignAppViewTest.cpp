/*
 * Taps the install button for five combinations of given address and server flag, and counts what
 * the application opens. The flag and the fallback address sit on the shared AppDelegate, so each
 * case sets its flag before the offer is made and tapped.
 */
#include "kernel/startup/AppDelegate.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Application.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The install address: the given one, else the personal-sign address, only while the server
// allows the stable edition; only accepted install links are opened.
TEST(VipDownSteadySignAppView, InstallsOnlyAnAcceptedAddress)
{
    TestSupport::TestEnvironment environment;
    // Makes zentho.test a platform host: web.zentho.test then passes the address check, while
    // elsewhere.example is refused even with the flag at "1".
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ "zentho.test" }));
    auto& app = AppDelegate::shared();
    app.installUrlPersonSignApp = "https://web.zentho.test/sign";
    struct Case {
        const char* name;
        const char* given;
        const char* personalShow;
        bool opened;
    };
    const Case cases[] = {
        { "given platform address", "https://web.zentho.test/stable", "1", true },
        { "given address while the server does not allow it", "https://web.zentho.test/stable", "0", false },
        { "given foreign address", "https://elsewhere.example/stable", "1", false },
        { "fallback allowed", "", "1", true },
        { "fallback while the server does not allow it", "", "0", false },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        app.personalShow = test.personalShow;
        auto offer = VipDownSteadySignAppView::make(Gfx::Rect { 0, 0, 375, 812 });
        offer->setIconUrl(Fnd::Str(""), Fnd::Str(test.given));
        // The list of opened addresses is shared by the cases of this loop, so the tap is judged
        // by growth, 1 or 0, and not by total size.
        auto before = Fnd::Application::shared().openedURLs().size();
        offer->installClick();
        EXPECT_EQ(Fnd::Application::shared().openedURLs().size() - before, test.opened ? 1u : 0u);
    }
}

}
