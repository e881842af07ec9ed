#include "app/tour/ActivitiesSteps.h"

#include "activities/ActVC.h"
#include "activities/Give648VC.h"
#include "activities/InviteVC.h"
#include "activities/ShareVC.h"
#include "screenparts/activities/ZRView.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // demo001's pages of activities and sharing, pushed over the home tab.
    template<class Screen>
    std::shared_ptr<Screen> tourActivityPage(TourRunner& tour, std::shared_ptr<Screen> page)
    {
        if (!tourLogInAtHome(tour, "demo001", "demo123") || !tourPush(tour, page))
            return nullptr;
        return page;
    }

    // The invitation page's share panel with the face-to-face QR code.
    bool tourSharePanelQR(TourRunner& tour)
    {
        auto invite = tourActivityPage(tour, InviteVC::make());
        if (!invite || !tour.tap(invite->inviteBtn) || !tour.settle() || !invite->sharePanel.zrView)
            return false;
        invite->sharePanel.zrView->showQRCode();
        return tour.settle() && !invite->sharePanel.zrView->qrBox->isHidden();
    }

}

std::vector<TourStep> ActivitiesSteps::pages()
{
    return {
        // Activities and sharing: the share panel with its QR code, the share and invitation
        // pages, the activity page and the 648 page.
        { "share-panel-qr", tourSharePanelQR },
        { "share-page", [](TourRunner& tour) { return tourActivityPage(tour, ShareVC::make()) != nullptr; } },
        { "invite-page", [](TourRunner& tour) { return tourActivityPage(tour, InviteVC::make()) != nullptr; } },
        { "activities", [](TourRunner& tour) { return tourActivityPage(tour, ActVC::make()) != nullptr; } },
        { "give-648", [](TourRunner& tour) { return tourActivityPage(tour, Give648VC::make()) != nullptr; } },
    };
}

}
