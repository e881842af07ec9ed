// The classify page with 1,000 games of one genre: a genre tap to the first frame of its list
// (the request to the sandbox on loopback, the mapping of 1,000 games, the reload and the
// frame rendered at 2x as the desktop window draws it), and one scroll frame of that list that
// takes cells from the reuse pool.

#include "bench/BenchSandbox.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int genreGames = 1000;

// 1,000 BT games with a leading label and two tags each, as "gamelist" lists one genre.
std::string genreListData()
{
    Fnd::Json games = Fnd::Json::array();
    for (int i = 0; i < genreGames; ++i) {
        games.push_back(Fnd::Json::object({ { "gameid", std::to_string(5000 + i) }, { "game_type", "1" },
            { "gamename", "第" + std::to_string(i) + "款游戏" }, { "gameicon", "" }, { "genre_str", "角色扮演 仙侠" },
            { "first_label", Fnd::Json::object({ { "label_name", "满V" }, { "bgcolor", "#F21885" } }) },
            { "game_labels", Fnd::Json::array({ Fnd::Json::object({ { "label_name", "送VIP" }, { "bgcolor", "#FF5543" } }),
                                 Fnd::Json::object({ { "label_name", "仙侠" }, { "bgcolor", "3478F6" } }) }) } }));
    }
    return games.dump();
}

// The page in a navigation controller in a key window on the virtual clock, against the
// sandbox, whose "gamelist" answers every genre with the same 1,000 games.
struct ClassifyPage {
    ClassifyPage()
        : sandbox("classify")
    {
        std::string data = genreListData();
        sandbox.server.handlers().add("gamelist", [data](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(data); });
        AppDelegate::shared().frameAry = Fnd::Json::parse(R"(["1234","1","2","3","5"])");
        AppDelegate::shared().updateTypeIndex();
        window = UI::Window::make();
        window->makeKeyAndVisible();
        page = GameTypeClassifyVC::make();
        UI::setRootViewController(*window, UI::NavigationController::make(page));
        window->layoutPass();
        waitForList();
        while (page->genreAry.size() < 6)
            Fnd::RunLoop::main().runOnce();
    }
    ~ClassifyPage()
    {
        window.reset();
        page.reset();
    }
    void waitForList()
    {
        while (page->gameTable->refreshHeader()->isRefreshing() || page->gameAry.size() != genreGames)
            Fnd::RunLoop::main().runOnce();
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        window->layoutPass();
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<GameTypeClassifyVC> page;
};

// Alternates between two server genres, so every tap is a switch.
void genreSwitchToFirstFrame(benchmark::State& state)
{
    ClassifyPage classify;
    std::int64_t row = 4;
    for (auto _ : state) {
        row = row == 4 ? 5 : 4;
        classify.page->didSelectRowAtIndexPath(*classify.page->typeTable, UI::IndexPath::forRow(row, 0));
        // The header starts on the next turn and ends when the reply is in.
        Fnd::RunLoop::main().runOnce();
        classify.waitForList();
        auto bitmap = UI::ScreenRenderer::render(*classify.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["rows"] = static_cast<double>(classify.page->gameAry.size());
}
BENCHMARK(genreSwitchToFirstFrame)->Unit(benchmark::kMillisecond);

void scrollFrame(benchmark::State& state)
{
    ClassifyPage classify;
    auto& table = *classify.page->gameTable;
    double range = table.contentSize().height - table.bounds().height();
    double step = 2.5 * table.rectForRowAtIndexPath(UI::IndexPath::forRow(0, 0)).height();
    double y = 0;
    for (auto _ : state) {
        // One frame of a quick scroll: two and a half rows further.
        y += step;
        if (y > range)
            y = 0;
        table.setContentOffset({ 0, y });
        classify.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*classify.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["rows"] = static_cast<double>(classify.page->gameAry.size());
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);

}
