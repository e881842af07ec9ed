#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of messages/, in the groups that tourSteps() joins.
class MessagesSteps {
public:
    MessagesSteps() = delete;

    // The message centre, the customer-service centre, the suggestion form and a game's problem report.
    static std::vector<TourStep> centres();
};

}
