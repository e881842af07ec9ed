// Layout and drawing of a list screen: a navigation controller over a 50-row table of games,
// laid out and rendered at 2x, as the desktop window does for every frame.

#include "platform/foundation/Environment.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class GameListScreen : public UI::ViewController, public UI::TableViewDataSource {
public:
    void viewDidLoad() override
    {
        setTitle("游戏列表");
        view()->setBackgroundColor(Gfx::Color::whiteColor());
        table = UI::TableView::make(view()->bounds());
        auto self = sharedAs<GameListScreen>();
        table->setDataSource(std::static_pointer_cast<UI::TableViewDataSource>(self));
        table->setRowHeight(16);
        view()->addSubview(table);
    }
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 50; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView& tableView, const UI::IndexPath& path) override
    {
        auto cell = tableView.dequeueReusableCellWithIdentifier("game");
        if (!cell)
            cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, "game");
        cell->textLabel()->setText("第 " + std::to_string(path.row + 1) + " 款 Game 游戏名称");
        cell->textLabel()->setFont(Gfx::Font::system(13));
        return cell;
    }
    std::shared_ptr<UI::TableView> table;
};

// A key window on the virtual clock showing the list under a navigation controller.
struct TableScreen {
    TableScreen()
        : dataDir(std::filesystem::temp_directory_path() / ("zentho-bench-table-" + std::to_string(::getpid())))
        , environment({ .dataDir = dataDir,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        screen = UI::ViewController::makeController<GameListScreen>();
        UI::setRootViewController(*window, UI::NavigationController::make(screen));
        window->layoutPass();
    }
    ~TableScreen()
    {
        window.reset();
        screen.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    std::filesystem::path dataDir;
    Fnd::Environment environment;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<GameListScreen> screen;
};

void layoutAndRenderTableScreen(benchmark::State& state)
{
    TableScreen list;
    for (auto _ : state) {
        list.screen->table->reloadData();
        list.screen->table->setNeedsLayout();
        list.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*list.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(layoutAndRenderTableScreen)->Unit(benchmark::kMillisecond);

void renderOnly(benchmark::State& state)
{
    TableScreen list;
    for (auto _ : state) {
        auto bitmap = UI::ScreenRenderer::render(*list.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(renderOnly)->Unit(benchmark::kMillisecond);

}
