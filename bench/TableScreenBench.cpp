// Layout and drawing of a list screen: a navigation controller over a 50-row table of games,
// laid out and rendered at 2x, as the desktop window does for every frame.

#include "bench/BenchDataDir.h"
#include "bench/GameListScreen.h"
#include "platform/foundation/Environment.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// A key window on the virtual clock showing the list under a navigation controller.
struct TableScreen {
    TableScreen()
        : dataDir("table")
        , environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
    }
    ~TableScreen()
    {
        list.reset();
    }

    BenchDataDir dataDir;
    Fnd::Environment environment;
    std::unique_ptr<GameListWindow> list { std::make_unique<GameListWindow>() };
};

void layoutAndRenderTableScreen(benchmark::State& state)
{
    TableScreen screen;
    for (auto _ : state) {
        auto bitmap = screen.list->frame();
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(layoutAndRenderTableScreen)->Unit(benchmark::kMillisecond);

void renderOnly(benchmark::State& state)
{
    TableScreen screen;
    for (auto _ : state) {
        auto bitmap = UI::ScreenRenderer::render(*screen.list->window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(renderOnly)->Unit(benchmark::kMillisecond);

}
