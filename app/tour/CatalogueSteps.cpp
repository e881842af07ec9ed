#include "app/tour/CatalogueSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "catalogue/GameClassifyVC.h"
#include "catalogue/GameNewServerVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/OpenFormVC.h"
#include "catalogue/ReserveGameVC.h"
#include "catalogue/ReserveMyGameVC.h"
#include "catalogue/SearchVC.h"
#include "catalogue/search/SearchRecommandView.h"
#include "catalogue/search/SearchView.h"
#include "platform/desktop/InputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace ZenthoApp {

namespace {

    // The ranking page on its new-game list or its welfare list, pushed over the home tab.
    bool tourRankingPage(TourRunner& tour, bool welfare)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameRankVC::make();
        if (!tourPush(tour, page) || page->gameNewAry.empty())
            return false;
        if (welfare && (!tour.tap(page->m_welfareBtn) || !tour.settle()))
            return false;
        return !page->shownList().empty();
    }

    // The reservation page pushed over the home tab, as the recommend page opens it; with "new"
    // on its first-release tab.
    std::shared_ptr<ReserveGameVC> tourReservationPage(TourRunner& tour, const char* showType)
    {
        if (!tourHome(tour))
            return nullptr;
        auto page = ReserveGameVC::make();
        if (showType)
            page->setShowType(Fnd::Str(showType));
        if (!tourPush(tour, page) || !tour.advance(1) || page->m_gameArray.empty() || page->m_firstGameArray.empty())
            return nullptr;
        return page;
    }

    // "我的预约" of the logged-in player, after reserving 沙海遗迹 on the reservation page (its
    // voucher card closed again).
    bool tourMyReservations(TourRunner& tour)
    {
        auto page = tourReservationPage(tour, nullptr);
        if (!page)
            return false;
        for (const auto& section : page->m_gameArray) {
            for (const auto& row : section) {
                if (row["gameid"].description() == "205" && row["status"].description() == "0")
                    page->attend(row);
            }
        }
        if (!tour.settle())
            return false;
        page->closeSuccessTipView();
        if (!tour.tap(page->myReserveBtn) || !tour.settle())
            return false;
        auto mine = tourTop<ReserveMyGameVC>(tour);
        return mine && !mine->dataAry().empty();
    }

    // The older classify page, which no screen opens, pushed over the home tab as the guide
    // shortcuts would push it, with its games and genre bar loaded.
    bool tourOlderClassifyPage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameClassifyVC::make();
        page->setInput(1);
        return tourPush(tour, page) && !page->gameAry.empty() && page->listBar;
    }

    // The new-server page as the BT page pushes it, on today's BT servers; with `days` its day
    // panel open.
    bool tourNewServerPage(TourRunner& tour, bool days)
    {
        if (!tourHome(tour))
            return false;
        auto page = GameNewServerVC::make();
        page->setTitle(Fnd::Str("每日新服"));
        page->setTableH(static_cast<float>(UI::Screen::main().height()));
        if (!tourPush(tour, page) || page->gameAry.empty())
            return false;
        return !days || (tour.tap(page->serverBtn1) && tour.settle() && !page->m_choseServerStateBtn->isHidden());
    }

    // The older server-open table, which no screen opens, pushed directly on the discount type.
    bool tourOpenForm(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = OpenFormVC::make();
        page->setGameType(2);
        return tourPush(tour, page) && !page->todayAry().empty();
    }

    // The search screen pushed over the home tab; the searches in `words` typed and sent with the
    // return key (they go into the history), the last one under `type` ("" stays on the
    // recommendations, the field emptied again).
    bool tourSearchPage(TourRunner& tour, std::initializer_list<const char*> words, const char* type)
    {
        if (!tourHome(tour))
            return false;
        auto page = SearchVC::make();
        page->setSearchType(Fnd::Str("game"));
        if (!tourPush(tour, page) || page->recoView->gameAry.empty())
            return false;
        for (const char* word : words) {
            if (!tourType(tour, page->searchText, word) || !tour.input().pressReturn() || !tour.settle())
                return false;
        }
        if (std::string_view(type).empty()) {
            page->clearSearchText();
            return tour.settle() && !page->recoView->hisAry.empty();
        }
        auto kind = std::find(SearchVC::searchTypes.begin(), SearchVC::searchTypes.end(), std::string_view(type));
        if (kind == SearchVC::searchTypes.end())
            return false;
        auto& button = page->m_typeBtnView_btn[static_cast<std::size_t>(kind - SearchVC::searchTypes.begin())];
        if (page->searchType().utf8() != type && (!tour.tap(button) || !tour.settle()))
            return false;
        return page->searchType().utf8() == type && !page->searchView->isHidden() && !page->searchAry.empty();
    }

}

std::vector<TourStep> CatalogueSteps::rankingAndReservations()
{
    return {
        { "ranking-new", [](TourRunner& tour) { return tourRankingPage(tour, false); } },
        { "ranking-benefits", [](TourRunner& tour) { return tourRankingPage(tour, true); } },
        { "reservation-page", [](TourRunner& tour) { return tourReservationPage(tour, nullptr) != nullptr; } },
        { "my-reservations", tourMyReservations },
        { "first-releases", [](TourRunner& tour) { return tourReservationPage(tour, "new") != nullptr; } },
        { "classify-old", tourOlderClassifyPage },
    };
}

std::vector<TourStep> CatalogueSteps::serversAndSearch()
{
    return {
        { "new-servers", [](TourRunner& tour) { return tourNewServerPage(tour, false); } },
        { "new-servers-days", [](TourRunner& tour) { return tourNewServerPage(tour, true); } },
        { "open-form", tourOpenForm },
        { "search", [](TourRunner& tour) { return tourSearchPage(tour, { "灵狐", "一二三四五六七八九十", "苍穹", "龙渊" }, ""); } },
        { "search-games", [](TourRunner& tour) { return tourSearchPage(tour, { "星河" }, "game"); } },
        { "search-gifts", [](TourRunner& tour) { return tourSearchPage(tour, { "礼包" }, "card"); } },
        { "search-activities", [](TourRunner& tour) { return tourSearchPage(tour, { "开" }, "activity"); } },
        { "search-servers", [](TourRunner& tour) { return tourSearchPage(tour, { "服" }, "server"); } },
    };
}

}
