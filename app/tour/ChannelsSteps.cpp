/*
 * Builds the steps that show the home tab's channel pages, their lists and video strips, and the
 * limited-time page. The channel steps pass a pointer to a HomeVC member, which lets one helper
 * serve the discount, H5 and BT pages. tourChannelTab selects the page, requires loaded games and
 * sets the scroll position; tourVideoStrip runs it first and then scrolls on to the strip.
 */
#include "app/tour/ChannelsSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "channels/BTGameVC.h"
#include "channels/ChannelPageVC.h"
#include "channels/H5GameVC.h"
#include "channels/ZKGameVC.h"
#include "channels/ZKLimitTimeVC.h"
#include "home/HomeVC.h"
#include "platform/ui/ViewController.h"
#include "channels/HomeVideoListView.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // A channel page of the home tab, chosen in its menu; with `list`, scrolled to its list under
    // the title bar.
    template<class Page>
    bool tourChannelTab(TourRunner& tour, std::shared_ptr<Page> HomeVC::*which, bool list)
    {
        auto home = tourHome(tour);
        // Converting to the base ChannelPageVC lets the rest work alike for each page type; a
        // missing home or an unset member both end as null.
        std::shared_ptr<ChannelPageVC> page = home ? (*home).*which : nullptr;
        if (!page)
            return false;
        const auto& pages = home->pages();
        // The search compares pointers, so it finds this very page object and not merely one of
        // the same class.
        auto found = std::find(pages.begin(), pages.end(), std::static_pointer_cast<UI::ViewController>(page));
        if (found == pages.end())
            return false;
        // The distance from the start is the index to select: the third page gives 2.
        home->setSelectIndex(static_cast<int>(found - pages.begin()));
        if (!tour.settle() || page->gameAry.empty())
            return false;
        // With a header 400 high the list offset is 340, which keeps the header's last 60 points
        // behind the title bar; otherwise the page returns to its top.
        page->gameTable->setContentOffset({ 0, list ? page->headView->frame().height() - 60 : 0 });
        return tour.settle();
    }

    // A channel page of the home tab scrolled so that its video strip shows, its first card
    // playing (the page announces it).
    template<class Page>
    bool tourVideoStrip(TourRunner& tour, std::shared_ptr<Page> HomeVC::*which)
    {
        if (!tourChannelTab(tour, which, false))
            return false;
        auto home = tourHome(tour);
        std::shared_ptr<ChannelPageVC> page = home ? (*home).*which : nullptr;
        auto strip = page ? page->m_homeVideoListView : nullptr;
        if (!strip)
            return false;
        // Stops 60 short of the strip, so y 500 gives 440, while y 40 is clamped to 0 instead of
        // going negative.
        page->gameTable->setContentOffset({ 0, std::max(0.0, strip->frame().y() - 60) });
        return tour.settle() && strip->isPlay();
    }

    // The limited-time discount page, pushed over the home tab as the recommend page opens it.
    bool tourLimitTimePage(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto page = ZKLimitTimeVC::make();
        // A page that opens without any entries fails the step.
        return tourPush(tour, page) && page->game_manage_1_count > 0;
    }

}

std::vector<TourStep> ChannelsSteps::pages()
{
    return {
        { "discount-page", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::zkVC, false); } },
        { "discount-page-list", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::zkVC, true); } },
        { "h5-page", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::h5VC, false); } },
        { "h5-page-list", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::h5VC, true); } },
        { "video-strip-bt", [](TourRunner& tour) { return tourVideoStrip(tour, &HomeVC::btVC); } },
        { "video-strip-h5", [](TourRunner& tour) { return tourVideoStrip(tour, &HomeVC::h5VC); } },
        { "limit-time", tourLimitTimePage },
    };
}

std::vector<TourStep> ChannelsSteps::btPage()
{
    // Each step sets its own scroll offset, so neither depends on where the other left the page.
    return {
        { "bt-page", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::btVC, false); } },
        { "bt-page-list", [](TourRunner& tour) { return tourChannelTab(tour, &HomeVC::btVC, true); } },
    };
}

}
