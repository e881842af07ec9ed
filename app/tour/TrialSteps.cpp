/*
 * Builds the tour steps for the trial screens, each a name paired with a callable that takes the
 * runner and returns whether its screen came up. The banner step fills a plain page with locally
 * made trials, while the other two push real pages and then require that their lists hold
 * something.
 */
#include "app/tour/TrialSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Config.h"
#include "platform/ui/Screen.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "screenparts/cards/TrailPlayView.h"

#include <cstddef>
#include <tuple>
#include <vector>

namespace ZenthoApp {

namespace {

    // The trial banner as the list pages show it: one trial over the full width, three as
    // inset pages with dots.
    bool tourTrialBanners(TourRunner& tour)
    {
        auto page = BaseVC::make();
        if (!tourPush(tour, page))
            return false;
        page->setTitle(Fnd::Str("试玩"));
        const double width = page->view()->bounds().width();
        Fnd::Json trials = Fnd::Json::array();
        for (const auto& [tid, game, title] : { std::tuple { 601, "103", "幻海传说 升到20级" }, std::tuple { 602, "204", "王城争霸 主城5级" },
                 std::tuple { 603, "105", "灵狐物语 完成新手引导" } })
            trials.push_back(Fnd::Json::object({ { "tid", tid }, { "title", title },
                { "pic", "https://" + Fnd::Config::shared().text("web.host") + "/img/banner/" + game + ".png" } }));
        // The top edge of the next banner, moved down after each one: starting at 74, a first
        // banner that keeps its 182 height puts the second at 74 + 182 + 20 = 276.
        double y = UI::Screen::main().statusBarHeight() + 54;
        for (std::size_t count : { std::size_t(1), std::size_t(3) }) {
            auto banner = TrailPlayView::make({ 0, y, width, count == 1 ? 182.0 : 202.0 });
            Fnd::Json shown = Fnd::Json::array();
            // Takes the first count entries, so no count may exceed the three trials built above.
            for (std::size_t i = 0; i < count; ++i)
                shown.push_back(trials[i]);
            banner->setTrailAry(shown);
            page->view()->addSubview(banner);
            y = banner->frame().maxY() + 20;
        }
        return tour.settle();
    }

}

std::vector<TourStep> TrialSteps::pages()
{
    return {
        // Trial play: the banner with one and with three trials, the task list and one task.
        { "trial-banners", tourTrialBanners },
        { "trial-list", [](TourRunner& tour) {
             auto page = TrailPlayVC::make();
             // The list is read only once the push has succeeded.
             return tourPush(tour, page) && !page->trialAry.empty();
         } },
        { "trial-detail", [](TourRunner& tour) {
             auto page = TrailPlayDetailVC::make();
             // Set before the push, so the page already has its trial when it is shown.
             page->setTid(601);
             return tourPush(tour, page) && !page->stepLabs.empty();
         } },
    };
}

}
