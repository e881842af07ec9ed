// The rebate block of the game detail page with a long rebate text (server HTML of some 60
// paragraphs): building it (the HTML read into rich text), and one unfold with its fold (the
// card and its button moved; the full text height is measured on the first unfold only).

#include "bench/BenchDataDir.h"
#include "kernel/models/GameModel.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "gamedetail/RebateView.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

std::shared_ptr<GameModel> longRebateGame()
{
    std::string content;
    for (int i = 1; i <= 60; ++i)
        content += "<p>单日充值满<b>" + std::to_string(i * 100) + "</b>元，返还<span style=\"color:#ff0000\">" + std::to_string(10 + i % 40)
            + "%</span>元宝，另送<i>高级道具礼包</i>一份（申请时请写明所需道具）。</p>";
    return GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "game_type", 1 },
        { "rebate_flash_content", "<p>限时活动：<b>首充</b>返利翻倍，以游戏内实际到账为准。</p>" }, { "rebate_content", content } }));
}

struct BenchEnvironment {
    BenchEnvironment()
        : dataDir("rebate")
        , environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
    }
    BenchDataDir dataDir;
    Fnd::Environment environment;
};

// The block made for the game: the fragments converted, joined and read as HTML.
void buildLongBlock(benchmark::State& state)
{
    BenchEnvironment bench;
    auto game = longRebateGame();
    for (auto _ : state) {
        auto block = RebateView::make({ 16, 0, 343, 165 }, game);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(buildLongBlock)->Unit(benchmark::kMicrosecond);

// One unfold and its fold, after the first: the card laid out again twice.
void unfoldAndFold(benchmark::State& state)
{
    BenchEnvironment bench;
    auto block = RebateView::make({ 16, 0, 343, 165 }, longRebateGame());
    for (auto _ : state) {
        block->toggle();
        block->toggle();
    }
    if (block->innerView()->frame().height() != 165)
        state.SkipWithError("the block did not fold back");
}
BENCHMARK(unfoldAndFold)->Unit(benchmark::kMicrosecond);

// The first unfold of a new block: the full text measured once.
void firstUnfold(benchmark::State& state)
{
    BenchEnvironment bench;
    auto game = longRebateGame();
    for (auto _ : state) {
        state.PauseTiming();
        auto block = RebateView::make({ 16, 0, 343, 165 }, game);
        state.ResumeTiming();
        block->toggle();
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(firstUnfold)->Unit(benchmark::kMicrosecond);

}
