// A game's comment tab with 1,000 comments, each with pictures and replies: the row heights of
// the whole list, and the pages' arrival (records mapped, rows measured) up to the first frame.

#include "bench/BenchDataDir.h"
#include "kernel/models/CommentModel.h"
#include "gamedetail/tabs/GameDetailCommentTable.h"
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

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int commentCount = 1000;

Fnd::Json profile(const std::string& nickname, int vip)
{
    return Fnd::Json::object({ { "user_nickname", nickname }, { "user_icon", "" }, { "user_level", 35 }, { "vip_level", vip } });
}

// Comment i: one to four sentences, one to five pictures, three replies in the list (one to
// another writer) of 2 to 9 in all.
Fnd::Json comment(int i)
{
    std::string text;
    for (int s = 0; s <= i % 4; ++s)
        text += "战舰建模非常精细，送的福利也很给力，公会战每周两次时间安排得挺合理。";
    Fnd::Json pictures = Fnd::Json::array();
    for (int p = 0; p <= i % 5; ++p)
        pictures.push_back(Fnd::Json::object({ { "pic_path", "https://web.sandbox.test/img/shot/1.png" },
            { "high_pic_path", "https://web.sandbox.test/img/shot/1.png" } }));
    Fnd::Json replies = Fnd::Json::array();
    for (int r = 0; r < 3; ++r) {
        Fnd::Json reply = Fnd::Json::object({ { "rid", std::to_string(i * 10 + r) }, { "content", "同意楼上的说法，新手七天签到送的东西很实在。" },
            { "community_info", profile("玩家" + std::to_string(r), r % 2) } });
        if (r == 1)
            reply.set("to_community_info", profile("玩家0", 0));
        replies.push_back(reply);
    }
    return Fnd::Json::object({ { "cid", std::to_string(1000 + i) }, { "content", text }, { "reply_count", 2 + i % 8 },
        { "like_count", i }, { "reward_integral", i % 3 == 0 ? 20 : 0 }, { "release_time", "1709265600" }, { "pics", pictures },
        { "reply_list", replies }, { "community_info", profile("星际旅人", i % 2) } });
}

std::vector<Fnd::Json> pages()
{
    std::vector<Fnd::Json> replies;
    for (int first = 0; first < commentCount; first += 12) {
        Fnd::Json list = Fnd::Json::array();
        for (int i = first; i < std::min(first + 12, commentCount); ++i)
            list.push_back(comment(i));
        replies.push_back(Fnd::Json::object({ { "state", "ok" }, { "data", list } }));
    }
    return replies;
}

// A key window on the virtual clock with the comment tab filling a screen.
struct CommentTab {
    CommentTab()
        : dataDir("comments")
        , environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        screen = UI::ViewController::make();
        UI::setRootViewController(*window, UI::NavigationController::make(screen));
        const auto bounds = screen->view()->bounds();
        tab = GameDetailCommentTable::make(Gfx::Rect { 0, 0, bounds.width(), bounds.height() + 40 });
        screen->view()->addSubview(tab);
        window->layoutPass();
    }
    ~CommentTab()
    {
        tab.reset();
        window.reset();
        screen.reset();
    }

    BenchDataDir dataDir;
    Fnd::Environment environment;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<UI::ViewController> screen;
    std::shared_ptr<GameDetailCommentTable> tab;
};

// Row heights of the whole list: text, pictures and reply lines measured for 1,000 comments.
void rowHeightsOf1000Comments(benchmark::State& state)
{
    CommentTab list;
    std::vector<std::shared_ptr<CommentModel>> comments;
    for (int i = 0; i < commentCount; ++i)
        comments.push_back(CommentModel::modelWithDict(comment(i)));
    for (auto _ : state) {
        double total = 0;
        for (const auto& item : comments)
            total += GameDetailCommentTable::getCellHeight(*item);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(rowHeightsOf1000Comments)->Unit(benchmark::kMillisecond);

// The 84 pages arriving (each record mapped and measured as the tab does), then a layout pass
// and the first frame rendered at 2x.
void firstFrameOf1000Comments(benchmark::State& state)
{
    CommentTab list;
    const auto replies = pages();
    for (auto _ : state) {
        for (std::size_t page = 0; page < replies.size(); ++page)
            list.tab->commentPageArrived(static_cast<std::int32_t>(page + 1), replies[page]);
        list.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*list.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    if (list.tab->commentAry().size() != commentCount)
        state.SkipWithError("the list did not fill");
}
BENCHMARK(firstFrameOf1000Comments)->Unit(benchmark::kMillisecond);

}
