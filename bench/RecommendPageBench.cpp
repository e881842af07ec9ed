// The recommend page from a full reply: 25 modules (10 grids, 10 genre modules, 5 limited-time
// modules), 7 plaques, 8 genres, banner, notices, trials, new games, guides and trade goods.
// Assembly (its steps run one after the other), layout and the first render at 2x; then one
// scroll frame of the assembled page.

#include "bench/BenchDataDir.h"
#include "kernel/startup/AppDelegate.h"
#include "home/CommendGameVC.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using Fnd::Json;

// The id goes in as text and again at the end of the name, so game(101) has the gameid "101" and a
// title of its own; the other values are the same for each game.
Json game(int id)
{
    return Json::object({ { "gameid", std::to_string(id) }, { "game_type", 1 }, { "gamename", "星河战纪 " + std::to_string(id) },
        { "genre_str", "角色扮演" }, { "discount", "0.1" }, { "game_summary", "上线即送VIP12" }, { "client_size", "512M" },
        { "coupon_list", Json::array({ Json::object({ { "coupon_id", 2001 }, { "amount", "10" } }) }) } });
}

// Ids run from first to first + count - 1: games(300, 5) holds 300 to 304. A count of zero gives
// an empty array.
Json games(int first, int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(game(first + i));
    return list;
}

// Builds each section on its own, then gathers them under "data" beside "state"; assemble() hands
// only the "data" part to the page. No value is random or read from a clock, so runs work on the
// same content.
Json fullReply()
{
    Json modules = Json::array();
    for (int i = 0; i < 25; ++i) {
        // Indexes 0 to 9 get style 1, 10 to 19 style 2 and 20 to 24 style 3.
        const char* style = i < 10 ? "1" : i < 20 ? "2" : "3";
        // The step of 13 equals the list length, so no two modules share an id: module 0 holds 100
        // to 112, module 1 holds 113 to 125 and module 24 holds 412 to 424. The new games (300 to
        // 304) and hot games (400 to 409) below fall inside that range and so appear twice in the
        // reply.
        modules.push_back(Json::object({ { "style_id", style }, { "title", "热门模块 " + std::to_string(i + 1) },
            { "extend_endtime", "1924991999" }, { "param", Json::object({ { "genre_id", "3" } }) },
            { "list", games(100 + i * 13, 13) } }));
    }
    Json plaques = Json::object();
    // The keys run from table_plaque_2 to table_plaque_8. Each plaque is a whole game with the
    // plaque fields set on top; the four even ones get tp_type 1 and the three odd ones 2.
    for (int n = 2; n <= 8; ++n) {
        Json plaque = game(900 + n);
        plaque.set("tp_type", n % 2 == 0 ? 1 : 2);
        plaque.set("title", "限时活动 " + std::to_string(n));
        plaque.set("title2", "新区");
        plaque.set("labels", "充值3折 · 登录送坐骑");
        plaques.set("table_plaque_" + std::to_string(n), plaque);
    }
    Json genres = Json::array();
    for (int k = 1; k <= 8; ++k)
        genres.push_back(Json::object({ { "genre_id", std::to_string(k) }, { "lb_sort", k }, { "genre_name", "类型" + std::to_string(k) },
            { "bg_color", "#FF8A65" } }));
    Json notices = Json::array();
    for (int i = 0; i < 3; ++i)
        notices.push_back(Json::object({ { "title", "平台公告 " + std::to_string(i) }, { "intro", "活动截止到本月底" }, { "page_type", "no_jump" } }));
    Json slides = Json::array();
    for (int i = 0; i < 4; ++i)
        slides.push_back(Json::object({ { "title", "横幅 " + std::to_string(i) }, { "page_type", "no_jump" } }));
    Json trades = Json::array();
    for (int i = 0; i < 4; ++i)
        trades.push_back(Json::object({ { "gid", 700 + i }, { "gameid", "101" }, { "gamename", "星河战纪" },
            { "goods_title", "VIP12 满级舰队" }, { "goods_price", 688 }, { "show_time", 1709251200 } }));
    Json guides = Json::array();
    for (int i = 0; i < 3; ++i)
        guides.push_back(Json::object({ { "news_id", 501 + i }, { "title", "新手指南" }, { "title2", "开局三艘战舰怎么选？" }, { "xiaobian", "小星" } }));
    Json menu = Json::array();
    for (int i = 1; i <= 9; ++i)
        menu.push_back(Json::object({ { "menu_id", std::to_string(i) } }));

    // The same slides fill both slider lists. module_line_num has to agree with the value
    // assemble() puts into the AppDelegate.
    Json data = Json::object({ { "module_line_num", "2" }, { "user_today_signed", "0" }, { "max_gameid", "205" },
        { "icon_menu_list", Json::object({ { "list", menu } }) }, { "slider_list", slides }, { "slider_list_2", slides },
        { "luobogonggao", notices }, { "index_page_new", Json::object({ { "list", games(300, 5) } }) },
        { "index_page_hot", Json::object({ { "list", games(400, 10) } }) },
        { "trial_list", Json::array({ Json::object({ { "tid", 601 }, { "title", "升到20级" }, { "reward", "5元" } }) }) },
        { "table_plaque", plaques },
        { "content_34", Json::object({ { "title", "限时折扣(每日10点更新)" }, { "extend_endtime", "1924991999" }, { "game_items", games(500, 6) } }) },
        { "game_manage_1234", modules }, { "strategy_list", guides }, { "trade_list", trades },
        { "recommend_genre", Json::object({ { "title", "热门分类" }, { "list", genres } }) } });
    return Json::object({ { "state", "ok" }, { "data", data } });
}

