#include "app/tour/TasksSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tasks/NoviceTaskVC.h"
#include "tasks/NoviceTaskView.h"
#include "tasks/SignTaskVC.h"
#include "tasks/TaskCenterVC.h"
#include "tasks/VitlityValueRecordVC.h"
#include "tasks/ZRDailyTaskVC.h"
#include "tasks/ZRRookieTaskVC.h"
#include "tasks/ZRSignInTaskVC.h"
#include "tasks/ZRTaskCenterVC.h"

#include <vector>

namespace ZenthoApp {

namespace {

    // The older task pages, which no screen opens, pushed directly over the home tab: the
    // vitality record, the task centre's body with its two requests, and the sign-in calendar.
    bool tourVitalityRecords(TourRunner& tour)
    {
        auto page = VitlityValueRecordVC::make();
        return tourHome(tour) && tourPush(tour, page) && !page->orderAry.empty();
    }

    bool tourOlderTaskCentre(TourRunner& tour)
    {
        auto page = TaskCenterVC::make();
        if (!tourHome(tour) || !tourPush(tour, page))
            return false;
        page->initSubview();
        page->getTaskCenterData();
        page->getUserInfo();
        return tour.settle() && !page->taskAry.empty();
    }

    bool tourSignCalendar(TourRunner& tour)
    {
        if (auto centre = tourTop<TaskCenterVC>(tour); centre && centre->tipImg)
            centre->tipImg->removeFromSuperview();
        auto page = SignTaskVC::make();
        return tourHome(tour) && tourPush(tour, page) && !page->signAry.empty();
    }

    // The task centre over the home tab for the logged-in demo002.
    bool tourTaskCentre(TourRunner& tour)
    {
        if (!tourBackToTabs(tour) || !tourHome(tour))
            return false;
        auto centre = ZRTaskCenterVC::make();
        return tourPush(tour, centre) && tour.settle();
    }

    // Its sign-in row opens the daily sign-in page, where today's card signs in.
    bool tourSignIn(TourRunner& tour)
    {
        auto centre = tourTop<ZRTaskCenterVC>(tour);
        if (!centre || !tour.tap(centre->row(0)) || !tour.settle())
            return false;
        auto page = tourTop<ZRSignInTaskVC>(tour);
        return page && tour.tap(page->dayCard(3)) && tour.settle() && page->signAry().size() == 5;
    }

    // The older novice task page of the logged-in demo002 under its points header.
    bool tourNoviceTasks(TourRunner& tour)
    {
        auto page = NoviceTaskVC::make();
        return tourPush(tour, page) && page->taskView();
    }

    // The guide of its BT task, shown a second into its count-down (opened directly: the task
    // may be done already in a demo folder used before).
    bool tourNoviceGuide(TourRunner& tour)
    {
        auto page = tourTop<NoviceTaskVC>(tour);
        if (!page)
            return false;
        page->addTaskView(4);
        return tour.advance(1) && tour.settle() && tour.find(NoviceTaskView::staticClassName());
    }

    // The rookie tasks of the logged-in demo002 (one claimed, one to claim) over the first tab's
    // root, the guide closed.
    bool tourRookieTasks(TourRunner& tour)
    {
        while (auto guide = std::dynamic_pointer_cast<NoviceTaskView>(tour.find(NoviceTaskView::staticClassName())))
            guide->closeView();
        auto top = tour.topViewController();
        if (auto navigation = top ? top->navigationController() : nullptr)
            navigation->popToRootViewController(false);
        auto page = ZRRookieTaskVC::make();
        return tour.settle() && tourPush(tour, page) && page->contentView(4);
    }

    // The sheet about BT games, slid up directly (its task may be done already in a demo folder
    // used before, when its pill claims instead).
    bool tourRookieBtSheet(TourRunner& tour)
    {
        auto page = tourTop<ZRRookieTaskVC>(tour);
        if (!page)
            return false;
        page->addBtTipView();
        return tour.settle() && page->btSheet();
    }

    // The daily tasks pushed over the rookie page (its sheet goes as it disappears).
    bool tourDailyTasks(TourRunner& tour)
    {
        auto page = ZRDailyTaskVC::make();
        return tourPush(tour, page) && page->contentView(2);
    }

    // A daily task's pill slides up its tip.
    bool tourDailyTipSheet(TourRunner& tour)
    {
        auto page = tourTop<ZRDailyTaskVC>(tour);
        return page && tour.tap(page->pillButton(0)) && tour.settle() && page->tipSheet();
    }

}

std::vector<TourStep> TasksSteps::olderPages()
{
    return {
        { "vitality-records", tourVitalityRecords },
        { "older-task-centre", tourOlderTaskCentre },
        { "sign-calendar", tourSignCalendar },
    };
}

std::vector<TourStep> TasksSteps::taskPages()
{
    return {
        // The task centre and its daily sign-in page (demo002 stays logged in).
        { "task-centre", tourTaskCentre },
        { "sign-in", tourSignIn },
        // The task pages of demo002: the older novice page and its guide, the rookie and daily pages.
        { "novice-tasks", tourNoviceTasks },
        { "novice-guide", tourNoviceGuide },
        { "rookie-tasks", tourRookieTasks },
        { "rookie-bt-sheet", tourRookieBtSheet },
        { "daily-tasks", tourDailyTasks },
        { "daily-tip-sheet", tourDailyTipSheet },
    };
}

}
