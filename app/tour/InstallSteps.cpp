#include "app/tour/InstallSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/install/DownView.h"
#include "screenparts/install/InstallToolView.h"
#include "install/TrustVC.h"
#include "platform/ui/TabBarController.h"

#include <string_view>
#include <vector>

namespace ZenthoApp {

namespace {

    // The install help over the home tab: the install tip, then the repair tool, each over the
    // tab bar; the trust guide pushed on the home tab.
    bool tourInstallHelp(TourRunner& tour, std::string_view which)
    {
        // The reservation card of the step before lies over the home tab's stack.
        if (auto page = tourTop<BTGameDetailVC>(tour))
            page->closeSuccessTipView();
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return false;
        for (const char* popUp : { "DownView", "InstallToolView" }) {
            while (auto view = tour.find(popUp))
                view->removeFromSuperview();
        }
        auto host = tour.rootTabs()->view();
        if (which == "trust")
            return tourPush(tour, TrustVC::make());
        if (which == "tip")
            host->addSubview(DownView::make(host->bounds(), GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" } }))));
        else
            host->addSubview(InstallToolView::make(host->bounds()));
        return tour.settle() && tour.find(which == "tip" ? "DownView" : "InstallToolView");
    }

}

std::vector<TourStep> InstallSteps::help()
{
    return {
        { "install-tip", [](TourRunner& tour) { return tourInstallHelp(tour, "tip"); } },
        { "repair-tool", [](TourRunner& tour) { return tourInstallHelp(tour, "repair"); } },
        { "trust-guide", [](TourRunner& tour) { return tourInstallHelp(tour, "trust"); } },
    };
}

}
