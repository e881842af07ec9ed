// One appearance of the logged-in Me tab against the sandbox on loopback: the service messages,
// the user reply handled (header, balance card, badge), the edition state, the coupon counter
// and the message badge set, and the page laid out. The login and the page's load come before
// the measured loop.

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "bench/BenchSandbox.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "usercenter/UserCenterVC.h"

#include <benchmark/benchmark.h>

namespace {

struct LoggedInMeTab {
    LoggedInMeTab()
        : sandbox("metab")
    {
        Fnd::UserDefaults::standard().setString("is_install", Fnd::Str("yes"));
        window = UI::Window::make();
        window->makeKeyAndVisible();
        UserApi::loginWithUsername(Fnd::Str("demo002"), Fnd::Str("demo456"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo002")); },
            [](const HTTPError&) { });
        Fnd::RunLoop::main().runUntilIdle();
        page = UserCenterVC::make();
        UI::setRootViewController(*window, BaseNavVC::make(page));
        window->layoutPass();
        Fnd::RunLoop::main().runUntilOnlyTransitions();
    }
    ~LoggedInMeTab()
    {
        window.reset();
        page.reset();
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<UserCenterVC> page;
};

void meTabAppearance(benchmark::State& state)
{
    LoggedInMeTab tab;
    if (!TempData::getuserdata()) {
        state.SkipWithError("no logged-in user");
        return;
    }
    for (auto _ : state) {
        tab.page->viewWillAppear(false);
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        tab.window->layoutPass();
        benchmark::DoNotOptimize(tab.page->m_nameLab->text());
    }
    state.counters["header_filled"] = tab.page->m_nameLab->text().utf8() == "老玩家" ? 1 : 0;
}
BENCHMARK(meTabAppearance)->Unit(benchmark::kMillisecond);

}
