#pragma once

#include "catalogue/GameNewServerVCDelegate.h"
#include "catalogue/GameRankVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/ui/PageMenuController.h"
#include "platform/ui/PageMenuDataSource.h"
#include "platform/ui/PageMenuDelegate.h"

#include <memory>

class GameNewServerVC;
class GameRankVC;
class GameTypeClassifyVC;

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class Label;
}

// Root screen of the Discover tab: a paged container whose menu is the navigation bar's title
// view, with the classify page "分类", the ranking page "排行" and the new-server page "新服",
// made together on the first request and kept. The search pill on the menu opens the search
// screen for games, or for servers on the new-server page. While on screen the tab shows the
// bar's picture and the floating balls; each login and logout asks for the floating entry.
class DiscoverVC : public UI::PageMenuController,
                   public UI::PageMenuDataSource,
                   public UI::PageMenuDelegate,
                   public GameRankVCDelegate,
                   public GameNewServerVCDelegate {
public:
    UI_OBJECT(DiscoverVC, UI::PageMenuController)

    void init() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    int numbersOfChildControllersInPageController(UI::PageMenuController&) override { return 3; }
    Fnd::Str titleAtIndex(UI::PageMenuController&, int index) override;
    std::shared_ptr<UI::ViewController> viewControllerAtIndex(UI::PageMenuController&, int index) override;
    std::optional<double> widthForItemAtIndex(UI::PageMenuController&, int) override { return menuItemWidth + 5; }
    std::optional<Gfx::Rect> preferredFrameForMenuView(UI::PageMenuController&) override;
    std::optional<Gfx::Rect> preferredFrameForContentView(UI::PageMenuController&) override;
    // Sets the pill's text and the search type by the entered page's "title".
    void didEnterViewController(UI::PageMenuController&, UI::ViewController&, const Fnd::Json& info) override;

    // The pill: pushes the search screen with the current search type.
    void to_search();
    void login() { getSuspendData(); }
    void loginOut() { getSuspendData(); }
    // Asks for the floating entry ("game_icon_best"); a reply that is not "ok" toasts its "msg".
    void getSuspendData();

    // The pages' scroll reports: accepted, without effect (neither page sends them).
    void btScroll(double) override { }
    void btScrollDidEndDecelerating() override { }
    void btScrollDidEndDragging() override { }

    const Fnd::Str& searchType() const { return m_searchType; }
    const std::shared_ptr<UI::Button>& searchBtn() const { return m_searchBtn; }

    std::shared_ptr<UI::Label> searchLab;
    std::shared_ptr<GameTypeClassifyVC> gameTypeClassifyVC;
    std::shared_ptr<GameRankVC> gameRankVC;
    std::shared_ptr<GameNewServerVC> gameNewServerVC;
    std::shared_ptr<const Gfx::Image> navImg;
    Gfx::Color defaultColor { Gfx::Color::rgb(0x565656) };
    Gfx::Color selectedColor { Gfx::Color::rgb(0x222222) };

private:
    void buildSearchPill();

    Fnd::Str m_searchType { "game" };
    std::shared_ptr<UI::Button> m_searchBtn;
};
