// One frame of the lucky wheel in the middle of its five-second spin, rendered at 2x as the
// desktop window draws a frame: the turned wheel picture (600 x 600 from the sandbox's web
// host), the winners ticker, the user box and the rules over the page's pictures. The login,
// the page's reply and the picture come from the sandbox on loopback before the measured loop.

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "bench/BenchSandbox.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "welfare/IntegralTurntableVC.h"

#include <benchmark/benchmark.h>

namespace {

struct SpinningWheel {
    SpinningWheel()
        : sandbox("wheel")
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        UserApi::loginWithUsername(Fnd::Str("demo001"), Fnd::Str("demo123"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo001")); },
            [](const HTTPError&) { });
        Fnd::RunLoop::main().runUntilIdle();
        page = IntegralTurntableVC::make();
        UI::setRootViewController(*window, BaseNavVC::make(page));
        window->layoutPass();
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        // Halfway through a spin to sector 5.
        page->drawReply(Fnd::Json::object({ { "state", "ok" },
            { "data", Fnd::Json::object({ { "reward_id", 5 }, { "type", "integral" }, { "amount", "20" } }) } }));
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        Fnd::RunLoop::main().advance(2.5);
        window->layoutPass();
    }
    ~SpinningWheel()
    {
        window.reset();
        page.reset();
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<IntegralTurntableVC> page;
};

void wheelSpinFrame(benchmark::State& state)
{
    SpinningWheel wheel;
    if (!wheel.page->turntableImg() || !wheel.page->turntableImg()->layer().animationForKey("rotate-layer")) {
        state.SkipWithError("the wheel is not spinning");
        return;
    }
    for (auto _ : state) {
        auto bitmap = UI::ScreenRenderer::render(*wheel.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["picture_loaded"] = wheel.page->turntableImg()->image() ? 1 : 0;
}
BENCHMARK(wheelSpinFrame)->Unit(benchmark::kMillisecond);

}
