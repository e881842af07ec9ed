// The trade records holding 500 orders in transfer, all counting down on the shared ticker: one
// tick with every visible row's remaining time updated, and one scroll frame of the list, each
// laid out and rendered at 2x as the desktop window does for every frame.

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "bench/BenchSandbox.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/services/CountDownManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "trade/TradeRecordCell.h"
#include "trade/TradeRecordVC.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct TradeRecords {
    TradeRecords()
        : sandbox("trade-records")
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        UserApi::loginWithUsername(Fnd::Str("demo001"), Fnd::Str("demo123"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo001")); }, [](const HTTPError&) { });
        Fnd::RunLoop::main().runUntilIdle();
        page = TradeRecordVC::make();
        UI::setRootViewController(*window, BaseNavVC::make(page));
        Fnd::RunLoop::main().runUntilIdle();
        // 500 unpaid orders with more than a day left each, in place of the sandbox's page.
        page->recordAry.clear();
        const std::int64_t now = Svc::CountDownManager::shared().elapsedSeconds();
        for (int i = 0; i < 500; ++i) {
            auto goods = GoodsModel::make();
            goods->gid = 100000 + i;
            goods->goods_status = GoodsModel::Ordered;
            goods->count_down = static_cast<std::int32_t>(now + 90000 + 37 * i);
            goods->gamename = Fnd::Str("星河战纪");
            goods->goods_title = Fnd::Str("满V战舰号 第" + std::to_string(i + 1) + "个");
            goods->goods_price = 100 + i;
            goods->xh_pay_total = 12.5 * i;
            page->recordAry.push_back(std::move(goods));
        }
        page->recordTable()->reloadData();
        window->layoutPass();
    }
    ~TradeRecords()
    {
        page.reset();
        window.reset();
    }
    int visibleCountDowns() const
    {
        int counting = 0;
        for (const auto& cell : page->recordTable()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<TradeRecordCell>(cell); row && row->stateLab->text().utf8().rfind("转移中", 0) == 0)
                ++counting;
        return counting;
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<TradeRecordVC> page;
};

// One second of the clock: the shared ticker posts its tick and every live row updates its
// line; then the frame.
void countDownTick(benchmark::State& state)
{
    TradeRecords records;
    if (records.visibleCountDowns() == 0) {
        state.SkipWithError("no count-down on screen");
        return;
    }
    for (auto _ : state) {
        Fnd::RunLoop::main().advance(1);
        records.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*records.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["cells"] = records.visibleCountDowns();
}
BENCHMARK(countDownTick)->Unit(benchmark::kMillisecond);

// One frame of the list moving 40 points (down the 500 rows and back up in turn): rows leave
// and come back from the reuse pool filled with another record and its count-down.
void scrollFrame(benchmark::State& state)
{
    TradeRecords records;
    double offset = 0;
    double step = 40;
    const auto& table = records.page->recordTable();
    const double end = table->contentSize().height - table->bounds().height();
    for (auto _ : state) {
        offset += step;
        if (offset > end || offset < 0)
            step = -step;
        table->setContentOffset({ 0, offset });
        records.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*records.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["cells"] = records.visibleCountDowns();
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);

}
