// A 200-KB guide article: its body turned into items line by line, the paragraphs measured,
// and the article page laid out from them, as the page does once its reply is in.

#include "bench/BenchDataDir.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameStrategyContent.h"
#include "discover/GameStrategyDetailVC.h"
#include "platform/foundation/Environment.h"
#include "platform/render/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr std::size_t articleBytes = 200 * 1024;

// Paragraphs of styled runs with entities, a picture every tenth line, a plain line now and
// then: what the platform's editors send.
std::string guideArticleBody()
{
    std::string body;
    for (int line = 0; body.size() < articleBytes; ++line) {
        if (line % 10 == 0)
            body += "<p><img src=\"https://web.sandbox.test/img/banner/10" + std::to_string(line % 8 + 1) + ".png\" alt=\"\"/></p>\n";
        else if (line % 7 == 0)
            body += "<p>没有样式的一行会被丢掉。</p>\n";
        else
            body += "<p><span style=\"font-family: 微软雅黑; font-size: 14px;\">第" + std::to_string(line)
                + "段：舰队等级达到20级后，记得到&ldquo;星港&rdquo;领取免费的改装零件&nbsp;&mdash;&mdash;"
                  "每日补给、远征奖励与公会商店的兑换券都在这里，Fleet level 20 unlocks the dock.</span></p>\n";
    }
    return body;
}

// The environment on the virtual clock with a key window, as the client runs headless.
struct ArticleScreen {
    ArticleScreen()
        : environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
        , body(guideArticleBody())
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
    }
    ~ArticleScreen() { window.reset(); }

    BenchDataDir dataDir { "guide" };
    Fnd::Environment environment;
    std::string body;
    std::shared_ptr<UI::Window> window;
};

void convertGuideArticle(benchmark::State& state)
{
    const std::string body = guideArticleBody();
    std::size_t items = 0;
    for (auto _ : state) {
        auto converted = GameStrategyContent::convert(body);
        items = converted.size();
        benchmark::DoNotOptimize(converted);
    }
    state.counters["items"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(convertGuideArticle)->Unit(benchmark::kMillisecond);

void measureGuideParagraphs(benchmark::State& state)
{
    ArticleScreen screen;
    auto items = GameStrategyContent::convert(screen.body);
    auto& metrics = UI::Screen::main();
    Gfx::Font font = Gfx::Font::system(metrics.fit(14));
    double width = metrics.width() - metrics.fit(26);
    for (auto _ : state) {
        double total = 0;
        for (const auto& item : items) {
            if (item.contentType == "text")
                total += ToolClass::getSpaceLabelHeight(Fnd::Str(item.contentStr), font, width, 0.5, 0).height;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(measureGuideParagraphs)->Unit(benchmark::kMillisecond);

// The whole page built from the article's fields and laid out in a navigation controller.
void layOutGuideArticle(benchmark::State& state)
{
    ArticleScreen screen;
    auto items = GameStrategyContent::convert(screen.body);
    for (auto _ : state) {
        auto page = GameStrategyDetailVC::make();
        auto navigation = UI::NavigationController::make(page);
        UI::setRootViewController(*screen.window, navigation);
        page->m_titleStr = Fnd::Str("星河战纪 新手舰队搭配指南");
        page->m_extend_1 = Fnd::Str("XHZJ-2024-VIP8");
        page->m_gameInfoData = Fnd::Json::object({ { "gameid", "101" }, { "gamename", "星河战纪" }, { "gameicon", "" } });
        page->m_contentArray = items;
        page->initSubview();
        screen.window->layoutPass();
        benchmark::DoNotOptimize(page->m_headView->frame());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(layOutGuideArticle)->Unit(benchmark::kMillisecond);

}
