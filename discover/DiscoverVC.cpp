#include "discover/DiscoverVC.h"

#include "catalogue/GameNewServerVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "core/texts/ZMChineseConvert.h"
#include "platform/ui/Screen.h"

void DiscoverVC::init()
{
    PageMenuController::init();
    dataSource = std::weak_ptr<UI::PageMenuDataSource>(sharedAs<DiscoverVC>());
}

void DiscoverVC::viewDidLoad()
{
    PageMenuController::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
}

Fnd::Str DiscoverVC::titleAtIndex(UI::PageMenuController&, int index)
{
    static const char* const titles[] = { "分类", "排行", "新服" };
    return Fnd::Str(index >= 0 && index < 3 ? ZMChineseConvert::languageAutoConvert(titles[index]) : std::string("NONE"));
}

std::shared_ptr<UI::ViewController> DiscoverVC::viewControllerAtIndex(UI::PageMenuController&, int index)
{
    if (!gameTypeClassifyVC)
        gameTypeClassifyVC = GameTypeClassifyVC::make();
    if (!gameRankVC) {
        gameRankVC = GameRankVC::make();
        gameRankVC->setGameRankVCDelegate(std::weak_ptr<GameRankVCDelegate>(sharedAs<DiscoverVC>()));
    }
    if (!gameNewServerVC)
        gameNewServerVC = GameNewServerVC::make();
    switch (index) {
    case 0:
        return gameTypeClassifyVC;
    case 1:
        return gameRankVC;
    case 2:
        return gameNewServerVC;
    default:
        return UI::ViewController::make();
    }
}

std::optional<Gfx::Rect> DiscoverVC::preferredFrameForMenuView(UI::PageMenuController&)
{
    auto& screen = UI::Screen::main();
    return Gfx::Rect { 0, screen.statusBarHeight(), screen.width(), 44 };
}

std::optional<Gfx::Rect> DiscoverVC::preferredFrameForContentView(UI::PageMenuController&)
{
    auto& screen = UI::Screen::main();
    return Gfx::Rect { 0, 0, screen.width(), screen.height() };
}

void DiscoverVC::btScroll(double offsetY)
{
    m_iconShown = false;
    moveIcon(offsetY);
}
