// The welfare tab of the game detail page with 200 comments, each with pictures and replies:
// the row heights of a whole list, and one frame of nested scrolling (the page docked, the
// tab's list moved, laid out and rendered at 2x, as the desktop window does for every frame),
// also in turn with the plain table's frame.

#include "bench/BenchDataDir.h"
#include "bench/GameListScreen.h"
#include "bench/ThreadCpuTime.h"
#include "kernel/models/CommentModel.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseScrollView.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Comment i of a page: a text of one to four sentences, three pictures, five replies (three
// in the list, one of them to another writer).
Fnd::Json comment(int i)
{
    std::string text;
    for (int s = 0; s <= i % 4; ++s)
        text += "战舰建模非常精细，送的福利也很给力，公会战每周两次时间安排得挺合理。";
    Fnd::Json replies = Fnd::Json::array({});
    for (int r = 0; r < 3; ++r) {
        Fnd::Json reply = Fnd::Json::object({ { "content", "同意楼上的说法，新手七天签到送的东西很实在。" },
            { "community_info", Fnd::Json::object({ { "user_nickname", "玩家" + std::to_string(r) } }) } });
        if (r == 1)
            reply.set("to_community_info", Fnd::Json::object({ { "user_nickname", "玩家0" } }));
        replies.push_back(reply);
    }
    return Fnd::Json::object({ { "cid", std::to_string(1000 + i) }, { "content", text }, { "reply_count", 5 }, { "like_count", i },
        { "pics", Fnd::Json::array({ "https://web.sandbox.test/img/shot/1.png", "https://web.sandbox.test/img/shot/2.png",
                      "https://web.sandbox.test/img/shot/3.png" }) },
        { "reply_list", replies }, { "community_info", Fnd::Json::object({ { "user_nickname", "星际旅人" } }) } });
}

Fnd::Json page(int first, int count)
{
    Fnd::Json list = Fnd::Json::array({});
    for (int i = first; i < first + count; ++i)
        list.push_back(comment(i));
    return Fnd::Json::object({ { "state", "ok" }, { "data", list } });
}

// A key window on the virtual clock: a page whose outer BaseScrollView holds a header block
// and the welfare tab with 200 comments (pages of 12 as the server sends them).
struct WelfarePage {
    WelfarePage()
        : dataDir("welfare")
        , environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        screen = UI::ViewController::make();
        UI::setRootViewController(*window, UI::NavigationController::make(screen));
        const auto bounds = screen->view()->bounds();
        outer = BaseScrollView::make(bounds);
        screen->view()->addSubview(outer);
        tab = BTWelfareTableView::make({ 0, dock, bounds.width(), bounds.height() });
        tab->tableView()->setFrame({ 0, 0, bounds.width(), bounds.height() });
        outer->addSubview(tab);
        outer->setContentSize({ bounds.width(), dock + bounds.height() });
        outer->setDockOffset(dock);
        outer->addNestedTab(tab);
        outer->setHandBackTab(tab);
        tab->setGameModel(GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "game_type", 1 },
            { "game_description", "一款太空策略游戏。" }, { "benefit_content", "<p>上线送<b>VIP5</b></p>" } })));
        for (int first = 0, number = 1; first < 200; first += 12, ++number)
            tab->commentPageArrived(number, page(first, std::min(12, 200 - first)));
        outer->setContentOffset({ 0, dock });
        window->layoutPass();
    }
    ~WelfarePage()
    {
        tab.reset();
        outer.reset();
        window.reset();
        screen.reset();
    }

    // One frame: the tab's list moved 40 points further (down to 8,000 and back up to 2,000),
    // laid out and rendered at 2x.
    Gfx::Bitmap scrollFrame()
    {
        offset += step;
        if (offset > 8000 || offset < 2000)
            step = -step;
        tab->tableView()->setContentOffset({ 0, offset });
        window->layoutPass();
        return UI::ScreenRenderer::render(*window, 2);
    }

    static constexpr double dock = 400;
    double offset { 2000 };
    double step { 40 };
    BenchDataDir dataDir;
    Fnd::Environment environment;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<UI::ViewController> screen;
    std::shared_ptr<BaseScrollView> outer;
    std::shared_ptr<BTWelfareTableView> tab;
};

// Row heights of the whole list: text, pictures and reply lines measured for 200 comments.
void rowHeightsOf200Comments(benchmark::State& state)
{
    WelfarePage welfare;
    std::vector<std::shared_ptr<CommentModel>> comments;
    for (int i = 0; i < 200; ++i)
        comments.push_back(CommentModel::modelWithDict(comment(i)));
    for (auto _ : state) {
        double total = 0;
        for (const auto& item : comments)
            total += BTWelfareTableView::getCellHeight(*item);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(rowHeightsOf200Comments)->Unit(benchmark::kMillisecond);

// One frame of the docked page: the tab's list moves 40 points (down the list and back up in
// turn), the window is laid out and rendered at 2x.
void nestedScrollFrame(benchmark::State& state)
{
    WelfarePage welfare;
    welfare.tab->tableView()->setContentOffset({ 0, welfare.offset });
    for (auto _ : state) {
        auto bitmap = welfare.scrollFrame();
        benchmark::DoNotOptimize(bitmap);
    }
    if (!welfare.tab->vcCanScroll() || welfare.outer->canScroll())
        state.SkipWithError("the page did not dock");
}
BENCHMARK(nestedScrollFrame)->Unit(benchmark::kMillisecond);

// The same frame and the plain table's frame (TableScreenBench's `layoutAndRenderTableScreen`)
// in turn per iteration, in the thread's CPU time, so that both meet the same load: each frame's
// mean in ms and the ratio of the nested-scroll frame to the plain table's.
void nestedScrollFrameBesideTable(benchmark::State& state)
{
    WelfarePage welfare;
    welfare.tab->tableView()->setContentOffset({ 0, welfare.offset });
    GameListWindow table;
    double spent[2] = { 0, 0 };
    for (auto _ : state) {
        spent[0] += threadCpuSecondsOfFrame([&] { return welfare.scrollFrame(); });
        spent[1] += threadCpuSecondsOfFrame([&] { return table.frame(); });
    }
    if (!welfare.tab->vcCanScroll() || welfare.outer->canScroll())
        state.SkipWithError("the page did not dock");
    double frames = static_cast<double>(state.iterations());
    state.counters["frameMs"] = spent[0] / frames * 1000;
    state.counters["tableMs"] = spent[1] / frames * 1000;
    state.counters["toTable"] = spent[0] / spent[1];
}
BENCHMARK(nestedScrollFrameBesideTable)->Unit(benchmark::kMillisecond);

}
