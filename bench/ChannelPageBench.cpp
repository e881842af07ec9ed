// A channel page with 50 to 10,000 game rows: the BT page filled from a first-page reply (the
// mapping, the head view's layout and the first frame), and one scroll frame that takes cells
// from the reuse pool, rendered at 2x as the desktop window draws a frame, at 500 and 10,000
// rows beside the plain table's frame. The page's own start-up requests go to the sandbox on
// loopback before the measured loops.

#include "bench/BenchSandbox.h"
#include "bench/GameListScreen.h"
#include "bench/ThreadCpuTime.h"
#include "channels/BTGameVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

// A first page's data: ten hot games for the module, then the rows.
Fnd::Json firstPageData(int rows)
{
    Fnd::Json hot = Fnd::Json::array();
    for (int i = 0; i < rows + 10; ++i) {
        hot.push_back(Fnd::Json::object({ { "gameid", std::to_string(1000 + i) }, { "gamename", "第" + std::to_string(i) + "款游戏" },
            { "gameicon", "" }, { "genre_str", "角色扮演 奇幻" }, { "client_size", "512.5" }, { "tp_type", 0 },
            { "game_summary", "开服送VIP，上线领福利" }, { "game_download_url", "" },
            { "game_labels", Fnd::Json::array({ Fnd::Json::object({ { "label_name", "满V" }, { "bgcolor", "#FF5543" } }) }) } }));
    }
    return Fnd::Json::object({ { "user_today_signed", "0" }, { "hot_list", hot } });
}

// The BT page in a navigation controller in a key window of the current environment.
struct ChannelPage {
    explicit ChannelPage(int rows)
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        page = BTGameVC::make();
        UI::setRootViewController(*window, UI::NavigationController::make(page));
        window->layoutPass();
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        data = firstPageData(rows);
    }
    ~ChannelPage()
    {
        window.reset();
        page.reset();
    }
    // The page takes the reply as the transport hands it over: a fresh tree of its own.
    void fill(Fnd::Json reply)
    {
        page->setViewData(std::move(reply));
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        window->layoutPass();
    }

    // One frame of a quick scroll: two and a half rows further (back to the top at the end), a
    // layout pass that takes the cells coming into view from the reuse pool, a render at 2x.
    Gfx::Bitmap scrollFrame()
    {
        auto& table = *page->gameTable;
        double top = page->headView->frame().height();
        double range = table.contentSize().height - table.bounds().height() - top;
        if (scrollY < top)
            scrollY = top;
        scrollY += 262.5;
        if (scrollY > top + range)
            scrollY = top;
        table.setContentOffset({ 0, scrollY });
        window->layoutPass();
        return UI::ScreenRenderer::render(*window, 2);
    }

    std::shared_ptr<UI::Window> window;
    std::shared_ptr<BTGameVC> page;
    Fnd::Json data;
    double scrollY { 0 };
};

// The reply's copy is made outside the timing: the transport parses a new one for each page.
void fillAfterReply(benchmark::State& state)
{
    BenchSandbox sandbox("channel");
    ChannelPage channel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Fnd::Json reply = channel.data;
        state.ResumeTiming();
        channel.fill(std::move(reply));
        auto bitmap = UI::ScreenRenderer::render(*channel.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    double rows = static_cast<double>(channel.page->gameAry.size());
    state.counters["rows"] = rows;
    // CPU time per row, in seconds (printed with its SI prefix: "9.5u" is 9.5 µs).
    state.counters["per_row"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(fillAfterReply)->Unit(benchmark::kMillisecond)->Arg(50)->Arg(500)->Arg(5000)->Arg(10000);

void scrollFrameWithReuse(benchmark::State& state)
{
    BenchSandbox sandbox("channel");
    ChannelPage channel(500);
    channel.fill(channel.data);
    for (auto _ : state) {
        auto bitmap = channel.scrollFrame();
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["rows"] = static_cast<double>(channel.page->gameAry.size());
}
BENCHMARK(scrollFrameWithReuse)->Unit(benchmark::kMillisecond);

// The scroll frame at 500 and at 10,000 rows and the plain table's frame (TableScreenBench's
// `layoutAndRenderTableScreen`), one of each in turn per iteration so that all three meet the
// same load, in the thread's CPU time: the counters are each frame's mean in ms and the ratios of
// the 10,000-row frame to the 500-row one and to the plain table.
void scrollFramesBesideTable(benchmark::State& state)
{
    BenchSandbox sandbox("channel");
    ChannelPage small(500);
    small.fill(small.data);
    ChannelPage large(10000);
    large.fill(large.data);
    GameListWindow table;
    double spent[3] = { 0, 0, 0 };
    for (auto _ : state) {
        spent[0] += threadCpuSecondsOfFrame([&] { return small.scrollFrame(); });
        spent[1] += threadCpuSecondsOfFrame([&] { return large.scrollFrame(); });
        spent[2] += threadCpuSecondsOfFrame([&] { return table.frame(); });
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["rows500Ms"] = spent[0] / frames * 1000;
    state.counters["rows10000Ms"] = spent[1] / frames * 1000;
    state.counters["tableMs"] = spent[2] / frames * 1000;
    state.counters["to500"] = spent[1] / spent[0];
    state.counters["toTable"] = spent[1] / spent[2];
    state.counters["500ToTable"] = spent[0] / spent[2];
}
BENCHMARK(scrollFramesBesideTable)->Unit(benchmark::kMillisecond);

}
