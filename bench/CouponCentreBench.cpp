// The coupon centre's featured zone holding 200 limited-time vouchers that all count down: one
// tick of every visible cell's count-down, and one scroll frame of the list, each laid out and
// rendered at 2x as the desktop window does for every frame.

#include "bench/BenchSandbox.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/Clock.h"
#include "welfare/GoodVoucherCell.h"
#include "welfare/GoodVoucherVC.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct CouponCentre {
    CouponCentre()
        : sandbox("coupon-centre")
    {
        sandbox.server.clock().follow([] { return Fnd::Clock::main().wallSeconds(); });
        window = UI::Window::make();
        window->makeKeyAndVisible();
        page = GoodVoucherVC::make();
        page->setShowType(1);
        UI::setRootViewController(*window, UI::NavigationController::make(page));
        // The lists arrive; the zone's scroll and the rings run their course on the clock.
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        Fnd::RunLoop::main().advance(2);
        // 200 vouchers opening from one to 200 hours ahead, in place of the sandbox's page.
        const std::int64_t now = Fnd::Clock::main().wallSeconds();
        page->m_couponData.clear();
        for (int i = 0; i < 200; ++i)
            page->m_couponData.push_back(Fnd::Json::object({ { "coupon_id", std::to_string(900000 + i) }, { "status", "1" },
                { "begintime", now + 3600 * (i + 1) + 17 * i }, { "endtime", now + 3600 * (i + 2) }, { "amount", std::to_string(5 + i) },
                { "use_cdt", "满" + std::to_string(30 + i) + "元可用" }, { "coupon_name", "限时抢券第" + std::to_string(i + 1) + "张" },
                { "range", "全部游戏(H5除外)" }, { "get_count", "0" }, { "total_count", "100" } }));
        page->m_voucherTable->reloadData();
        window->layoutPass();
    }
    ~CouponCentre()
    {
        page.reset();
        window.reset();
    }
    int visibleCountDowns() const
    {
        int counting = 0;
        for (const auto& cell : page->m_voucherTable->visibleCells())
            if (auto voucher = std::dynamic_pointer_cast<GoodVoucherCell>(cell); voucher && voucher->_timer)
                ++counting;
        return counting;
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<GoodVoucherVC> page;
};

// One tick of every visible cell (as their timers fire in the same second), then the frame.
void countDownTick(benchmark::State& state)
{
    CouponCentre centre;
    if (centre.visibleCountDowns() == 0) {
        state.SkipWithError("no count-down on screen");
        return;
    }
    for (auto _ : state) {
        Fnd::Clock::main().advanceTimeOnly(1);
        for (const auto& cell : centre.page->m_voucherTable->visibleCells())
            if (auto voucher = std::dynamic_pointer_cast<GoodVoucherCell>(cell))
                voucher->timerRun();
        centre.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*centre.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["cells"] = centre.visibleCountDowns();
}
BENCHMARK(countDownTick)->Unit(benchmark::kMillisecond);

// One frame of the list moving 40 points (down the 200 rows and back up in turn): cells leave
// (their timers stop) and come in (setDict starts theirs).
void scrollFrame(benchmark::State& state)
{
    CouponCentre centre;
    double offset = 0;
    double step = 40;
    const double end = centre.page->m_voucherTable->contentSize().height - centre.page->m_voucherTable->bounds().height();
    for (auto _ : state) {
        offset += step;
        if (offset > end || offset < 0)
            step = -step;
        centre.page->m_voucherTable->setContentOffset({ 0, offset });
        centre.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*centre.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["cells"] = centre.visibleCountDowns();
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);

}
