// The search screen while a person types: one keystroke (the field's change re-arms the 0.5 s
// typing delay), one emptying of the field (the recommendations drawn again with the history's
// 11 chips read from the database), and 200 result rows filled, laid out and rendered at 2x.
// The screen's hot-word request goes to the sandbox on loopback before the measured loops.
#include "api/store/DBHelper.h"
#include "bench/BenchSandbox.h"
#include "catalogue/SearchVC.h"
#include "catalogue/search/SearchRecommandView.h"
#include "catalogue/search/SearchView.h"
#include "kernel/models/GameModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The search screen in a navigation controller in a key window on the virtual clock, against
// the sandbox, with 11 words in the history.
struct SearchScreen {
    SearchScreen()
        : client("search")
    {
        {
            DBHelper database;
            database.inittables();
            for (int i = 0; i < DBHelper::searchLimit; ++i)
                database.insertSearchRecord(Fnd::Str("搜索词第" + std::to_string(i) + "个长一些"));
            database.close();
        }
        window = UI::Window::make();
        window->makeKeyAndVisible();
        screen = SearchVC::make();
        screen->setSearchType(Fnd::Str("game"));
        UI::setRootViewController(*window, UI::NavigationController::make(screen));
        window->layoutPass();
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
        screen->searchText->becomeFirstResponder();
    }
    ~SearchScreen()
    {
        window.reset();
        screen.reset();
    }

    BenchSandbox client;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<SearchVC> screen;
};

// A keystroke in a non-empty field: the change cancels the pending search and arms a new one.
void keystroke(benchmark::State& state)
{
    SearchScreen search;
    search.screen->searchText->insertText("星");
    for (auto _ : state) {
        search.screen->searchText->insertText("河");
        search.screen->searchText->deleteBackward();
    }
    state.counters["keystrokes"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Fnd::RunLoop::main().cancelPerforms(search.screen.get());
}
BENCHMARK(keystroke)->Unit(benchmark::kMicrosecond);

// The field emptied by a keystroke: the recommendations come back with the 11 chips read again,
// then laid out.
void emptyFieldRedrawsHistory(benchmark::State& state)
{
    SearchScreen search;
    auto& field = *search.screen->searchText;
    for (auto _ : state) {
        field.insertText("星");
        field.deleteBackward();
        search.window->layoutPass();
    }
    state.counters["chips"] = static_cast<double>(search.screen->recoView->hisAry.size());
    Fnd::RunLoop::main().cancelPerforms(search.screen.get());
}
BENCHMARK(emptyFieldRedrawsHistory)->Unit(benchmark::kMicrosecond);

// 200 result rows: the reply's games mapped to models, the list reloaded, a layout pass and one
// frame at 2x.
void fill200Rows(benchmark::State& state)
{
    SearchScreen search;
    Fnd::Json rows = Fnd::Json::array();
    for (int i = 0; i < 200; ++i)
        rows.push_back(Fnd::Json::object({ { "gameid", std::to_string(1000 + i) }, { "gamename", "第" + std::to_string(i) + "款游戏" },
            { "gameicon", "" }, { "game_type", 1 + i % 3 }, { "genre_str", "角色扮演 奇幻" }, { "client_size", "512.5" },
            { "discount", i % 2 ? "4.5" : "" } }));
    search.screen->searchView->setHidden(false);
    for (auto _ : state) {
        std::vector<std::shared_ptr<GameModel>> games;
        for (const auto& entry : rows.items())
            games.push_back(GameModel::modelWithDict(entry));
        search.screen->searchView->reload(games, Fnd::Str("游戏"), Fnd::Str("game"), 1, 0);
        search.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*search.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(fill200Rows)->Unit(benchmark::kMillisecond);

}
