// The Video tab: one 0.1-s tick of the danmaku lanes with 500 records queued and five lanes in
// flight, and one frame of the feed moved by a paging scroll (the feed loaded from the sandbox
// on loopback beforehand).

#include "bench/BenchSandbox.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "video/FDanmakuModel.h"
#include "video/FDanmakuView.h"
#include "video/FDanmakuViewProtocol.h"
#include "video/ShortVideoVC.h"

#include <benchmark/benchmark.h>

namespace {

// Labels of the texts on a clock that has passed every record.
class BenchLaneHost : public FDanmakuViewProtocol {
public:
    std::shared_ptr<UI::View> danmakuViewWithModel(const FDanmakuModelProtocol& model) override
    {
        auto label = UI::Label::make(Gfx::Rect {});
        if (auto record = dynamic_cast<const FDanmakuModel*>(&model))
            label->setText(record->content);
        label->sizeToFit();
        return label;
    }
    void danmuViewDidClick(const std::shared_ptr<UI::View>&, Gfx::Point) override { }
    double currentTime() override { return 1e9; }
};

void danmakuTick(benchmark::State& state)
{
    BenchSandbox sandbox("danmaku");
    auto window = UI::Window::make();
    window->makeKeyAndVisible();
    auto host = std::make_shared<BenchLaneHost>();
    auto lanes = FDanmakuView::make(Gfx::Rect { 0, 64, 375, 250 });
    lanes->delegate = host;
    window->addSubview(lanes);
    // Five slow texts take the five lanes; the rest can never start while they fly.
    for (int i = 0; i < 5; ++i)
        lanes->modelsArr.push_back(std::make_shared<FDanmakuModel>(1, 1e6, Fnd::Str("这个游戏画面很棒，值得一玩")));
    lanes->checkAndBiu();
    for (int i = 0; i < 500; ++i)
        lanes->modelsArr.push_back(
            std::make_shared<FDanmakuModel>(1 + i % 3, 3 + i % 8, Fnd::Str("弹幕" + std::to_string(i))));
    if (lanes->danmakuViewArr().size() != 5) {
        state.SkipWithError("the lanes are not in flight");
        return;
    }
    for (auto _ : state)
        lanes->checkAndBiu();
    state.counters["queued"] = static_cast<double>(lanes->modelsArr.size());
    state.counters["flying"] = static_cast<double>(lanes->danmakuViewArr().size());
}
BENCHMARK(danmakuTick)->Unit(benchmark::kMicrosecond);

void feedPagingFrame(benchmark::State& state)
{
    BenchSandbox sandbox("feed");
    auto window = UI::Window::make();
    window->makeKeyAndVisible();
    auto tabs = UI::TabBarController::make();
    auto screen = ShortVideoVC::make();
    tabs->setViewControllers({ BaseNavVC::make(screen) });
    UI::setRootViewController(*window, tabs);
    window->layoutPass();
    Fnd::RunLoop::main().runUntilOnlyTransitions();
    window->layoutPass();
    if (screen->gameAry().empty()) {
        state.SkipWithError("the feed did not load");
        return;
    }
    auto table = screen->gameTable();
    const double page = ShortVideoVC::pageHeight();
    double offset = 0;
    for (auto _ : state) {
        // A quarter page a frame, down the first page and back.
        offset = offset >= page ? 0 : offset + page / 4;
        table->setContentOffset({ 0, offset });
        window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["games"] = static_cast<double>(screen->gameAry().size());
}
BENCHMARK(feedPagingFrame)->Unit(benchmark::kMillisecond);

}
