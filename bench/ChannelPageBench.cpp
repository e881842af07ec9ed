// A channel page with 50 to 10,000 game rows: the BT page filled from a first-page reply (the
// mapping, the head view's layout and the first frame), and one scroll frame of 500 rows that
// takes cells from the reuse pool, rendered at 2x as the desktop window draws a frame. The
// page's own start-up requests go to the sandbox on loopback before the measured loops.

#include "bench/BenchSandboxClient.h"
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

// The BT page in a navigation controller in a key window on the virtual clock, against the
// sandbox.
struct ChannelPage {
    explicit ChannelPage(int rows)
        : client("channel")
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

    BenchSandboxClient client;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<BTGameVC> page;
    Fnd::Json data;
};

// The reply's copy is made outside the timing: the transport parses a new one for each page.
void fillAfterReply(benchmark::State& state)
{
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
    ChannelPage channel(500);
    channel.fill(channel.data);
    auto& table = *channel.page->gameTable;
    double top = channel.page->headView->frame().height();
    double range = table.contentSize().height - table.bounds().height() - top;
    double y = top;
    for (auto _ : state) {
        // One frame of a quick scroll: two and a half rows further.
        y += 262.5;
        if (y > top + range)
            y = top;
        table.setContentOffset({ 0, y });
        channel.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*channel.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["rows"] = static_cast<double>(channel.page->gameAry.size());
}
BENCHMARK(scrollFrameWithReuse)->Unit(benchmark::kMillisecond);

}
