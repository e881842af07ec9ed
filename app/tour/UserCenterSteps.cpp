#include "app/tour/UserCenterSteps.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "shell/AppDelegateShell.h"
#include "kernel/texts/LanguageManage.h"
#include "screenparts/install/InstallToolView.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "usercenter/CenterView.h"
#include "usercenter/MyGameVC.h"
#include "usercenter/MyGiftVC.h"
#include "usercenter/MyInfoCenterVC.h"
#include "usercenter/MyTrackVC.h"
#include "usercenter/PersonInfoVC.h"
#include "usercenter/PersonalInfoGuidePopView.h"
#include "usercenter/SettingVC.h"
#include "usercenter/UserCenterVC.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // The first-run consent over the tab bar, shown again as on a first start.
    bool tourConsent(TourRunner& tour)
    {
        if (!tourBackToTabs(tour) || !tour.rootTabs())
            return false;
        tour.rootTabs()->view()->addSubview(PersonalInfoGuidePopView::make(UI::Screen::main().bounds()));
        return tour.settle() && tour.find(PersonalInfoGuidePopView::staticClassName()) != nullptr;
    }

    // Personal information of demo001, pushed directly (the rookie-task page leads there).
    bool tourPersonInfo(TourRunner& tour)
    {
        while (auto consent = tour.find(PersonalInfoGuidePopView::staticClassName()))
            consent->removeFromSuperview();
        if (!tourLogInAtHome(tour, "demo001", "demo123"))
            return false;
        auto page = PersonInfoVC::make();
        return tourPush(tour, page) && page->safeAry.size() == 4;
    }

    // The settings page over personal information.
    bool tourSettings(TourRunner& tour)
    {
        auto page = SettingVC::make();
        return tourPush(tour, page) && page->setAry.size() == 5;
    }

    // demo002 with two favourites and a claimed gift (as the detail pages make them), on my games
    // (showType 0) or my gifts (1).
    bool tourMyGames(TourRunner& tour, std::int32_t showType)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto ignore = [](Fnd::Json&&) {};
        auto ignoreFailure = [](const HTTPError&) {};
        for (const char* gameid : { "101", "202" })
            GameApi::userCollectGame(Fnd::Str(gameid), 1, ignore, ignore, ignoreFailure);
        GameApi::getGift(Fnd::Str("1003"), ignore, ignore, ignoreFailure);
        if (!tour.settle())
            return false;
        auto centre = MyInfoCenterVC::make();
        centre->setShowType(showType);
        if (!tourPush(tour, centre))
            return false;
        tour.settle();
        return showType == 0 ? !centre->myGameVC->gameAry.empty() : !centre->myGiftVC->giftAry.empty();
    }

    // demo002's footprints: the games it opened.
    bool tourFootprints(TourRunner& tour)
    {
        if (!tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto tracks = MyTrackVC::make();
        return tourPush(tour, tracks) && !tracks->gameAry.empty();
    }

    // The Me tab logged out, with the repair tool its first build offers closed.
    bool tourMeLoggedOut(TourRunner& tour)
    {
        if (!tourShowTab(tour, 4))
            return false;
        while (auto offer = tour.find(InstallToolView::staticClassName()))
            offer->removeFromSuperview();
        return tour.settle() && tourTop<UserCenterVC>(tour) != nullptr;
    }

    // The Me tab with its navigation stack emptied and no exchange card over it.
    std::shared_ptr<UserCenterVC> tourMeTab(TourRunner& tour)
    {
        // The card of the step before lies over the tab bar.
        if (auto shown = tourTop<UserCenterVC>(tour))
            shown->closeExchangePopup();
        if (!tourBackToTabs(tour))
            return nullptr;
        auto tabs = tour.rootTabs();
        if (!tabs || (tabs->selectedIndex() != 4 && !tourShowTab(tour, 4)))
            return nullptr;
        auto top = tour.topViewController();
        if (auto navigation = top ? top->navigationController() : nullptr) {
            navigation->popToRootViewController(false);
            tour.settle();
        }
        tourRemoveHomePopUps(tour);
        auto page = tourTop<UserCenterVC>(tour);
        if (page) {
            page->closeExchangePopup();
            page->m_exchangeCodeText->resignFirstResponder();
        }
        return page;
    }

    bool tourScript(TourRunner& tour, bool traditional)
    {
        if (LanguageManage::usesTraditionalCharacters() == traditional)
            return true;
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str(traditional ? "zh-Hant" : "zh-Hans"));
        Fnd::Environment::current().get<AppDelegateShell>().resetLanguageManage();
        // The rebuilt tab bar starts on home, whose pop-ups come again.
        return tour.settle() && tourHome(tour) != nullptr && tourClosePopUps(tour) && tourHome(tour) != nullptr;
    }

    // The Me tab of demo002 (a PLUS member), in simplified or traditional characters.
    bool tourMeLoggedIn(TourRunner& tour, bool traditional)
    {
        if (!tourScript(tour, traditional))
            return false;
        // A fresh session of demo002 (the steps before may have ended theirs).
        if (!traditional && !tourLogInAtHome(tour, "demo002", "demo456"))
            return false;
        auto page = tourMeTab(tour);
        if (!page)
            return false;
        page->getUserInfo();
        return tour.settle() && page->userModel;
    }

    // The result card of a gift code typed into the Me tab's box.
    bool tourGiftCodeCard(TourRunner& tour, const char* code)
    {
        if (!tourScript(tour, false))
            return false;
        auto page = tourMeTab(tour);
        if (!page)
            return false;
        page->m_exchangeCodeText->setText(Fnd::Str(code));
        page->codeExchange();
        return tour.settle() && page->m_exchangeView;
    }

    // The older "my" panel of demo002, laid directly over the tab bar (no screen shows it).
    bool tourOlderPanel(TourRunner& tour)
    {
        auto page = tourMeTab(tour);
        if (!page)
            return false;
        auto panel = CenterView::make(UI::Screen::main().bounds());
        tour.rootTabs()->view()->addSubview(panel);
        return tour.settle() && panel->userModel != nullptr;
    }

}

