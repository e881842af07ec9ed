// The market with 1,000 listings on sale: one page fill (the first page asked for, its twelve
// rows and the hot picks filled, laid out and rendered) and one scroll frame of a list holding
// every page, each rendered at 2x as the desktop window does for every frame.
#include "bench/BenchSandbox.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "trade/TradeVC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

struct Market {
    Market()
        : sandbox("trade-market")
    {
        sandbox.server.clock().follow([] { return Fnd::Clock::main().wallSeconds(); });
        sandbox.server.withDatabase([](Sandbox::Database& database) {
            database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                             "INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, status, "
                             "xh_ctime, xh_pay_total) SELECT 100000 + i, 102, '龙渊剑歌 满级号 第' || i || '号', '', 10 + i % 900, "
                             "1700000000 + i * 60, 3, 1690000000, i * 3.5 FROM n");
        });
        window = UI::Window::make();
        window->makeKeyAndVisible();
        page = TradeVC::make();
        UI::setRootViewController(*window, UI::NavigationController::make(page));
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        window->layoutPass();
    }
    ~Market()
    {
        page.reset();
        window.reset();
    }

    // Turns the loop until the list holds `rows` (10 s of real time at most).
    bool waitFor(std::size_t rows)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (page->goodsAry.size() < rows && std::chrono::steady_clock::now() < limit) {
            if (!Fnd::RunLoop::main().runOnce())
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return page->goodsAry.size() >= rows;
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<TradeVC> page;
};

void pageFill(benchmark::State& state)
{
    Market market;
    for (auto _ : state) {
        market.page->goodsAry.clear();
        market.page->reloadFirstPage();
        if (!market.waitFor(12)) {
            state.SkipWithError("no first page");
            return;
        }
        market.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*market.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(pageFill)->Unit(benchmark::kMillisecond);

// One frame of the list moving 40 points through all its pages and back in turn.
void scrollFrame(benchmark::State& state)
{
    Market market;
    // The 1,000 listings and the catalogue's own 17 on sale.
    constexpr std::size_t allRows = 1017;
    while (market.page->goodsAry.size() < allRows) {
        market.page->loadNextPage();
        if (!market.waitFor(std::min<std::size_t>(market.page->goodsAry.size() + 12, allRows)))
            break;
    }
    market.window->layoutPass();
    auto& table = *market.page->tradeTable;
    double offset = 0;
    double step = 40;
    const double end = table.contentSize().height - table.bounds().height();
    for (auto _ : state) {
        offset += step;
        if (offset > end || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        table.setContentOffset({ 0, offset });
        market.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*market.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["rows"] = static_cast<double>(market.page->goodsAry.size());
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);

}
