/*
 * Joins the step groups of the separate features into the single list the tour walks. A step's
 * place in that list has meaning elsewhere: tourWalk() numbers the pictures by it and takes a
 * memory figure at the fifteenth step, so adding, removing or moving a step renames later pictures
 * and can change what that figure measures. The list does not change after it is built, so each
 * round walks the same steps.
 */
#include "app/TourSteps.h"

#include "app/tour/AccountSteps.h"
#include "app/tour/ActivitiesSteps.h"
#include "app/tour/CatalogueSteps.h"
#include "app/tour/ChannelsSteps.h"
#include "app/tour/CommunitySteps.h"
#include "app/tour/DiscoverSteps.h"
#include "app/tour/GameDetailSteps.h"
#include "app/tour/H5PaySteps.h"
#include "app/tour/HomeSteps.h"
#include "app/tour/InstallSteps.h"
#include "app/tour/MessagesSteps.h"
#include "app/tour/PaymentSteps.h"
#include "app/tour/RebateSteps.h"
#include "app/tour/RechargeSteps.h"
#include "app/tour/TasksSteps.h"
#include "app/tour/TradeSteps.h"
#include "app/tour/TrialSteps.h"
#include "app/tour/UserCenterSteps.h"
#include "app/tour/VideoSteps.h"
#include "app/tour/VipSteps.h"
#include "app/tour/WelfareSteps.h"

namespace ZenthoApp {

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<TourStep>& tourSteps()
{
    // Later steps start from the state earlier ones leave: the groups run in this order.
    static const std::vector<TourStep> steps = [] {
        // One feature can appear several times because its pages need different states:
        // UserCenterSteps::loggedOut() has to come before AccountSteps::login(), and loggedIn()
        // after it. A new group belongs after those that leave the state it needs.
        const std::vector<TourStep> groups[] = {
            HomeSteps::start(),
            DiscoverSteps::tab(),
            VideoSteps::tab(),
            UserCenterSteps::loggedOut(),
            RechargeSteps::loggedOut(),
            HomeSteps::appCenter(),
            AccountSteps::login(),
            HomeSteps::homeTab(),
            WelfareSteps::homePopUps(),
            HomeSteps::pages(),
            GameDetailSteps::player(),
            H5PaySteps::wxPay(),
            VideoSteps::fullScreenAndComments(),
            RechargeSteps::amountSheets(),
            ChannelsSteps::pages(),
            CatalogueSteps::rankingAndReservations(),
            DiscoverSteps::pages(),
            CatalogueSteps::serversAndSearch(),
            ChannelsSteps::btPage(),
            GameDetailSteps::pages(),
            CommunitySteps::gameComments(),
            GameDetailSteps::gifts(),
            RechargeSteps::page(),
            GameDetailSteps::reservationCard(),
            InstallSteps::help(),
            PaymentSteps::ledgers(),
            TasksSteps::olderPages(),
            PaymentSteps::paypalAndBankCard(),
            RechargeSteps::bannerAndFailure(),
            PaymentSteps::cardsAndOldCoinPage(),
            RechargeSteps::multiCurrency(),
            HomeSteps::homeTabTraditional(),
            WelfareSteps::couponReceivedTraditional(),
            HomeSteps::pagesTraditional(),
            VipSteps::edition(),
            VipSteps::membership(),
            WelfareSteps::wheelVouchersAndCoupons(),
            TasksSteps::taskPages(),
            TradeSteps::selling(),
            WelfareSteps::pointsShop(),
            UserCenterSteps::profile(),
            CommunitySteps::profiles(),
            MessagesSteps::centres(),
            TradeSteps::marketAndRecycling(),
            UserCenterSteps::loggedIn(),
            TradeSteps::detailPurchaseAndRecords(),
            RebateSteps::applications(),
            UserCenterSteps::loggedInAgain(),
            RebateSteps::records(),
            TrialSteps::pages(),
            RebateSteps::sideViews(),
            ActivitiesSteps::pages(),
            RebateSteps::transfer(),
            CommunitySteps::questionsAndComments(),
            VideoSteps::playingClip(),
        };
        // Order inside a group is kept as well. If the first group has three steps, the second
        // begins at index 3 and its first picture is "04-". An empty group adds nothing and shifts
        // no numbers.
        std::vector<TourStep> all;
        for (const auto& group : groups)
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return steps;
}

}
