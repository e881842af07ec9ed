/*
 * Builds a list of named tour steps, each a callback that opens one screen as demo001 and returns
 * whether it reached the expected state. Each step gets its own page through tourPageOf, so none
 * picks up a page object from the step before it.
 */
#include "app/tour/MessagesSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/GameModel.h"
#include "messages/AppSuggestVC.h"
#include "messages/GameReplyVC.h"
#include "messages/MessageVC.h"
#include "messages/ServiceVC.h"

#include <vector>

namespace ZenthoApp {

std::vector<TourStep> MessagesSteps::centres()
{
    return {
        // The message centre of demo001 on its interactions, the customer-service centre, the
        // suggestion form and a game's problem report.
        { "message-centre", [](TourRunner& tour) {
             auto centre = tourPageOf(tour, "demo001", "demo123", MessageVC::make());
             if (!centre)
                 return false;
             centre->openKind(4);
             // The && order matters: the messages are read only once settle() has succeeded, and
             // an empty list fails the step.
             return tour.settle() && !centre->msgAry.empty();
         } },
        { "service-centre", [](TourRunner& tour) {
             auto service = tourPageOf(tour, "demo001", "demo123", ServiceVC::make());
             return service && !service->serviceAry.empty();
         } },
        { "suggestion-form", [](TourRunner& tour) {
             auto form = tourPageOf(tour, "demo001", "demo123", AppSuggestVC::make());
             // Guards the selection of index 0 below, which needs at least one category.
             if (!form || form->cateAry.empty())
                 return false;
             form->selectCategory(0);
             return true;
         } },
        { "game-report-form", [](TourRunner& tour) {
             auto report = GameReplyVC::make();
             // The game is set before tourPageOf receives the page, so the form already has it
             // when opened.
             report->setGameData(GameModel::modelWithDict(Fnd::Json::parse(R"({"gameid":"101","gamename":"星河战纪"})")));
             return tourPageOf(tour, "demo001", "demo123", report) != nullptr;
         } },
    };
}

}
