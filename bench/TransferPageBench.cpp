// The game transfer page offering 200 games (two columns) under its head block: a reload of
// "transfer_gamelist" to the first frame of the filled grid (the request to the sandbox on
// loopback, 200 games and two applications mapped, the head block resized, the reload and the
// frame rendered at 2x), and one scroll frame of the grid that takes cells from the reuse pool.

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "bench/BenchSandbox.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "rebate/MoveGameVC.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int offeredGames = 200;

// 200 games of the three types and two applications, as "transfer_gamelist" answers.
std::string transferListData()
{
    Fnd::Json games = Fnd::Json::array();
    for (int i = 0; i < offeredGames; ++i) {
        Fnd::Json game = Fnd::Json::object({ { "gameid", std::to_string(5000 + i) }, { "gamename", "第" + std::to_string(i) + "款游戏" },
            { "gameicon", "" }, { "genre_str", "策略" }, { "game_type", 1 + i % 3 } });
        if (i % 3 == 1)
            game.set("discount", "3.8");
        games.push_back(std::move(game));
    }
    Fnd::Json applications = Fnd::Json::array();
    for (int i = 0; i < 2; ++i)
        applications.push_back(Fnd::Json::object({ { "index_id", std::to_string(i + 1) }, { "gamename", "龙渊剑歌" }, { "gameicon", "" },
            { "endtime", 1709481599 } }));
    return Fnd::Json::object({ { "user_points", 1305 }, { "transfer_reward_list", games }, { "apply_log", applications } }).dump();
}

struct TransferPage {
    TransferPage()
        : sandbox("transfer")
    {
        std::string data = transferListData();
        sandbox.server.handlers().add("transfer_gamelist", [data](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(data); });
        window = UI::Window::make();
        window->makeKeyAndVisible();
        UserApi::loginWithUsername(Fnd::Str("demo002"), Fnd::Str("demo456"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo002")); }, [](const HTTPError&) { });
        Fnd::RunLoop::main().runUntilIdle();
        page = MoveGameVC::make();
        UI::setRootViewController(*window, BaseNavVC::make(page));
        Fnd::RunLoop::main().runUntilIdle();
        window->layoutPass();
    }
    ~TransferPage()
    {
        page.reset();
        window.reset();
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<MoveGameVC> page;
};

void gridFill(benchmark::State& state)
{
    TransferPage transfer;
    if (transfer.page->canMoveGameAry.size() != offeredGames) {
        state.SkipWithError("the games did not arrive");
        return;
    }
    for (auto _ : state) {
        transfer.page->getMoveGameList();
        Fnd::RunLoop::main().runUntilIdle();
        transfer.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*transfer.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["games"] = static_cast<double>(transfer.page->canMoveGameAry.size());
}
BENCHMARK(gridFill)->Unit(benchmark::kMillisecond);

void scrollFrame(benchmark::State& state)
{
    TransferPage transfer;
    auto& grid = *transfer.page->moveGameCollectView;
    const double range = grid.contentSize().height - grid.bounds().height();
    double y = 0;
    for (auto _ : state) {
        // One frame of a quick scroll: two and a half rows of cards further.
        y += 2.5 * 70;
        if (y > range)
            y = 0;
        grid.setContentOffset({ 0, y });
        transfer.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*transfer.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["games"] = static_cast<double>(transfer.page->canMoveGameAry.size());
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);

}
