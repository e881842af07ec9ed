#pragma once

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

#include <memory>
#include <string>

// The plain list screen other frames are set beside: a 50-row table of games with one line of
// text a row.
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

// That screen under a navigation controller in a key window of the current environment.
struct GameListWindow {
    GameListWindow()
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        screen = UI::ViewController::makeController<GameListScreen>();
        UI::setRootViewController(*window, UI::NavigationController::make(screen));
        window->layoutPass();
    }
    ~GameListWindow()
    {
        window.reset();
        screen.reset();
    }
    // One frame as the desktop window makes it after a change of the list: the table reloaded,
    // a layout pass and a render at 2x.
    Gfx::Bitmap frame()
    {
        screen->table->reloadData();
        screen->table->setNeedsLayout();
        window->layoutPass();
        return UI::ScreenRenderer::render(*window, 2);
    }

    std::shared_ptr<UI::Window> window;
    std::shared_ptr<GameListScreen> screen;
};
