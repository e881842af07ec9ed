#include "app/tour/HomeSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "shell/AppCenterView.h"
#include "shell/KBTabbarController.h"
#include "shell/AppDelegateShell.h"
#include "kernel/texts/LanguageManage.h"
#include "home/CommendGameVC.h"
#include "home/HomeCommonVC.h"
#include "home/HomeVC.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // The home tab with its menu, search field and message badge.
    bool tourHomeTab(TourRunner& tour)
    {
        auto home = tourHome(tour);
        return home && home->pageCount() > 0 && home->searchView() && !home->searchView()->isHidden();
    }

    // The update prompt the new-version button opens, with the newest build's notes.
    bool tourUpdatePrompt(TourRunner& tour)
    {
        auto home = tourHome(tour);
        if (!home)
            return false;
        home->showNewVersion();
        return tour.settle() && tour.find("UpdateView") != nullptr;
    }

    // A server-defined page of the home tab ("新游推荐" of the sample catalogue), chosen in its menu.
    bool tourChannelPage(TourRunner& tour)
    {
        auto home = tourHome(tour);
        if (!home)
            return false;
        const auto& pages = home->pages();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto page = std::dynamic_pointer_cast<HomeCommonVC>(pages[i]);
            if (!page || page->eid() != 11)
                continue;
            home->setSelectIndex(static_cast<int>(i));
            return tour.settle() && !page->gameAry.empty() && page->viewOne->itemCount() > 0;
        }
        return false;
    }

    // The recommend page ("推荐") chosen in the home tab's menu, its list scrolled so that the
    // section `pick` names (null: the top) shows at the top.
    bool tourRecommend(TourRunner& tour, std::shared_ptr<UI::View> (*pick)(CommendGameVC&))
    {
        auto home = tourHome(tour);
        if (!home)
            return false;
        const auto& pages = home->pages();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto page = std::dynamic_pointer_cast<CommendGameVC>(pages[i]);
            if (!page)
                continue;
            home->setSelectIndex(static_cast<int>(i));
            if (!tour.settle() || page->bannerAry.empty() || !page->gameTable)
                return false;
            auto section = pick ? pick(*page) : nullptr;
            if (pick && (!section || section->isHidden() || section->frame().height() <= 0))
                return false;
            auto& table = *page->gameTable;
            double bottom = std::max(0.0, table.contentSize().height - table.frame().height());
            table.setContentOffset({ 0, section ? std::min(section->frame().y(), bottom) : 0 });
            return tour.settle();
        }
        return false;
    }

    bool tourRecommendTop(TourRunner& tour) { return tourRecommend(tour, nullptr); }

    bool tourRecommendModules(TourRunner& tour)
    {
        return tourRecommend(tour, [](CommendGameVC& page) -> std::shared_ptr<UI::View> { return page.game_manage_1[0]; });
    }

    // The plaque after the fourth module and the modules around it.
    bool tourRecommendPlaques(TourRunner& tour)
    {
        return tourRecommend(tour, [](CommendGameVC& page) -> std::shared_ptr<UI::View> { return page.m_insertADView[4]; });
    }

    // The trade strip and the genre tiles under it.
    bool tourRecommendGenres(TourRunner& tour)
    {
        return tourRecommend(tour, [](CommendGameVC& page) -> std::shared_ptr<UI::View> { return page.m_accountTradeView; });
    }

    // The user's choice of traditional characters rebuilds the interface, as the user centre's switch does.
    bool tourTraditional(TourRunner& tour)
    {
        if (!tourCloseGiftPopUps(tour) || !tourBackToTabs(tour))
            return false;
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hant"));
        Fnd::Environment::current().get<AppDelegateShell>().resetLanguageManage();
        return tour.settle() && tourClosePopUps(tour) && tourHomeTab(tour);
    }

}

std::vector<TourStep> HomeSteps::start()
{
    return {
        // What the start shows: the privacy consent (first start) or the server's pop-up over home.
        { "launch", [](TourRunner&) { return true; } },
        // Agrees to the consent and closes the server's pop-ups, as a person would.
        { "home", tourClosePopUps },
    };
}

std::vector<TourStep> HomeSteps::appCenter()
{
    return {
        { "app-center",
            [](TourRunner& tour) {
                auto tabs = std::dynamic_pointer_cast<KBTabbarController>(tour.rootTabs());
                if (!tourBackToTabs(tour) || !tourShowTab(tour, 0) || !tabs)
                    return false;
                // The centre button's action.
                tabs->centerBtnClick();
                return tour.settle() && tour.find(AppCenterView::staticClassName()) != nullptr;
            } },
    };
}

std::vector<TourStep> HomeSteps::homeTab()
{
    return {
        // The home tab of the logged-in demo user.
        { "home-tab", tourHomeTab },
    };
}

std::vector<TourStep> HomeSteps::pages()
{
    return {
        { "update-prompt", tourUpdatePrompt },
        { "channel", tourChannelPage },
        { "recommend", tourRecommendTop },
        { "recommend-modules", tourRecommendModules },
        { "recommend-plaques", tourRecommendPlaques },
        { "recommend-genres", tourRecommendGenres },
    };
}

std::vector<TourStep> HomeSteps::homeTabTraditional()
{
    return {
        { "home-tab-traditional", tourTraditional },
    };
}

std::vector<TourStep> HomeSteps::pagesTraditional()
{
    return {
        { "update-prompt-traditional", tourUpdatePrompt },
        { "channel-traditional", tourChannelPage },
        { "recommend-traditional", tourRecommendTop },
        { "recommend-modules-traditional", tourRecommendModules },
        { "recommend-plaques-traditional", tourRecommendPlaques },
        { "recommend-genres-traditional", tourRecommendGenres },
    };
}

}
