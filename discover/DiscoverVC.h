#pragma once

#include "catalogue/GameRankVCDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/ui/PageMenuController.h"
#include "platform/ui/PageMenuDataSource.h"

#include <memory>

class GameNewServerVC;
class GameRankVC;
class GameTypeClassifyVC;

// Root screen of the Discover tab, in its least form: a paged container whose three pages, the
// classify page "分类", the ranking page "排行" and the new-server page "新服", are made together
// on the first request and kept. The search pill, the menu's look and the floating balls are
// still to be built.
class DiscoverVC : public UI::PageMenuController, public UI::PageMenuDataSource, public GameRankVCDelegate {
public:
    UI_OBJECT(DiscoverVC, UI::PageMenuController)

    void init() override;
    void viewDidLoad() override;

    int numbersOfChildControllersInPageController(UI::PageMenuController&) override { return 3; }
    Fnd::Str titleAtIndex(UI::PageMenuController&, int index) override;
    std::shared_ptr<UI::ViewController> viewControllerAtIndex(UI::PageMenuController&, int index) override;
    std::optional<double> widthForItemAtIndex(UI::PageMenuController&, int) override { return menuItemWidth + 5; }
    std::optional<Gfx::Rect> preferredFrameForMenuView(UI::PageMenuController&) override;
    std::optional<Gfx::Rect> preferredFrameForContentView(UI::PageMenuController&) override;

    // The pages' scroll reports; neither page sends them.
    void btScroll(double offsetY) override;
    void btScrollDidEndDecelerating() override { m_iconShown = true; }
    void btScrollDidEndDragging() override { m_iconShown = true; }

    std::shared_ptr<GameTypeClassifyVC> gameTypeClassifyVC;
    std::shared_ptr<GameRankVC> gameRankVC;
    std::shared_ptr<GameNewServerVC> gameNewServerVC;

private:
    void moveIcon(double) { }

    bool m_iconShown { true };
};
