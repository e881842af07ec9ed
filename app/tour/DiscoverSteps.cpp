#include "app/tour/DiscoverSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "catalogue/GameClassifyView.h"
#include "catalogue/GameNewServerVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "discover/AppCenterVC.h"
#include "discover/DiscoverVC.h"
#include "discover/GameCollectDiscountZoneVC.h"
#include "discover/GameCollectNewGameVC.h"
#include "discover/GameCollectVC.h"
#include "discover/GameStrategyDetailVC.h"
#include "discover/GameStrategyVC.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // The Discover tab at its root, reached from the home tab's root, whose tab bar shows.
    std::shared_ptr<DiscoverVC> tourDiscoverTab(TourRunner& tour)
    {
        if (!tourHome(tour) || !tourShowTab(tour, 1))
            return nullptr;
        auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tour.rootTabs()->selectedViewController());
        if (!navigation || navigation->viewControllers().empty())
            return nullptr;
        navigation->popToRootViewController(false);
        auto discover = std::dynamic_pointer_cast<DiscoverVC>(navigation->viewControllers().front());
        if (!discover || !tour.settle())
            return nullptr;
        // The classify page's filter panel, left open by an earlier step, covers the tab.
        if (auto page = discover->gameTypeClassifyVC; page && page->classifyView) {
            page->maskClick();
            if (!tour.settle())
                return nullptr;
        }
        return discover;
    }

    // The Discover tab on its classify page with the sample catalogue's games; with the filter
    // panel slid in when asked.
    bool tourClassifyPage(TourRunner& tour, bool panel)
    {
        auto discover = tourDiscoverTab(tour);
        if (!discover)
            return false;
        discover->setSelectIndex(0);
        auto page = discover->gameTypeClassifyVC;
        if (!page || !tour.settle() || page->gameAry.empty() || page->genreAry.empty())
            return false;
        if (!panel)
            return !page->classifyView;
        page->addClassifyView();
        return tour.settle() && page->classifyView && page->classifyView->frame().x() < page->view()->frame().width() / 2;
    }

    // The Discover tab on page `index` (分类, 排行, 新服), entered by a tap on its menu title, with
    // the page's list and the pill of the page.
    bool tourDiscoverPage(TourRunner& tour, size_t index)
    {
        auto discover = tourDiscoverTab(tour);
        if (!discover || index >= discover->menuItems().size() || !tour.tap(discover->menuItems()[index]) || !tour.settle())
            return false;
        if (discover->searchLab->text().utf8() != ZMChineseConvert::languageAutoConvert(index == 2 ? "搜新服" : "搜游戏"))
            return false;
        switch (index) {
        case 0:
            return tourClassifyPage(tour, false);
        case 1:
            return discover->gameRankVC && !discover->gameRankVC->shownList().empty();
        default:
            return discover->gameNewServerVC && !discover->gameNewServerVC->gameAry.empty();
        }
    }

    // The discount zone of the sample list 1 with its count-down, pushed over the home tab.
    bool tourDiscountZone(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameCollectDiscountZoneVC::make();
        page->setGame_list_id("1");
        return tourPush(tour, page) && !page->gameAry.empty();
    }

    // The new-game collection with its vouchers, pushed over the home tab.
    bool tourNewGameCollection(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameCollectNewGameVC::make();
        return tourPush(tour, page) && !page->gameAry.empty();
    }

    // A collection of the sample catalogue (31 with its banner, 32 without), pushed over the
    // home tab as a channel page's collection row opens it.
    bool tourGameCollection(TourRunner& tour, const char* id)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameCollectVC::make();
        page->setGame_list_id(Fnd::Str(id));
        return tourPush(tour, page) && !page->gameAry.empty();
    }

    // The guide list and one guide article (with its code, pictures and game bar), pushed over
    // the home tab for the logged-in demo user.
    bool tourGuideList(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameStrategyVC::make();
        return tourPush(tour, page) && !page->m_list_arr.empty();
    }

    bool tourGuideArticle(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameStrategyDetailVC::make();
        page->setNewsId(Fnd::Str("501"));
        return tourPush(tour, page) && !page->m_contentViews.empty();
    }

    // The app centre page, which no screen opens: presented in its own navigation controller.
    bool tourAppCentrePage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = AppCenterVC::make();
        tour.rootTabs()->presentViewController(BaseNavVC::make(page), true);
        return tour.settle() && tour.topViewController() == page;
    }

}

std::vector<TourStep> DiscoverSteps::tab()
{
    return {
        { "discover", [](TourRunner& tour) { return tourShowTab(tour, 1); } },
    };
}

std::vector<TourStep> DiscoverSteps::pages()
{
    return {
        { "classify", [](TourRunner& tour) { return tourClassifyPage(tour, false); } },
        { "classify-panel", [](TourRunner& tour) { return tourClassifyPage(tour, true); } },
        { "discover-classify", [](TourRunner& tour) { return tourDiscoverPage(tour, 0); } },
        { "discover-ranking", [](TourRunner& tour) { return tourDiscoverPage(tour, 1); } },
        { "discover-servers", [](TourRunner& tour) { return tourDiscoverPage(tour, 2); } },
        { "discount-zone", tourDiscountZone },
        { "new-game-collection", tourNewGameCollection },
        { "game-collection-banner", [](TourRunner& tour) { return tourGameCollection(tour, "31"); } },
        { "game-collection", [](TourRunner& tour) { return tourGameCollection(tour, "32"); } },
        { "guide-list", tourGuideList },
        { "guide-article", tourGuideArticle },
        { "app-centre-page", tourAppCentrePage },
    };
}

}