// A key window on the virtual clock showing the recommend page under a navigation controller.
struct RecommendScreen {
    // The initializer list brings up the environment before the body makes the window and page.
    // The page's first build and layout end here, so a benchmark that makes the screen ahead of
    // its loop doesn't time them.
    RecommendScreen()
        : dataDir("recommend")
        , environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
        , reply(fullReply())
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        page = CommendGameVC::make();
        UI::setRootViewController(*window, UI::NavigationController::make(page));
        // The header is built over turns.
        finishBuild();
        window->layoutPass();
    }
    // Lets go of the window, then the page, while the environment is still there: members are
    // destroyed only after this body has run.
    ~RecommendScreen()
    {
        window.reset();
        page.reset();
    }

    // Can be called again on the same page, as the first benchmark does in each iteration. The
    // order matters: the data starts the steps, the loop runs them out, and the layout pass comes
    // last so that it sees the finished content.
    void assemble()
    {
        AppDelegate::shared().module_line_num = "2";
        page->setViewData(reply["data"]);
        // Its steps, a turn each, then the queued table reload.
        finishBuild();
        // Advancing by zero leaves the virtual clock where it is.
        Fnd::RunLoop::main().advance(0);
        window->layoutPass();
    }

    // Asks the page before each turn, so it returns at once when nothing is being built. There is
    // no limit on turns: the page must reach the end of its build through the main run loop alone.
    void finishBuild()
    {
        while (page->isBuilding())
            Fnd::RunLoop::main().runOnce();
    }

    // Members are initialized in this order and destroyed in reverse: the environment takes its
    // path from dataDir, so the directory must come first and outlive it.
    BenchDataDir dataDir;
    Fnd::Environment environment;
    Json reply;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<CommendGameVC> page;
};

// The screen is made outside the loop, so the time covers assemble() and one render. Later
// iterations set the same data on a page that already shows it.
void assembleLayoutAndFirstRender(benchmark::State& state)
{
    RecommendScreen screen;
    for (auto _ : state) {
        screen.assemble();
        auto bitmap = UI::ScreenRenderer::render(*screen.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
    // Reported beside the time to show how tall a header was built; 0 means the page has none.
    state.counters["header_height"] = screen.page->headView ? screen.page->headView->frame().height() : 0;
}
BENCHMARK(assembleLayoutAndFirstRender)->Unit(benchmark::kMillisecond);

// Assembly is done before the loop, so an iteration times one offset change, the layout it causes
// and a render of the whole window.
void scrollFrame(benchmark::State& state)
{
    RecommendScreen screen;
    screen.assemble();
    auto& table = *screen.page->gameTable;
    double offset = 0;
    for (auto _ : state) {
        // 12 points a frame, down the header and back to the top at its end.
        offset += 12;
        // The furthest offset is the content height less the visible height: 3000 points of
        // content in a 700 point table wrap to 0 once the offset passes 2300. Content no taller
        // than the table keeps it at 0.
        if (offset > table.contentSize().height - table.frame().height())
            offset = 0;
        table.setContentOffset({ 0, offset });
        screen.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*screen.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);

}
