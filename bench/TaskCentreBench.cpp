// The task centre's appearance: its three replies (the task centre, the sign-in page with the
// sandbox's twenty days, the user record) handled and one layout pass, the page in a
// navigation controller in a key window on the virtual clock. Logging in and the page's own
// first requests go to the sandbox on loopback before the measured loop.

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "bench/BenchSandbox.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tasks/ZRTaskCenterVC.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Replies in the sandbox's shapes.
Fnd::Json signPageReply()
{
    Fnd::Json days = Fnd::Json::array();
    for (int day = 0; day < 20; ++day)
        days.push_back(Fnd::Json::object({ { "day_time", "02-" + std::to_string(10 + day) }, { "integral", 10 + day % 5 * 10 },
            { "is_sign", day % 3 == 0 ? 0 : 1 }, { "is_today", day == 18 ? 1 : (day == 19 ? 2 : 0) } }));
    return Fnd::Json::object({ { "state", "ok" }, { "msg", "" },
        { "data", Fnd::Json::object({ { "sign_list", days }, { "continued_days", 2 }, { "signed_days", 13 }, { "sign_integral", 30 },
                      { "integral", 520 }, { "day_time", "2024-03-01" } }) } });
}

Fnd::Json taskCentreReply()
{
    return Fnd::Json::object({ { "state", "ok" }, { "msg", "" },
        { "data", Fnd::Json::object({ { "newbie_task_status", "0" }, { "daily_task_status", "0" },
                      { "daily_task_reserver", Fnd::Json::object({ { "task_status", "1" }, { "description", "预约任意一款新游即可完成" } }) } }) } });
}

Fnd::Json userReply()
{
    return Fnd::Json::object({ { "state", "ok" }, { "msg", "" },
        { "data", Fnd::Json::object({ { "tgid", "1001" }, { "mobile", "138****8001" }, { "pingtaibi", "1000" }, { "idcard", "" },
                      { "real_name", "" }, { "user_nickname", "小试牛刀" }, { "user_icon", "" }, { "act_num", 2 }, { "user_level", 3 },
                      { "integral", 520 }, { "vip_show_2", 0 } }) } });
}

void taskCentreAppearance(benchmark::State& state)
{
    BenchSandbox sandbox("task-centre");
    UserApi::loginWithUsername(Fnd::Str("demo001"), Fnd::Str("demo123"),
        [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo001")); }, [](const HTTPError&) { });
    Fnd::RunLoop::main().runUntilOnlyTransitions();
    auto window = UI::Window::make();
    window->makeKeyAndVisible();
    auto page = ZRTaskCenterVC::make();
    UI::setRootViewController(*window, UI::NavigationController::make(page));
    window->layoutPass();
    Fnd::RunLoop::main().runUntilOnlyTransitions();
    const Fnd::Json centre = taskCentreReply();
    const Fnd::Json sign = signPageReply();
    const Fnd::Json user = userReply();
    for (auto _ : state) {
        page->taskCenterReply(centre);
        page->signReply(sign);
        page->userInfoReply(user);
        window->layoutPass();
    }
    window.reset();
    page.reset();
}
BENCHMARK(taskCentreAppearance)->Unit(benchmark::kMicrosecond);

}