std::vector<TourStep> UserCenterSteps::loggedOut()
{
    return {
        { "me", tourMeLoggedOut },
    };
}

std::vector<TourStep> UserCenterSteps::profile()
{
    return {
        // The consent pop-up, personal information and settings.
        { "consent-pop-up", tourConsent },
        { "person-info", tourPersonInfo },
        { "settings", tourSettings },
        // The user's games, gifts and footprints.
        { "my-games", [](TourRunner& tour) { return tourMyGames(tour, 0); } },
        { "my-gifts", [](TourRunner& tour) { return tourMyGames(tour, 1); } },
        { "footprints", tourFootprints },
    };
}

std::vector<TourStep> UserCenterSteps::loggedIn()
{
    return {
        // The Me tab logged in.
        { "me-logged-in", [](TourRunner& tour) { return tourMeLoggedIn(tour, false); } },
        { "me-logged-in-traditional", [](TourRunner& tour) { return tourMeLoggedIn(tour, true); } },
        // The gift-code result cards: a membership, a bundle, and the same code again.
        { "gift-code-vip-card", [](TourRunner& tour) { return tourGiftCodeCard(tour, "VIP7DAYS"); } },
        { "gift-code-bundle-card", [](TourRunner& tour) { return tourGiftCodeCard(tour, "BUNDLE3"); } },
        { "gift-code-failed-card", [](TourRunner& tour) { return tourGiftCodeCard(tour, "VIP7DAYS"); } },
        { "me-older-panel", tourOlderPanel },
    };
}

std::vector<TourStep> UserCenterSteps::loggedInAgain()
{
    return {
        // The Me tab logged in.
        { "me-logged-in", [](TourRunner& tour) { return tourMeLoggedIn(tour, false); } },
    };
}

}
